// A screenshot of the brush screens' pieces, and their top bar's text against its band.
#include "BaseScenes.h"
#include "UiTestSupport.h"
#include "platform/gfx/Contrast.h"

#include <gtest/gtest.h>

namespace {

// The brush screens' pieces rendered headless and kept as an artefact.
TEST(BrushPieces, Screenshot)
{
    pxtest::DeviceScope phone("iphone-8");
    auto screen = pxtest::brushPiecesScene();
    auto image = pxtest::render(*screen, 2);
    ASSERT_TRUE(pxtest::keepScreenshot(image, "painting-ui-brush-pieces.png"));
}

// The top bar's back button and title are drawn in white: the band behind
// them, sampled between the back button and the title, sets them off.
TEST(BrushPieces, TheTopBarsWhiteTextStandsOutFromItsBand)
{
    pxtest::DeviceScope phone("iphone-8");
    auto screen = pxtest::brushPiecesScene();
    auto image = pxtest::render(*screen, 1);
    auto band = pxtest::pixel(image, 120, 4);
    double ratio = gfx::contrastRatio(gfx::Color::white(), gfx::Color::rgb8(band.r, band.g, band.b));
    EXPECT_GE(ratio, 3.0) << "band " << band.r << "," << band.g << "," << band.b;
}

}
