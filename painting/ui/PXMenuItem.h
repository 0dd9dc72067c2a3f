#pragma once

#include "platform/gfx/Image.h"

#include <functional>
#include <memory>
#include <string>

namespace ui {
class ImageView;
class Label;
}

namespace px {

// One row of a pop-up menu (PXMenu): a title with an optional icon that
// sends its action when chosen, or a separator line between groups.
class PXMenuItem : public std::enable_shared_from_this<PXMenuItem> {
public:
    using Action = std::function<void(PXMenuItem& sender)>;

    static std::shared_ptr<PXMenuItem> separatorItem();
    // The action goes to `target`: it is not sent once a given target is gone.
    static std::shared_ptr<PXMenuItem> itemWithTitle(std::string title, Action, std::weak_ptr<void> target = {});
    static std::shared_ptr<PXMenuItem> itemWithTitle(std::string title, gfx::Image, Action, std::weak_ptr<void> target = {});

    bool enabled() const { return m_enabled; }
    // Dims the row's label and icon (alpha 0.2) while disabled.
    void setEnabled(bool);
    bool separator() const { return m_separator; }
    void setSeparator(bool separator) { m_separator = separator; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    std::shared_ptr<void> target() const { return m_target.lock(); }
    const Action& action() const { return m_action; }
    const std::string& title() const { return m_title; }
    const gfx::Image& image() const { return m_image; }
    void setImage(gfx::Image image) { m_image = std::move(image); }
    // The views of the row, set by the menu that shows the item.
    std::shared_ptr<ui::Label> label() const { return m_label.lock(); }
    void setLabel(std::weak_ptr<ui::Label> label) { m_label = std::move(label); }
    std::shared_ptr<ui::ImageView> imageView() const { return m_imageView.lock(); }
    void setImageView(std::weak_ptr<ui::ImageView> imageView) { m_imageView = std::move(imageView); }

    // The icon's width in points, 0 without an icon.
    float imageWidth() const;

    // Runs the action with this item as sender, unless its target is gone.
    // True when it ran.
    bool sendAction();

    PXMenuItem() = default;

private:
    bool m_enabled { false };
    bool m_separator { false };
    int m_tag { 0 };
    std::weak_ptr<void> m_target;
    bool m_hasTarget { false };
    Action m_action;
    std::string m_title;
    gfx::Image m_image;
    std::weak_ptr<ui::Label> m_label;
    std::weak_ptr<ui::ImageView> m_imageView;
};

}
