#pragma once

#include <cstdint>

namespace ui {

// The edge, centre or size of an item that a layout constraint relates.
// Leading and trailing are left and right: the interface is left to right.
enum class LayoutAttribute {
    NotAnAttribute,
    Left,
    Right,
    Top,
    Bottom,
    Leading,
    Trailing,
    Width,
    Height,
    CenterX,
    CenterY,
};

enum class LayoutRelation { LessThanOrEqual = -1, Equal = 0, GreaterThanOrEqual = 1 };

enum class LayoutAxis { Horizontal, Vertical };

// 1 to 1000; 1000 is required. Optional constraints give way to higher ones.
using LayoutPriority = float;
namespace LayoutPriorityLevel {
inline constexpr LayoutPriority required = 1000;
inline constexpr LayoutPriority defaultHigh = 750;
inline constexpr LayoutPriority defaultLow = 250;
inline constexpr LayoutPriority fittingSizeLevel = 50;
}

// Options of a visual format: how the views named in it are aligned across
// the format's direction (each option adds one constraint per neighbouring pair).
enum class LayoutFormatOptions : std::uint32_t {
    None = 0,
    AlignAllLeft = 1 << 1,
    AlignAllRight = 1 << 2,
    AlignAllTop = 1 << 3,
    AlignAllBottom = 1 << 4,
    AlignAllLeading = 1 << 5,
    AlignAllTrailing = 1 << 6,
    AlignAllCenterX = 1 << 9,
    AlignAllCenterY = 1 << 10,
};

constexpr LayoutFormatOptions operator|(LayoutFormatOptions a, LayoutFormatOptions b)
{
    return static_cast<LayoutFormatOptions>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool hasOption(LayoutFormatOptions set, LayoutFormatOptions option)
{
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(option)) != 0;
}

}
