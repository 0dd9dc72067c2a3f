#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <memory>
#include <string>

namespace ui {

enum class TableViewCellStyle { Default, Value1, Value2, Subtitle };
enum class TableViewCellAccessoryType { None, DisclosureIndicator, DetailDisclosureButton, Checkmark, DetailButton };
enum class TableViewCellSelectionStyle { None, Blue, Gray, Default };
enum class TableViewCellEditingStyle { None, Delete, Insert };

// One row of a table: a content view with a text label, a detail label and
// an image laid out by style, an accessory at the trailing edge, and the
// editing controls (delete and reorder) while the table edits.
class TableViewCell : public View {
public:
    static std::shared_ptr<TableViewCell> create(TableViewCellStyle = TableViewCellStyle::Default, std::string reuseIdentifier = {});

    TableViewCellStyle style() const { return m_style; }
    const std::string& reuseIdentifier() const { return m_reuseIdentifier; }

    const std::shared_ptr<View>& contentView() const { return m_contentView; }
    const std::shared_ptr<Label>& textLabel() const { return m_textLabel; }
    // Null in the default style.
    const std::shared_ptr<Label>& detailTextLabel() const { return m_detailLabel; }
    const std::shared_ptr<ImageView>& imageView() const { return m_imageView; }

    TableViewCellAccessoryType accessoryType() const { return m_accessoryType; }
    void setAccessoryType(TableViewCellAccessoryType);
    std::shared_ptr<View> accessoryView() const { return m_accessoryView; }
    void setAccessoryView(std::shared_ptr<View>);
    std::shared_ptr<View> backgroundView() const { return m_backgroundView; }
    void setBackgroundView(std::shared_ptr<View>);
    std::shared_ptr<View> selectedBackgroundView() const { return m_selectedBackgroundView; }
    void setSelectedBackgroundView(std::shared_ptr<View>);
    TableViewCellSelectionStyle selectionStyle() const { return m_selectionStyle; }
    void setSelectionStyle(TableViewCellSelectionStyle style) { m_selectionStyle = style; }

    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected, bool animated = false);
    bool isHighlighted() const { return m_highlighted; }
    virtual void setHighlighted(bool highlighted, bool animated = false);

    bool isEditing() const { return m_editing; }
    virtual void setEditing(bool editing, bool animated = false);
    bool showsReorderControl() const { return m_showsReorderControl; }
    void setShowsReorderControl(bool shows) { m_showsReorderControl = shows; setNeedsLayout(); }
    TableViewCellEditingStyle editingStyle() const { return m_editingStyle; }
    void setEditingStyle(TableViewCellEditingStyle style) { m_editingStyle = style; setNeedsLayout(); }
    // Where the reorder handle sits, in the cell's space (empty when not shown).
    gfx::Rect reorderControlRect() const;
    // The editing control (the delete or insert circle) and the delete confirmation button.
    const std::shared_ptr<Button>& editingControl() const { return m_editingControl; }
    const std::shared_ptr<Button>& deleteConfirmationButton() const { return m_deleteButton; }
    bool showsDeleteConfirmation() const { return !m_deleteButton->isHidden(); }
    void setShowsDeleteConfirmation(bool);
    // The accessory's own button (detail styles), for accessory taps.
    const std::shared_ptr<Button>& accessoryButton() const { return m_accessoryButton; }

    // Called before a dequeued cell is handed out again.
    virtual void prepareForReuse();

    void layoutSubviews() override;
    void didMoveToSuperview() override { assemble(); }
    void draw(gfx::Context&, gfx::Rect) override;

protected:
    TableViewCell(TableViewCellStyle, std::string reuseIdentifier);

private:
    void updateSelectionAppearance();
    // Shows the reorder handle's grip over everything else in `handle`; an
    // empty rectangle hides it.
    void layOutReorderGrip(gfx::Rect handle);
    void updateReorderGripInk();
    // Subviews join once the cell is owned (a constructor cannot share itself).
    void assemble();

    TableViewCellStyle m_style;
    std::string m_reuseIdentifier;
    std::shared_ptr<View> m_contentView;
    std::shared_ptr<Label> m_textLabel;
    std::shared_ptr<Label> m_detailLabel;
    std::shared_ptr<ImageView> m_imageView;
    std::shared_ptr<View> m_accessoryView;
    std::shared_ptr<Button> m_accessoryButton;
    std::shared_ptr<View> m_backgroundView;
    std::shared_ptr<View> m_selectedBackgroundView;
    std::shared_ptr<Button> m_editingControl;
    std::shared_ptr<Button> m_deleteButton;
    std::shared_ptr<View> m_reorderGrip;
    TableViewCellAccessoryType m_accessoryType { TableViewCellAccessoryType::None };
    TableViewCellSelectionStyle m_selectionStyle { TableViewCellSelectionStyle::Default };
    TableViewCellEditingStyle m_editingStyle { TableViewCellEditingStyle::Delete };
    bool m_selected { false };
    bool m_highlighted { false };
    bool m_editing { false };
    bool m_showsReorderControl { false };
    bool m_assembled { false };
};

}
