#include "BaseScenes.h"
#include "UiTestSupport.h"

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

}
