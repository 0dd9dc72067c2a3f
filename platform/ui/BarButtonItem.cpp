// A bar button item: title, image, system kind or custom view, with its action.
#include "platform/ui/BarButtonItem.h"

namespace ui {

// Builds bar button items through factories that each fill in one kind of content and leave the
// rest at the defaults, and runs an item's action on trigger. An item with a custom view starts
// without an action, so triggering it does nothing until one is set.
std::shared_ptr<BarButtonItem> BarButtonItem::withTitle(std::string title, BarButtonItemStyle style, std::function<void()> action)
{
    auto item = std::make_shared<BarButtonItem>();
    item->m_title = std::move(title);
    item->m_style = style;
    item->m_action = std::move(action);
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withImage(gfx::Image image, BarButtonItemStyle style, std::function<void()> action)
{
    auto item = std::make_shared<BarButtonItem>();
    item->m_image = std::move(image);
    item->m_style = style;
    item->m_action = std::move(action);
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withSystemItem(BarButtonSystemItem system, std::function<void()> action)
{
    auto item = std::make_shared<BarButtonItem>();
    item->m_systemItem = system;
    // Done is the only system kind that gets the Done style by itself.
    item->m_style = system == BarButtonSystemItem::Done ? BarButtonItemStyle::Done : BarButtonItemStyle::Plain;
    item->m_action = std::move(action);
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withCustomView(std::shared_ptr<View> view)
{
    auto item = std::make_shared<BarButtonItem>();
    item->m_customView = std::move(view);
    return item;
}

void BarButtonItem::trigger()
{
    // An empty action is allowed, as withSystemItem defaults to one, and must not be called.
    if (m_enabled && m_action)
        m_action();
}

}
