#pragma once

#include "platform/base/FileManager.h"
#include "platform/gfx/ImageContext.h"
#include "platform/ui/View.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <string>

namespace misctest {

// The view drawn on its own, at its bounds' size.
inline gfx::Image render(ui::View& view, double scale = 2)
{
    view.layoutIfNeeded();
    gfx::ImageContext context(view.bounds().size, false, scale);
    view.layer()->renderInContext(context.context());
    return context.image();
}

// Unpremultiplied colour of the pixel under a point.
inline gfx::RGBA pixel(const gfx::Image& image, double x, double y)
{
    uint32_t argb = image.pixelARGB(int(x * image.scale()), int(y * image.scale()));
    double alpha = (argb >> 24) / 255.0;
    auto channel = [&](int shift) { return alpha > 0 ? ((argb >> shift) & 0xff) / 255.0 / alpha : 0.0; };
    return { channel(16), channel(8), channel(0), alpha };
}

inline void keep(const gfx::Image& image, const std::string& name)
{
    ASSERT_FALSE(image.isNull()) << name;
    ASSERT_TRUE(base::FileManager::defaultManager().writeData(image.pngData(), testsupport::artifactPath(name)));
}

}
