// Interpolation between the values a layer property takes while animated.
#include "platform/ui/AnimationValue.h"

#include <cmath>

namespace ui {

namespace {

// Blends two animation values of the same kind by a factor t, which is not clamped, so a t outside
// 0…1 extrapolates. interpolate chooses the blend by the alternative the variant holds: plain
// numbers and geometry go through mix one component at a time, while colors and transforms have
// helpers of their own. Where no blend exists, the result stays at the start value until t reaches
// 1, then switches to the end value.
double mix(double a, double b, double t) { return a + (b - a) * t; }

gfx::Color mixColors(const gfx::Color& a, const gfx::Color& b, double t)
{
    auto from = a.rgba();
    auto to = b.rgba();
    // Without RGBA components on both sides there is nothing to mix, so the color switches at t =
    // 1.
    if (!from || !to)
        return t < 1 ? a : b;
    return gfx::Color::rgb(mix(from->red, to->red, t), mix(from->green, to->green, t), mix(from->blue, to->blue, t),
        mix(from->alpha, to->alpha, t));
}

// Transforms are mixed through their scale, rotation about z and translation
// so that a turn does not shrink half way, as a matrix mix would.
gfx::Transform3D mixTransforms(const gfx::Transform3D& a, const gfx::Transform3D& b, double t)
{
    if (!a.isAffine() || !b.isAffine()) {
        gfx::Transform3D result;
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                result.m[row][column] = mix(a.m[row][column], b.m[row][column], t);
        return result;
    }
    auto from = a.toAffine();
    auto to = b.toAffine();
    double angleFrom = std::atan2(from.b, from.a);
    double angleTo = std::atan2(to.b, to.a);
    double turn = angleTo - angleFrom;
    // Take the shorter way round: from 170° to -170° the raw difference is -340°, which becomes a
    // turn of 20°.
    if (turn > M_PI)
        turn -= 2 * M_PI;
    if (turn < -M_PI)
        turn += 2 * M_PI;
    double sxFrom = std::hypot(from.a, from.b), sxTo = std::hypot(to.a, to.b);
    double detFrom = from.a * from.d - from.b * from.c, detTo = to.a * to.d - to.b * to.c;
    // Dividing the determinant by the x scale keeps its sign, so a mirrored transform gets a
    // negative y scale: a = 1, d = -1 gives -1. With an x scale of 0 the length of (c, d) stands
    // in.
    double syFrom = sxFrom != 0 ? detFrom / sxFrom : std::hypot(from.c, from.d);
    double syTo = sxTo != 0 ? detTo / sxTo : std::hypot(to.c, to.d);
    double angle = angleFrom + turn * t;
    double sx = mix(sxFrom, sxTo, t);
    double sy = mix(syFrom, syTo, t);
    double cosine = std::cos(angle), sine = std::sin(angle);
    gfx::AffineTransform mixed { sx * cosine, sx * sine, -sy * sine, sy * cosine, mix(from.tx, to.tx, t),
        mix(from.ty, to.ty, t) };
    return gfx::Transform3D::fromAffine(mixed);
}

}

AnimationValue interpolate(const AnimationValue& from, const AnimationValue& to, double t)
{
    if (from.index() != to.index())
        return t < 1 ? from : to;
    return std::visit(
        [&](const auto& a) -> AnimationValue {
            using T = std::decay_t<decltype(a)>;
            // The index check above guarantees that `to` holds a T, so std::get cannot throw here.
            const auto& b = std::get<T>(to);
            if constexpr (std::is_same_v<T, double>)
                return mix(a, b, t);
            else if constexpr (std::is_same_v<T, gfx::Point>)
                return gfx::Point { mix(a.x, b.x, t), mix(a.y, b.y, t) };
            else if constexpr (std::is_same_v<T, gfx::Size>)
                return gfx::Size { mix(a.width, b.width, t), mix(a.height, b.height, t) };
            else if constexpr (std::is_same_v<T, gfx::Rect>)
                return gfx::Rect { mix(a.origin.x, b.origin.x, t), mix(a.origin.y, b.origin.y, t),
                    mix(a.size.width, b.size.width, t), mix(a.size.height, b.size.height, t) };
            else if constexpr (std::is_same_v<T, gfx::Color>)
                return mixColors(a, b, t);
            else
                return mixTransforms(a, b, t);
        },
        from);
}

}
