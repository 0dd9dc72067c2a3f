#pragma once

#include "platform/ui/View.h"

namespace px {

// The background of a selected row: a gradient from startColor to endColor
// (both "#666466" at first, so flat until one changes).
class PXCellSelectionView : public ui::View {
public:
    static std::shared_ptr<PXCellSelectionView> create(gfx::Rect frame = {});

    const gfx::Color& startColor() const { return m_startColor; }
    void setStartColor(gfx::Color);
    const gfx::Color& endColor() const { return m_endColor; }
    void setEndColor(gfx::Color);

protected:
    explicit PXCellSelectionView(gfx::Rect frame);

private:
    void updateGradient();

    gfx::Color m_startColor;
    gfx::Color m_endColor;
};

}
