#pragma once

#include "platform/base/NotificationCenter.h"
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <vector>

namespace px {
class PXBrush;
}

namespace ui {
class Button;
class ImageView;
class Label;
class TableView;
}

// One row of the brush lists: a stroke preview, the size as "%d px" and an
// edit button shown only on the selected row.
namespace ornivel {

class PXBrushCell : public ui::TableViewCell {
public:
    static std::shared_ptr<PXBrushCell> create(const std::string& reuseIdentifier, double rowHeight);
    ~PXBrushCell() override;

    std::shared_ptr<ui::ImageView> preview;
    std::shared_ptr<ui::Label> size;
    std::shared_ptr<ui::Button> editButton;
    std::weak_ptr<ui::TableView> table;
    bool previewDirty { false };

    const std::shared_ptr<px::PXBrush>& brush() const { return m_brush; }
    void setBrush(const std::shared_ptr<px::PXBrush>&);
    void setTable(const std::shared_ptr<ui::TableView>& view) { table = view; }
    void brushChanged(const base::Notification&);
    void disclose();

    void setSelected(bool selected, bool animated = false) override;
    void layoutSubviews() override;

protected:
    PXBrushCell(const std::string& reuseIdentifier, double rowHeight);
    void awakeFromNib();

private:
    void updateSizeText();
    void stopObserving();

    std::shared_ptr<px::PXBrush> m_brush;
    std::vector<base::NotificationCenter::ObserverId> m_observers;
    // Where the layout puts the edit button's left edge, before the handle's room is kept.
    double m_editLeft { 0 };
    double m_sizeLeft { 0 };
    double m_previewWidth { 0 };
};

} // namespace ornivel
