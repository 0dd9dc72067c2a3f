#pragma once

#include "platform/ui/View.h"

#include <vector>

namespace px {

// The colour picker's phone layout: lays its cell views out on a grid of
// rows and columns, row by row, with equal gaps around them; the cells keep
// their size (that of the last cell). Named apart from PXMatrix, which is
// the engine's 4 × 4 GL matrix.
class PXMatrixView : public ui::View {
public:
    static std::shared_ptr<PXMatrixView> create(gfx::Rect frame);

    unsigned rows() const { return m_rows; }
    void setRows(unsigned);
    unsigned columns() const { return m_columns; }
    void setColumns(unsigned);
    const std::vector<std::shared_ptr<ui::View>>& cellViews() const { return m_cellViews; }
    // Takes the old cells out of the view and adds the new ones.
    void setCellViews(std::vector<std::shared_ptr<ui::View>>);

    void layoutSubviews() override;

protected:
    explicit PXMatrixView(gfx::Rect frame);

private:
    unsigned m_rows { 0 };
    unsigned m_columns { 0 };
    std::vector<std::shared_ptr<ui::View>> m_cellViews;
};

}
