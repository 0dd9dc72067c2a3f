// Tests that a GL region takes its size from its layer and presents what was drawn.
#include "painting/render/PXGLRegion.h"

#include "platform/gl/Context.h"
#include "platform/ui/GLLayer.h"

#include <gtest/gtest.h>

namespace {

using namespace px;

// Takes one region through its whole life: made from a context and a layer, sized, cleared to red,
// presented and freed. The drawing goes into the region's framebuffer, and the layer's contents
// are read once present() has run.
TEST(PXGLRegion, TakesItsSizeFromTheLayerAndPresentsWhatWasDrawn)
{
    auto context = gl::Context::create();
    ASSERT_TRUE(context);
    auto layer = ui::GLLayer::create();
    // At scale 1 a point is a pixel, so bounds of 12 × 7 must give exactly that size.
    layer->setContentsScale(1);
    layer->setBounds({ 0, 0, 12, 7 });
    auto region = PXGLRegion::regionWithContext(context, layer);
    EXPECT_FALSE(layer->isOpaque());
    EXPECT_EQ(layer->drawableProperties().colorFormat, gl::DrawableColorFormat::RGBA8);
    EXPECT_NE(region->framebuffer(), 0u);
    EXPECT_NE(region->stencilBuffer(), 0u);

    ASSERT_TRUE(region->resize());
    EXPECT_EQ(region->width(), 12);
    EXPECT_EQ(region->height(), 7);

    glBindFramebuffer(GL_FRAMEBUFFER, region->framebuffer());
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    region->present();
    ASSERT_TRUE(layer->contents());
    EXPECT_EQ(layer->contents().pixelARGB(3, 3), 0xFFFF0000u);

    region->freeGLResources();
    EXPECT_EQ(region->framebuffer(), 0u);
    EXPECT_EQ(region->renderbuffer(), 0u);
    // Once freed, a region can't be brought back by resizing; the call reports failure.
    EXPECT_FALSE(region->resize());
}

}
