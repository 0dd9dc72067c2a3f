#pragma once

// How far apart a carousel's neighbouring items are: a fixed gap between
// side items, or how many points of each neighbour show beside the centred item.
namespace ornivel {

struct CarouselFlowLayoutSpacingMode {
    enum class Kind { fixed, overlap };

    static constexpr CarouselFlowLayoutSpacingMode fixed(double spacing) { return { Kind::fixed, spacing }; }
    static constexpr CarouselFlowLayoutSpacingMode overlap(double visibleOffset) { return { Kind::overlap, visibleOffset }; }

    Kind kind { Kind::fixed };
    // The spacing of fixed(), the visible offset of overlap().
    double distance { 40 };

    bool operator==(const CarouselFlowLayoutSpacingMode&) const = default;
};

} // namespace ornivel
