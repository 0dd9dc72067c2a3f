// The stamp and blend-mode pickers' strip, which a touch stops instead of pressing while it decelerates.
#include "painting/ui/PXScrollView.h"

namespace px {

std::shared_ptr<PXScrollView> PXScrollView::create(gfx::Rect frame)
{
    struct Constructible : PXScrollView {
        explicit Constructible(gfx::Rect f)
            : PXScrollView(f)
        {
        }
    };
    return std::make_shared<Constructible>(frame);
}

PXScrollView::PXScrollView(gfx::Rect frame)
    : ui::ScrollView(frame)
{
}

bool PXScrollView::touchesShouldBegin(const ui::TouchSet&, const ui::Event*, const std::shared_ptr<ui::View>&)
{
    return !isDecelerating();
}

// While the strip moves, it takes the touch itself: the item under the
// finger must not be pressed by a touch meant to stop the strip.
std::shared_ptr<ui::View> PXScrollView::hitTest(gfx::Point point, const ui::Event* event)
{
    auto hit = ui::ScrollView::hitTest(point, event);
    if (hit && hit.get() != this && isDecelerating() && !touchesShouldBegin({}, event, hit))
        return sharedView();
    return hit;
}

void PXScrollView::touchesBegan(const ui::TouchSet& touches, const ui::Event& event)
{
    if (isDecelerating())
        stopDecelerating();
    ui::ScrollView::touchesBegan(touches, event);
    becomeFirstResponder();
}

void PXScrollView::stopDecelerating()
{
    gfx::Point shown = layer()->presentation().bounds.origin;
    layer()->removeAllAnimations();
    // Settling in place ends the deceleration at once; the strip comes to
    // rest where it is seen and its owner is told, as after any deceleration.
    applyContentOffset(shown);
    settle(shown, false);
    if (auto owner = delegate())
        owner->scrollViewDidEndDecelerating(*this);
}

}
