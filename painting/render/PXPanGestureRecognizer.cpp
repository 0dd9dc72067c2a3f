// The canvas's pan recogniser, which keeps the last touches to tell a finger from a pencil.
#include "painting/render/PXPanGestureRecognizer.h"

namespace px {

std::shared_ptr<PXPanGestureRecognizer> PXPanGestureRecognizer::create()
{
    struct Constructible : PXPanGestureRecognizer { };
    return std::make_shared<Constructible>();
}

// The set is stored before the base class runs, so the actions that the base
// sends already see the touches of this event.
void PXPanGestureRecognizer::touchesBegan(const ui::TouchSet& touches, const ui::Event& event)
{
    m_touches = touches;
    ui::PanGestureRecognizer::touchesBegan(touches, event);
}

void PXPanGestureRecognizer::touchesMoved(const ui::TouchSet& touches, const ui::Event& event)
{
    m_touches = touches;
    ui::PanGestureRecognizer::touchesMoved(touches, event);
}

void PXPanGestureRecognizer::touchesEnded(const ui::TouchSet& touches, const ui::Event& event)
{
    m_touches = touches;
    ui::PanGestureRecognizer::touchesEnded(touches, event);
}

void PXPanGestureRecognizer::touchesCancelled(const ui::TouchSet& touches, const ui::Event& event)
{
    m_touches = touches;
    ui::PanGestureRecognizer::touchesCancelled(touches, event);
}

}
