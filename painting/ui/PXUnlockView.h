#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/GestureRecognizer.h"

#include <memory>

namespace ui {
class Label;
}

namespace px {

// A strip reading "swipe here to paint": a sideways swipe on it sends
// value-changed, which switches a screen from viewing to painting.
class PXUnlockView : public ui::Control, public ui::GestureRecognizerDelegate {
public:
    static std::shared_ptr<PXUnlockView> unlockView();
    static std::shared_ptr<PXUnlockView> create(gfx::Rect frame);

    std::shared_ptr<ui::Label> label;

    void handleSwipe(ui::GestureRecognizer&);
    void draw(gfx::Context&, gfx::Rect) override;

protected:
    explicit PXUnlockView(gfx::Rect frame);
};

}
