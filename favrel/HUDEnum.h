#pragma once

#include "favrel/FavrelVersion.h"

#include <cmath>

namespace favrel {

// The indicator the overlay shows.
enum class HUDMode { Indeterminate, Determinate, DeterminateHorizontalBar, AnnularDeterminate, CustomView, Text };

// How the bezel comes and goes; Zoom grows in and shrinks out.
enum class HUDAnimation { Fade, Zoom, ZoomOut, ZoomIn };

enum class HUDBackgroundStyle { SolidColor, Blur };

// Corner rounding: a fixed radius, or half the view's height. Both round up
// to whole points so edges stay crisp.
class FAVREL_EXPORT RoundedCorners {
public:
    static RoundedCorners radius(double value) { return RoundedCorners(false, value); }
    static RoundedCorners fully() { return RoundedCorners(true, 0); }

    bool isFully() const { return m_fully; }
    double radiusValue() const { return m_radius; }
    double cornerRadius(double height) const { return std::ceil(m_fully ? height / 2 : m_radius); }

private:
    RoundedCorners(bool fully, double radius) : m_fully(fully), m_radius(radius) { }
    bool m_fully;
    double m_radius;
};

}
