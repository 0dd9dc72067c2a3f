// The US and EU export card sizes and their aspects.
#include "templates/CardSize.h"

#include <cmath>

namespace ornivel {

const CardSizeSpec& cardSizeSpec(CardSize size)
{
    for (const auto& spec : kCardSizes)
        if (spec.size == size)
            return spec;
    // A value outside the table falls back to its first entry, so US has to stay first.
    return kCardSizes[0];
}

double roundedToThousandths(double value)
{
    return std::round(value * 1000) / 1000;
}

double cardAspectRatio(CardSize size)
{
    const auto& spec = cardSizeSpec(size);
    // Without the cast, 1004 / 650 would divide as integers and give 1; as doubles it is 1.5446,
    // rounded to 1.545.
    return roundedToThousandths(static_cast<double>(spec.width) / spec.height);
}

CardSize cardSizeForShape(double width, double height)
{
    if (height <= 0)
        return CardSize::US;
    // Both sides went through the same rounding, so exact comparison works: 2008 × 1300 also gives
    // 1.545.
    return roundedToThousandths(width / height) == cardAspectRatio(CardSize::EU) ? CardSize::EU : CardSize::US;
}

double templateProjectWidth(CardSize size)
{
    return size == CardSize::EU ? std::round(cardAspectRatio(CardSize::EU) * kTemplateProjectHeight) : 5950;
}

} // namespace ornivel
