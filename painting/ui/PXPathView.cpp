// Fills one path in one colour: the pie of a progress view.
#include "painting/ui/PXPathView.h"

#include "platform/gfx/Context.h"

namespace px {

// Draws a stored path in a stored colour over a clear background. Both setters request a redraw,
// but setColor() skips it for an equal colour, while setPath() takes over the new path and redraws
// without comparing.
std::shared_ptr<PXPathView> PXPathView::create(gfx::Rect frame)
{
    struct Made : PXPathView {
        explicit Made(gfx::Rect f) : PXPathView(f) { }
    };
    return std::make_shared<Made>(frame);
}

PXPathView::PXPathView(gfx::Rect frame)
    : View(frame)
{
    setDrawsContent(true);
    setOpaque(false);
    setBackgroundColor(gfx::Color::clear());
}

void PXPathView::setColor(gfx::Color color)
{
    if (color == m_color)
        return;
    m_color = color;
    setNeedsDisplay();
}

void PXPathView::setPath(gfx::Path path)
{
    m_path = std::move(path);
    setNeedsDisplay();
}

void PXPathView::draw(gfx::Context& context, gfx::Rect)
{
    context.setFillColor(m_color);
    context.fill(m_path);
}

}
