// Tests of the checkerboard and triangle transparency backgrounds.
#include "painting/model/PXTransparencyDrawing.h"

#include "platform/gfx/Context.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/ImageContext.h"

#include <gtest/gtest.h>

using namespace px;

namespace {

// Draws both transparency backgrounds into small image contexts and compares single pixels inside
// the shapes, near their edges and outside the rect. Pixels that were not drawn read as 0. Each
// test then checks that the context's state was given back.
constexpr uint32_t kLight = 0xFFE6E6E6; // white 0.9
// 0.78 * 255 is 198.9, which rounds to 199, or 0xC7.
constexpr uint32_t kDark = 0xFFC7C7C7;  // white 0.78

}

TEST(PXTransparencyDrawing, CheckerboardStartsLightAtTheCornerAndStaysInsideTheRect)
{
    gfx::ImageContext target({ 40, 40 }, false, 1);
    // Cells begin at 5, 15 and 25 in both directions. The rect ends at 30, so the third cell is
    // only 5 wide.
    PXDrawCheckerboard(target.context(), 10, { 5, 5, 25, 25 });
    auto drawn = target.image();
    EXPECT_EQ(drawn.pixelARGB(6, 6), kLight);
    EXPECT_EQ(drawn.pixelARGB(16, 6), kDark);
    EXPECT_EQ(drawn.pixelARGB(6, 16), kDark);
    EXPECT_EQ(drawn.pixelARGB(16, 16), kLight);
    // The last cell starts inside the rect and is cut at its edge.
    EXPECT_EQ(drawn.pixelARGB(27, 6), kLight);
    EXPECT_EQ(drawn.pixelARGB(27, 16), kDark);
    EXPECT_EQ(drawn.pixelARGB(32, 16), 0u);
    EXPECT_EQ(drawn.pixelARGB(2, 2), 0u);
    // The context's state is given back: nothing stays clipped or coloured.
    target.context().setFillColor(gfx::Color::black());
    target.context().fillRect({ 0, 0, 2, 2 });
    EXPECT_EQ(target.image().pixelARGB(1, 1), 0xFF000000u);
}

TEST(PXTransparencyDrawing, TriangleMarksTheTopLeftHalfBlackOnWhite)
{
    gfx::ImageContext target({ 30, 30 }, false, 1);
    gfx::Color before = target.context().fillColor();
    PXDrawTransparencyTriangle(target.context(), { 5, 5, 20, 20 });
    auto drawn = target.image();
    // The dividing diagonal runs from (25, 5) to (5, 25), so pixels with x + y below 30 are black:
    // (22, 6) gives 28, while (20, 15) gives 35 and is white.
    EXPECT_EQ(drawn.pixelARGB(7, 7), 0xFF000000u);
    EXPECT_EQ(drawn.pixelARGB(22, 6), 0xFF000000u);
    EXPECT_EQ(drawn.pixelARGB(22, 22), 0xFFFFFFFFu);
    EXPECT_EQ(drawn.pixelARGB(20, 15), 0xFFFFFFFFu);
    EXPECT_EQ(drawn.pixelARGB(7, 20), 0xFF000000u);
    EXPECT_EQ(drawn.pixelARGB(2, 2), 0u);
    EXPECT_EQ(target.context().fillColor(), before);
}
