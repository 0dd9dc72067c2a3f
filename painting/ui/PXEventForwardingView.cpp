// A transparent view that hands touches on its empty area to another view.
#include "painting/ui/PXEventForwardingView.h"

namespace px {

std::shared_ptr<PXEventForwardingView> PXEventForwardingView::create(gfx::Rect frame)
{
    struct Constructible : PXEventForwardingView {
        explicit Constructible(gfx::Rect f)
            : PXEventForwardingView(f)
        {
        }
    };
    return std::make_shared<Constructible>(frame);
}

PXEventForwardingView::PXEventForwardingView(gfx::Rect frame)
    : ui::View(frame)
{
    setOpaque(false);
    setBackgroundColor(std::nullopt);
}

std::shared_ptr<ui::View> PXEventForwardingView::hitTest(gfx::Point point, const ui::Event* event)
{
    auto hit = ui::View::hitTest(point, event);
    // The base search returns this view itself when no subview claims the point. The target is
    // then returned directly, without a hit test of its own, so its subviews are not considered. A
    // null result passes through unchanged.
    if (hit.get() == this)
        return m_forwardToView;
    return hit;
}

}
