#pragma once

// The divisors that turn a project's own units (premade layouts use a card
// 5950 wide) into points of the card view on screen.
namespace ornivel {

struct CardScale {
    double rx { 1 };
    double ry { 1 };

    // Both start as projectWidth / container width. A card of European
    // proportions (width / height 1.545 at three decimals, as 1004 × 650)
    // takes its horizontal divisor from the European template width instead.
    static CardScale forCard(double projectWidth, double projectHeight, double containerWidth);
    static bool hasEuropeanProportions(double projectWidth, double projectHeight);
};

} // namespace ornivel
