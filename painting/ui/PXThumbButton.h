#pragma once

#include "platform/gfx/Image.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>

namespace ui {
class ImageView;
class Event;
}

namespace px {

// A picture filling its bounds (cropped to keep its proportions) that shades
// while pressed, can carry a check mark, and sends its action when the
// finger lifts, wherever it lifts.
class PXThumbButton : public ui::View {
public:
    using Action = std::function<void(ui::View& sender, const ui::Event*)>;

    static std::shared_ptr<PXThumbButton> thumbButtonWithFrame(gfx::Rect frame) { return create(frame); }
    static std::shared_ptr<PXThumbButton> create(gfx::Rect frame = {});

    bool pressed() const { return m_pressed; }
    void setPressed(bool);
    bool marked() const { return m_marked; }
    void setMarked(bool);
    const gfx::Image& image() const { return m_image; }
    void setImage(gfx::Image);
    // The action runs only while the target lives.
    void setTarget(std::weak_ptr<const void> target, Action action)
    {
        m_target = std::move(target);
        m_action = std::move(action);
    }
    const std::shared_ptr<ui::ImageView>& markView() const { return m_markView; }
    const std::shared_ptr<ui::View>& hightlightView() const { return m_hightlightView; }

    void touchesBegan(const ui::TouchSet&, const ui::Event&) override;
    void touchesEnded(const ui::TouchSet&, const ui::Event&) override;
    void touchesCancelled(const ui::TouchSet&, const ui::Event&) override;

    static constexpr double markInset = 12;

protected:
    explicit PXThumbButton(gfx::Rect frame);

private:
    bool m_pressed { false };
    bool m_marked { false };
    gfx::Image m_image;
    std::weak_ptr<const void> m_target;
    Action m_action;
    std::shared_ptr<ui::ImageView> m_markView;
    std::shared_ptr<ui::View> m_hightlightView;
};

}
