#pragma once

#include "tests/painting/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace misctest {

// The view drawn on its own, at its bounds' size.
inline gfx::Image render(ui::View& view, double scale = 2)
{
    return pxtest::render(view, scale);
}

// Unpremultiplied colour of the pixel under a point (not a pixel index).
inline gfx::RGBA pixel(const gfx::Image& image, double x, double y)
{
    auto p = pxtest::pixel(image, int(x * image.scale()), int(y * image.scale()));
    double alpha = p.a / 255.0;
    auto channel = [&](int value) { return p.a > 0 ? value / 255.0 / alpha : 0.0; };
    return { channel(p.r), channel(p.g), channel(p.b), alpha };
}

inline void keep(const gfx::Image& image, const std::string& name)
{
    ASSERT_FALSE(image.isNull()) << name;
    ASSERT_TRUE(pxtest::keepScreenshot(image, name)) << name;
}

}
