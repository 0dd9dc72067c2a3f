// A view a colour can be lifted from and dragged onto views that accept colours.
#include "painting/ui/PXColorSourceView.h"

#include "painting/render/SharpCenter.h"
#include "painting/ui/PXColorDragging.h"
#include "painting/ui/PXDragChip.h"
#include "platform/ui/Application.h"
#include "platform/ui/Touch.h"
#include "platform/ui/Window.h"

namespace px {

namespace {

// The view under the finger, in the key window, when it takes dragged colours.
std::shared_ptr<ui::View> dropTargetAt(const ui::Touch& touch, const ui::Event& event)
{
    auto window = ui::Application::shared().keyWindow();
    if (!window)
        return nullptr;
    auto hit = window->hitTest(touch.locationIn(nullptr), &event);
    return std::dynamic_pointer_cast<PXColorDragging>(hit) ? hit : nullptr;
}

}

PXColorSourceView::PXColorSourceView(gfx::Rect frame)
    : View(frame)
{
    setExclusiveTouch(true);
}

std::shared_ptr<ui::View> PXColorSourceView::chipHost() const
{
    if (auto delegate = ui::Application::shared().delegate())
        if (auto window = delegate->window())
            return window;
    if (auto window = ui::Application::shared().keyWindow())
        return window;
    return window();
}

void PXColorSourceView::touchesBegan(const ui::TouchSet& touches, const ui::Event&)
{
    if (touches.empty())
        return;
    m_initialTap = touches.front()->locationIn(this);
    m_moved = false;
}

void PXColorSourceView::touchesMoved(const ui::TouchSet& touches, const ui::Event& event)
{
    auto colour = color();
    if (!colour || touches.empty())
        return;
    auto& touch = *touches.front();
    auto superview = this->superview();
    auto host = chipHost();
    if (!host)
        return;
    auto location = touch.locationIn(superview.get());
    if (!m_moved) {
        m_moved = true;
        m_dragChip = PXDragChip::create({ 0, 0, PXDragChip::size, PXDragChip::size });
        m_dragChip->setColor(colour);
        host->addSubview(m_dragChip);
    }
    gfx::Point lifted { location.x, location.y - chipLift };
    auto inHost = superview ? superview->convertPoint(lifted, host.get()) : lifted;
    setSharpCenter(*m_dragChip, inHost);
    // Windows here turn with the interface, so the chip needs no turn of its
    // own to stand upright.
    m_dragChip->setTransform({});

    auto target = dropTargetAt(touch, event);
    if (target)
        std::dynamic_pointer_cast<PXColorDragging>(target)->dragMoved(touch, *m_dragChip, *this);
    auto last = m_lastTarget.lock();
    if (target != last) {
        if (last)
            std::dynamic_pointer_cast<PXColorDragging>(last)->dragExited();
        m_lastTarget = target;
    }
}

void PXColorSourceView::touchesEnded(const ui::TouchSet& touches, const ui::Event& event)
{
    if (!m_dragChip || touches.empty())
        return;
    auto& touch = *touches.front();
    bool accepted = false;
    gfx::Point destination;
    if (auto target = dropTargetAt(touch, event))
        accepted = std::dynamic_pointer_cast<PXColorDragging>(target)->dragEnded(touch, *m_dragChip, *this, destination);

    auto chip = m_dragChip;
    auto host = chip->superview();
    auto home = host ? convertPoint(m_initialTap, host.get()) : m_initialTap;
    std::weak_ptr<PXColorSourceView> weak = std::static_pointer_cast<PXColorSourceView>(sharedView());
    // The animation lives on the chip's layer: its completion holds the chip
    // weakly, or the two would keep each other alive.
    std::weak_ptr<PXDragChip> weakChip = chip;
    ui::View::animate(chipAnimationDuration, [&] {
        chip->setAlpha(0);
        if (accepted) {
            chip->setCenter(destination);
            chip->setTransform(chip->transform().scaled(0.1, 0.1));
        } else {
            chip->setCenter(home);
        }
    }, [weak, weakChip](bool) { // chipAnimationDidStop:finished:context:
        auto chip = weakChip.lock();
        if (!chip)
            return;
        chip->removeFromSuperview();
        if (auto self = weak.lock(); self && self->m_dragChip == chip)
            self->m_dragChip.reset();
    });
    dragEnded();
}

void PXColorSourceView::touchesCancelled(const ui::TouchSet&, const ui::Event&)
{
    if (!m_dragChip)
        return;
    m_dragChip->removeFromSuperview();
    m_dragChip.reset();
    // The drag is over: the view it was over drops its highlight, and the
    // source puts back what it showed.
    if (auto last = m_lastTarget.lock())
        std::dynamic_pointer_cast<PXColorDragging>(last)->dragExited();
    m_lastTarget.reset();
    dragEnded();
}

}
