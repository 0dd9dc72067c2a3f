#pragma once

#include "platform/ui/View.h"

namespace px {

// The drag handle over a panel's title bar: it swallows its touches, so
// nothing under it reacts, while its pan recogniser still sees them.
class PXTouchEatingView : public ui::View {
public:
    static std::shared_ptr<PXTouchEatingView> create(gfx::Rect frame);

    void touchesBegan(const ui::TouchSet&, const ui::Event&) override { }
    void touchesMoved(const ui::TouchSet&, const ui::Event&) override { }
    void touchesEnded(const ui::TouchSet&, const ui::Event&) override { }

protected:
    explicit PXTouchEatingView(gfx::Rect frame) : View(frame) { }
};

}
