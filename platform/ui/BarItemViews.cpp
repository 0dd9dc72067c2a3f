// The view a bar shows for an item.
#include "platform/ui/BarItemViews.h"

#include "platform/ui/Button.h"

#include <cmath>

namespace ui {

// The two space kinds leave the switch and give an empty string, so the caller has to deal with
// spaces through isSpace rather than by their title.
std::string systemItemTitle(BarButtonSystemItem item)
{
    switch (item) {
    case BarButtonSystemItem::Done: return "Done";
    case BarButtonSystemItem::Cancel: return "Cancel";
    case BarButtonSystemItem::Edit: return "Edit";
    case BarButtonSystemItem::Save: return "Save";
    case BarButtonSystemItem::Add: return "+";
    case BarButtonSystemItem::Trash: return "Trash";
    case BarButtonSystemItem::Refresh: return "↻";
    case BarButtonSystemItem::Action: return "Share";
    case BarButtonSystemItem::Compose: return "Compose";
    case BarButtonSystemItem::FlexibleSpace:
    case BarButtonSystemItem::FixedSpace: break;
    }
    return {};
}

bool isSpace(const BarButtonItem& item)
{
    // An item with no system kind gives an empty optional, which fails the test before it is
    // dereferenced, so a plain titled item is not a space.
    auto system = item.systemItem();
    return system && (*system == BarButtonSystemItem::FlexibleSpace || *system == BarButtonSystemItem::FixedSpace);
}

std::shared_ptr<View> makeBarItemView(const std::shared_ptr<BarButtonItem>& item, double barHeight)
{
    // A custom view goes out as it is: the bar height, tint, tag and enabled state below are not
    // applied to it.
    if (auto custom = item->customView())
        return custom;
    auto button = Button::create(ButtonType::System);
    // An item with an image shows the image alone, as bar items do.
    if (!item->image().isNull())
        button->setImage(item->image());
    else if (auto system = item->systemItem())
        button->setTitle(systemItemTitle(*system));
    else if (!item->title().empty())
        button->setTitle(item->title());
    bool bold = item->style() == BarButtonItemStyle::Done || item->systemItem() == BarButtonSystemItem::Done;
    button->titleLabel()->setFont(bold ? gfx::Font::boldSystemFont(17) : gfx::Font::systemFont(17));
    if (item->tintColor())
        button->setTintColor(item->tintColor());
    button->setEnabled(item->isEnabled());
    button->setTag(item->tag());
    button->setContentEdgeInsets({ 0, 8, 0, 8 });
    // The handler holds the item weakly, so the button does not keep it alive; a tap after the
    // item is gone does nothing.
    std::weak_ptr<BarButtonItem> weak = item;
    button->addTarget(nullptr, ControlEvent::TouchUpInside, [weak](Control&) {
        if (auto shown = weak.lock())
            shown->trigger();
    });
    // Measured after the title, font and insets are set, since they decide the size. A title 40
    // wide measures 56 with its two insets of 8; an empty one measures 16 and is raised to 30. A
    // positive item width replaces the measured one, even below 30.
    auto size = button->sizeThatFits({});
    double width = item->width() > 0 ? item->width() : std::max(size.width, 30.0);
    button->setFrame({ 0, 0, width, barHeight });
    return button;
}

}
