// Rounds chosen corners of a view through a shape-layer mask.
#include "components/MaskCorners.h"

#include "platform/ui/ShapeLayer.h"

namespace ornivel {

void maskCorners(ui::View& view, const gfx::CornerRadii& radii)
{
    auto mask = ui::ShapeLayer::create();
    mask->setFrame(view.bounds());
    mask->setPath(gfx::Path::roundedRect(view.bounds(), radii));
    view.layer()->setMask(mask);
}

} // namespace ornivel
