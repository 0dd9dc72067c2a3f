#pragma once

#include "platform/ui/ScrollView.h"

namespace px {

// The strip of the stamp and blend-mode pickers. A touch on a strip that is
// still decelerating stops it instead of pressing the item under the finger,
// and a touch makes the strip first responder, so that actions sent with no
// target travel up the chain from the picker.
class PXScrollView : public ui::ScrollView {
public:
    static std::shared_ptr<PXScrollView> create(gfx::Rect frame = {});

    bool touchesShouldBegin(const ui::TouchSet&, const ui::Event*, const std::shared_ptr<ui::View>&) override;
    std::shared_ptr<ui::View> hitTest(gfx::Point, const ui::Event*) override;
    void touchesBegan(const ui::TouchSet&, const ui::Event&) override;
    bool canBecomeFirstResponder() const override { return true; }

protected:
    explicit PXScrollView(gfx::Rect frame);

private:
    void stopDecelerating();
};

}
