#pragma once

#include "platform/gfx/Color.h"
#include "platform/gfx/Image.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ui {

class View;

enum class BarButtonSystemItem { Done, Cancel, Edit, Save, Add, FlexibleSpace, FixedSpace, Trash, Refresh, Action, Compose };
enum class BarButtonItemStyle { Plain, Done };

// A button on a navigation bar or toolbar: a title, an image, a system
// kind or a custom view, with an action run when tapped.
class BarButtonItem {
public:
    static std::shared_ptr<BarButtonItem> withTitle(std::string title, BarButtonItemStyle, std::function<void()> action);
    static std::shared_ptr<BarButtonItem> withImage(gfx::Image, BarButtonItemStyle, std::function<void()> action);
    static std::shared_ptr<BarButtonItem> withSystemItem(BarButtonSystemItem, std::function<void()> action = {});
    static std::shared_ptr<BarButtonItem> withCustomView(std::shared_ptr<View>);

    const std::string& title() const { return m_title; }
    void setTitle(std::string title) { m_title = std::move(title); }
    const gfx::Image& image() const { return m_image; }
    void setImage(gfx::Image image) { m_image = std::move(image); }
    std::optional<BarButtonSystemItem> systemItem() const { return m_systemItem; }
    BarButtonItemStyle style() const { return m_style; }
    void setStyle(BarButtonItemStyle style) { m_style = style; }
    std::shared_ptr<View> customView() const { return m_customView; }
    // The width of a fixed space (0: natural width).
    double width() const { return m_width; }
    void setWidth(double width) { m_width = width; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    std::optional<gfx::Color> tintColor() const { return m_tintColor; }
    void setTintColor(std::optional<gfx::Color> color) { m_tintColor = std::move(color); }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    void setAction(std::function<void()> action) { m_action = std::move(action); }
    // Runs the action when enabled; what a tap on the item does.
    void trigger();

private:
    std::string m_title;
    gfx::Image m_image;
    std::optional<BarButtonSystemItem> m_systemItem;
    BarButtonItemStyle m_style { BarButtonItemStyle::Plain };
    std::shared_ptr<View> m_customView;
    double m_width { 0 };
    bool m_enabled { true };
    std::optional<gfx::Color> m_tintColor;
    int m_tag { 0 };
    std::function<void()> m_action;
};

}
