// Scale divisors from project units to card points.
#include "storage/CardScale.h"

#include <cmath>

namespace ornivel {
namespace {

double roundedToThousandths(double value)
{
    return std::round(value * 1000) / 1000;
}

// A European card made from a premade layout is 5253 units wide (1.545 × 3400);
// the US layouts are drawn on 5950.
constexpr double kUSTemplateWidth = 5950;
constexpr double kEuropeanTemplateWidth = 5253;

}

bool CardScale::hasEuropeanProportions(double projectWidth, double projectHeight)
{
    return projectHeight != 0 && roundedToThousandths(projectWidth / projectHeight) == roundedToThousandths(1004.0 / 650.0);
}

CardScale CardScale::forCard(double projectWidth, double projectHeight, double containerWidth)
{
    CardScale scale;
    if (containerWidth <= 0)
        return scale;
    scale.rx = scale.ry = projectWidth / containerWidth;
    if (hasEuropeanProportions(projectWidth, projectHeight)) {
        double w = containerWidth;
        scale.rx = kUSTemplateWidth / w - (w / kEuropeanTemplateWidth - w / kUSTemplateWidth);
    }
    return scale;
}

} // namespace ornivel
