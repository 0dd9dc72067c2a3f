#pragma once

#include <string>

// The two card sizes a card is exported in. US cards are 1050 × 600 pixels
// (aspect 1.75), EU cards 1004 × 650; their aspects are compared rounded to
// three decimals, so the EU aspect reads 1.545.
namespace ornivel {

enum class CardSize { US, EU };

struct CardSizeSpec {
    CardSize size;
    int width;
    int height;
    // Appended to the export file names ("businessCardFrontEU.png").
    const char* fileSuffix;
};

inline constexpr CardSizeSpec kCardSizes[] = {
    { CardSize::US, 1050, 600, "" },
    { CardSize::EU, 1004, 650, "EU" },
};

const CardSizeSpec& cardSizeSpec(CardSize);

// The nearest whole number to value × 1000 (halves away from zero), ÷ 1000.
double roundedToThousandths(double value);

// 1.75 for US cards, 1.545 for EU cards.
double cardAspectRatio(CardSize);

// EU when the shape's aspect, rounded to thousandths, is the EU aspect;
// US for every other shape (a zero height included).
CardSize cardSizeForShape(double width, double height);

// Template coordinates of a whole card: 5950 × 3400 for US, and the EU
// width that keeps the EU aspect (5253).
double templateProjectWidth(CardSize);
inline constexpr double kTemplateProjectHeight = 3400;

} // namespace ornivel
