// White rings behind the brush editor's colour comparator.
#include "editor/paint/ComparatorRings.h"

#include "painting/ui/PXColorComparator.h"
#include "platform/gfx/Context.h"

namespace ornivel {
namespace {
// Room around the comparator for the rings' outer half.
constexpr double kMargin = 2;
}

std::shared_ptr<ComparatorRings> ComparatorRings::create()
{
    struct Made : ComparatorRings { };
    return std::make_shared<Made>();
}

ComparatorRings::ComparatorRings()
    : ui::View({ 0, 0, 0, 0 })
{
    setDrawsContent(true);
    setOpaque(false);
    setBackgroundColor(gfx::Color::clear());
    setUserInteractionEnabled(false);
}

void ComparatorRings::placeBehind(px::PXColorComparator& comparator)
{
    comparator.layoutIfNeeded(); // its circles follow its size
    setFrame(comparator.frame().insetBy(-kMargin, -kMargin));
    m_leftCircle = comparator.leftCircle().offsetBy(kMargin, kMargin);
    m_rightCircle = comparator.rightCircle().offsetBy(kMargin, kMargin);
    setNeedsDisplay();
}

void ComparatorRings::draw(gfx::Context& context, gfx::Rect)
{
    // Each ring hugs its circle from outside; where the large circle's gap is
    // cut, the large ring shows through and parts the two colours.
    context.setStrokeColor(gfx::Color::white());
    context.setLineWidth(ringWidth);
    for (auto const& circle : { m_leftCircle, m_rightCircle })
        context.strokeEllipse(circle.insetBy(-ringWidth / 2, -ringWidth / 2));
}

} // namespace ornivel
