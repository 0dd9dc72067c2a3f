// The colours every navigation bar shares, set for the interface style; a documented singleton.
#include "components/NavigationBarColors.h"

#include "platform/ui/Application.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

namespace ornivel {

// Holds one tint and one title colour for the whole process and puts them on navigation bars.
// apply stores them first and then restyles the key window's bar if its root is a loaded
// navigation controller; otherwise they wait for a later styleBar call.
NavigationBarColors& NavigationBarColors::shared()
{
    static NavigationBarColors colors;
    return colors;
}

void NavigationBarColors::apply(gfx::Color tint, gfx::Color title)
{
    m_tint = tint;
    m_title = title;
    auto window = ui::Application::shared().keyWindow();
    auto navigation = window ? std::dynamic_pointer_cast<ui::NavigationController>(window->rootViewController()) : nullptr;
    if (!navigation || !navigation->isViewLoaded())
        return;
    if (auto bar = std::dynamic_pointer_cast<ui::NavigationBar>(navigation->navigationBar()))
        styleBar(*bar);
}

void NavigationBarColors::styleBar(ui::NavigationBar& bar) const
{
    bar.setTintColor(m_tint);
    // Read, changed and written back, so the title's other attributes survive.
    auto attributes = bar.titleTextAttributes();
    attributes.foregroundColor = m_title;
    bar.setTitleTextAttributes(attributes);
}

void NavigationBarColors::resetForTesting()
{
    // Forgets the stored colours only; bars already styled are not touched.
    m_tint.reset();
    m_title.reset();
}

} // namespace ornivel
