// Tests of pictures halved ahead of drawing.
#include "PixelDifference.h"
#include "UiFixture.h"

#include "platform/gfx/ImageContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LayerContentsCache.h"
#include "platform/ui/LayerReducedImages.h"

#include <cairo.h>

using namespace ui;

namespace {

// Four solid quarters, each a whole number of 2 × 2 blocks down to the
// smallest copy, so halving keeps every colour exact.
gfx::Image quarters(int side)
{
    gfx::ImageContext context({ double(side), double(side) }, false, 1);
    auto& c = context.context();
    double half = side / 2.0;
    const gfx::Color colors[] = { gfx::Color::red(), gfx::Color::green(), gfx::Color::blue(),
        gfx::Color::rgb(1, 1, 1).withAlpha(0.5) };
    for (int i = 0; i < 4; ++i) {
        c.setFillColor(colors[i]);
        c.fillRect({ (i % 2) * half, (i / 2) * half, half, half });
    }
    return context.image();
}

uint32_t pixelAt(cairo_surface_t* surface, int x, int y)
{
    auto* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    return reinterpret_cast<const uint32_t*>(row)[x];
}

TEST(LayerReducedImages, HalvesByAveragingAndKeepsTheCopies)
{
    LayerReducedImages reduced;
    auto picture = quarters(64);
    auto twice = reduced.reduced(picture, 2);
    ASSERT_TRUE(twice);
    EXPECT_EQ(cairo_image_surface_get_width(twice.get()), 16);
    EXPECT_EQ(cairo_image_surface_get_height(twice.get()), 16);
    EXPECT_EQ(pixelAt(twice.get(), 2, 2), picture.pixelARGB(8, 8));
    EXPECT_EQ(pixelAt(twice.get(), 13, 13), picture.pixelARGB(60, 60)) << "premultiplied half-white stays as it was";
    EXPECT_EQ(reduced.reduced(picture, 2), twice) << "kept for the next frame";
    EXPECT_FALSE(reduced.reduced(picture, 0));

    // An odd size: the lone last column and row stand for their missing neighbours.
    gfx::ImageContext odd({ 3, 1 }, false, 1);
    odd.context().setFillColor(gfx::Color::white());
    odd.context().fillRect({ 0, 0, 2, 1 });
    odd.context().setFillColor(gfx::Color::black());
    odd.context().fillRect({ 2, 0, 1, 1 });
    auto oddHalf = reduced.reduced(odd.image(), 1);
    ASSERT_TRUE(oddHalf);
    EXPECT_EQ(cairo_image_surface_get_width(oddHalf.get()), 2);
    EXPECT_EQ(pixelAt(oddHalf.get(), 0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(pixelAt(oddHalf.get(), 1, 0), 0xFF000000u);
}

class ReducedPictures : public UiFixture {
protected:
    void TearDown() override
    {
        RenderTracker::shared().setDrawsLiveFrames(false);
        LayerContentsCache::shared().resetForTesting();
        UiFixture::TearDown();
    }
};

// On screen a large picture drawn small comes from a halved copy and looks
// as an exact render does; a memory warning drops the copies.
TEST_F(ReducedPictures, ShowTheSamePictureOnScreen)
{
    LayerContentsCache::shared().resetForTesting();
    window->setBackgroundColor(gfx::Color::white());
    auto view = ImageView::create({ 40, 40, 64, 64 });
    view->setImage(quarters(1024));
    window->addSubview(view);
    RenderTracker::shared().setDrawsLiveFrames(true);
    auto live = host.renderScreen(1);
    RenderTracker::shared().setDrawsLiveFrames(false);
    EXPECT_GT(LayerContentsCache::shared().reducedImages().count(), 0u);
    // Both average the quarters; only the rows and columns where they meet may differ by a shade.
    EXPECT_LE(largestDifference(live, host.renderScreen(1)), 48);
    int sameAway = 0;
    for (int y : { 50, 60, 90, 100 })
        for (int x : { 50, 60, 90, 100 })
            sameAway += live.pixelARGB(x, y) == host.renderScreen(1).pixelARGB(x, y);
    EXPECT_EQ(sameAway, 16);

    Application::shared().receiveMemoryWarning();
    EXPECT_EQ(LayerContentsCache::shared().reducedImages().count(), 0u);
}

}
