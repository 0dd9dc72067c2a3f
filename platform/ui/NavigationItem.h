/*
 * Plain storage for a title, prompt, title view and button lists, which NavigationBar reads when
 * it rebuilds its views. The setters only store and tell no one, so after changing an item that is
 * already shown, NavigationBar::reloadItems() has to be called.
 */
#pragma once

#include "platform/ui/BarButtonItem.h"

#include <memory>
#include <string>
#include <vector>

namespace ui {

// What a controller shows on the navigation bar while it is on top.
class NavigationItem {
public:
    const std::string& title() const { return m_title; }
    void setTitle(std::string title) { m_title = std::move(title); }
    // A line shown above the title while this item is on top; empty for none.
    const std::string& prompt() const { return m_prompt; }
    void setPrompt(std::string prompt) { m_prompt = std::move(prompt); }
    // When set, the bar shows this view at its own size and hides the title label.
    std::shared_ptr<View> titleView() const { return m_titleView; }
    void setTitleView(std::shared_ptr<View> view) { m_titleView = std::move(view); }

    const std::vector<std::shared_ptr<BarButtonItem>>& leftBarButtonItems() const { return m_left; }
    void setLeftBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items) { m_left = std::move(items); }
    // Replaces the whole list with one item; null empties it instead of storing a null entry.
    void setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item) { m_left = item ? std::vector { item } : std::vector<std::shared_ptr<BarButtonItem>> {}; }
    // Only the first of the list, or null if there is none.
    std::shared_ptr<BarButtonItem> leftBarButtonItem() const { return m_left.empty() ? nullptr : m_left.front(); }
    const std::vector<std::shared_ptr<BarButtonItem>>& rightBarButtonItems() const { return m_right; }
    void setRightBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items) { m_right = std::move(items); }
    void setRightBarButtonItem(std::shared_ptr<BarButtonItem> item) { m_right = item ? std::vector { item } : std::vector<std::shared_ptr<BarButtonItem>> {}; }
    std::shared_ptr<BarButtonItem> rightBarButtonItem() const { return m_right.empty() ? nullptr : m_right.front(); }
    // When null, the bar builds a back button from the title of the item beneath.
    std::shared_ptr<BarButtonItem> backBarButtonItem() const { return m_back; }
    void setBackBarButtonItem(std::shared_ptr<BarButtonItem> item) { m_back = std::move(item); }
    // Matters only where the bar would add a back button: no left item shown and another item
    // beneath.
    bool hidesBackButton() const { return m_hidesBackButton; }
    void setHidesBackButton(bool hides) { m_hidesBackButton = hides; }

private:
    std::string m_title;
    std::string m_prompt;
    std::shared_ptr<View> m_titleView;
    std::vector<std::shared_ptr<BarButtonItem>> m_left;
    std::vector<std::shared_ptr<BarButtonItem>> m_right;
    std::shared_ptr<BarButtonItem> m_back;
    bool m_hidesBackButton { false };
};

}
