#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/GestureRecognizer.h"

#include <memory>

namespace ui {
class ImageView;
class Label;
}

namespace px {

// A "slide to edit" track: the thumb must be dragged all the way to the
// right end, which sends value-changed; let go earlier and it slides back.
class PXUnlockSlider : public ui::Control, public ui::GestureRecognizerDelegate {
public:
    static std::shared_ptr<PXUnlockSlider> unlockSlider();
    static std::shared_ptr<PXUnlockSlider> create(gfx::Rect frame);

    std::shared_ptr<ui::Label> label;
    std::shared_ptr<ui::ImageView> thumb;

    bool shouldReceiveTouch(ui::GestureRecognizer&, const ui::Touch&) override;
    void handlePanGesture(ui::GestureRecognizer&);
    void draw(gfx::Context&, gfx::Rect) override;

    static constexpr double returnDuration = 0.1;

protected:
    explicit PXUnlockSlider(gfx::Rect frame);
};

}
