// Covers the screen while a floating panel is up, letting touches through only to the panel.
#include "painting/ui/PXBlockingView.h"

namespace px {

std::shared_ptr<PXBlockingView> PXBlockingView::create(gfx::Rect frame)
{
    struct Made : PXBlockingView {
        explicit Made(gfx::Rect frame) : PXBlockingView(frame) { }
    };
    return std::make_shared<Made>(frame);
}

PXBlockingView::PXBlockingView(gfx::Rect frame)
    : View(frame)
{
    setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
}

std::shared_ptr<ui::View> PXBlockingView::hitTest(gfx::Point point, const ui::Event* event)
{
    // The panel may sit in another branch of the view tree, so the point goes through window
    // coordinates, which both sides can convert.
    auto inWindow = convertPoint(point, nullptr);
    for (auto& weak : m_passthroughViews) {
        auto view = weak.lock();
        // Views that are gone or in no window are skipped. Returning null makes the blocker
        // invisible to this touch.
        if (view && view->window() && view->hitTest(view->convertPointFrom(inWindow, nullptr), event))
            return nullptr;
    }
    return View::hitTest(point, event);
}

void PXBlockingView::touchesBegan(const ui::TouchSet&, const ui::Event&)
{
    m_sendAction = true;
}

void PXBlockingView::touchesEnded(const ui::TouchSet&, const ui::Event&)
{
    if (!m_sendAction)
        return;
    // Cleared before the action runs, so one touch sends it once.
    m_sendAction = false;
    auto target = m_target.lock();
    if (target && m_action) {
        // The action may remove the blocker and drop its last owner; this reference keeps it alive
        // until the call returns.
        auto keep = std::static_pointer_cast<PXBlockingView>(sharedView());
        m_action(*this);
    }
}

}
