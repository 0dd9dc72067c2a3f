// The ring marking the hue-saturation map's current tile, larger while dragged.
#include "editor/paint/CPColorCursor.h"

#include "editor/paint/CPColorValues.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Transaction.h"

namespace ornivel {
namespace {

// Draws a round marker whose dot shows a colour and whose ring switches between a light and a dark
// look so that it stands out. This test picks the look: low saturation with high brightness counts
// as light, so white does and pure yellow does not. The result is kept in m_grayCursor, and
// setColor() repaints the ring when it changes. Dragging is separate: setEditing() scales ring and
// dot without touching their colours.
bool isLight(const gfx::Color& color)
{
    HsvColorValues hsv;
    colorHSBAComponents(color, hsv);
    return hsv.s < 0.4 && hsv.v > 0.7;
}

}

std::shared_ptr<CPColorCursor> CPColorCursor::colorCursorWithPoint(gfx::Point point)
{
    struct Made : CPColorCursor {
        explicit Made(gfx::Point p) : CPColorCursor(p) { }
    };
    return std::make_shared<Made>(point);
}

// The point is the top left corner of the 28x28 view, not its centre.
CPColorCursor::CPColorCursor(gfx::Point point)
    : ui::View({ point, cursorSize() })
{
    setBackgroundColor(gfx::Color::clear());
    setUserInteractionEnabled(false);
    m_color = gfx::Color::white();
    // White counts as light, so the cursor starts grey. setColor() repaints only on a change, so
    // the flag and the painted look must agree from here on.
    m_grayCursor = isLight(m_color);

    auto bounds = this->bounds();
    m_backLayer = ui::Layer::create();
    m_backLayer->setFrame(bounds);
    m_backLayer->setCornerRadius(bounds.height() / 2);
    m_backLayer->setBorderWidth(1 / ui::Screen::main().scale());
    m_colorLayer = ui::Layer::create();
    m_colorLayer->setFrame(bounds.insetBy(5.5, 5.5));
    m_colorLayer->setCornerRadius(m_colorLayer->bounds().height() / 2);
    m_colorLayer->setBackgroundColor(m_color);
    layer()->addSublayer(m_backLayer);
    layer()->addSublayer(m_colorLayer);
    // The look follows the state recorded for the first colour, so a cursor
    // that only ever shows light colours is grey from the start.
    applyLook();
}

// Paints the ring from m_grayCursor: translucent black for light colours, otherwise translucent
// white with a solid grey edge.
void CPColorCursor::applyLook()
{
    if (m_grayCursor) {
        m_backLayer->setBorderColor(gfx::Color::grey(0, 0.3));
        m_backLayer->setBackgroundColor(gfx::Color::grey(0, 0.2));
    } else {
        m_backLayer->setBorderColor(gfx::Color::grey(0.65, 1));
        m_backLayer->setBackgroundColor(gfx::Color::grey(1, 0.7));
    }
}

void CPColorCursor::setColor(const gfx::Color& color)
{
    m_color = color;
    m_colorLayer->setBackgroundColor(color);
    bool gray = isLight(color);
    if (gray != m_grayCursor) {
        m_grayCursor = gray;
        applyLook();
    }
    setNeedsDisplay();
}

// Animates between resting and enlarged size; a repeated state returns early, so a running drag
// does not restart the animation.
void CPColorCursor::setEditing(bool editing)
{
    if (editing == m_editing)
        return;
    m_editing = editing;
    auto back = m_backLayer;
    auto dot = m_colorLayer;
    auto grown = [back, dot] {
        back->setTransform(gfx::Transform3D::scale(1.6, 1.6, 1));
        dot->setTransform(gfx::Transform3D::scale(1.4, 1.4, 1));
    };
    auto rest = [back, dot] {
        back->setTransform(gfx::Transform3D::identity());
        dot->setTransform(gfx::Transform3D::identity());
    };
    // The starting size is set without animation first, so the change runs from a known state.
    if (editing) {
        rest();
        ui::View::animate(0.1, grown);
    } else {
        grown();
        ui::View::animate(0.1, rest);
    }
}

} // namespace ornivel
