#pragma once

#include "painting/ui/PXMenuItem.h"
#include "platform/gfx/Rect.h"
#include "platform/ui/Control.h"

#include <memory>
#include <vector>

namespace ui {
class PopoverController;
class PopoverControllerDelegate;
}

namespace px {

// The content of a small pop-up menu shown in a popover: rows of titles with
// optional icons, separated into groups by thin lines. The finger slides
// over the rows, the row under it lights up, and lifting it over an enabled
// row sends that row's action; every touch sequence ends by closing the
// popover.
class PXMenu : public ui::Control {
public:
    // Sized to fit the widest title (at least 200 points wide).
    static std::shared_ptr<PXMenu> create(std::vector<std::shared_ptr<PXMenuItem>> items);

    static constexpr double rowHeight = 40;
    static constexpr double separatorHeight = 5;

    const std::vector<std::shared_ptr<PXMenuItem>>& items() const { return m_items; }
    // Replaces the rows (and their views) by rows for `items`.
    void setItems(std::vector<std::shared_ptr<PXMenuItem>> items);
    // One rectangle per item, in item order.
    const std::vector<gfx::Rect>& rects() const { return m_rects; }

    int indexOfSelectedItem() const { return m_indexOfSelectedItem; }
    void setIndexOfSelectedItem(int);

    bool visible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    gfx::Point origin() const { return m_origin; }
    void setOrigin(gfx::Point origin) { m_origin = origin; }
    std::shared_ptr<ui::PopoverController> popover() const { return m_popover.lock(); }
    void setPopover(std::weak_ptr<ui::PopoverController> popover) { m_popover = std::move(popover); }
    // Told when the menu closes its popover.
    std::shared_ptr<ui::PopoverControllerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<ui::PopoverControllerDelegate> delegate) { m_delegate = std::move(delegate); }

    // Clears the highlight, closes the popover and tells the delegate.
    void dismiss();

    bool beginTracking(const ui::Touch&, const ui::Event&) override;
    bool continueTracking(const ui::Touch&, const ui::Event&) override;
    void endTracking(const ui::Touch*, const ui::Event*) override;
    void draw(gfx::Context&, gfx::Rect dirty) override;

    // The menu's size for these items (what create gives it).
    static gfx::Size sizeForItems(const std::vector<std::shared_ptr<PXMenuItem>>&);
    // The text colour of the rows, also the icons' tint.
    static gfx::Color rowColor();

protected:
    PXMenu();
    // The look follows the highlighted row only, not the control's state.
    void stateDidChange() override { }

private:
    void handlePoint(gfx::Point);

    std::vector<gfx::Rect> m_rects;
    std::vector<std::shared_ptr<PXMenuItem>> m_items;
    std::vector<std::shared_ptr<ui::View>> m_rowViews;
    bool m_visible { false };
    int m_indexOfSelectedItem { -1 };
    std::weak_ptr<ui::PopoverController> m_popover;
    std::weak_ptr<ui::PopoverControllerDelegate> m_delegate;
    gfx::Point m_origin;
};

}
