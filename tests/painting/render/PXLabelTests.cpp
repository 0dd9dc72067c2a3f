// Tests of the canvas's badge label and of sharp centring.
#include "painting/render/PXLabel.h"
#include "painting/render/SharpCenter.h"
#include "platform/gfx/ImageContext.h"

#include <gtest/gtest.h>

namespace {

struct Argb {
    int a, r, g, b;
};

Argb pixelAt(const gfx::Image& image, int x, int y)
{
    uint32_t value = image.pixelARGB(x, y);
    return { int(value >> 24), int((value >> 16) & 0xff), int((value >> 8) & 0xff), int(value & 0xff) };
}

gfx::Image render(ui::View& view)
{
    gfx::ImageContext context(view.bounds().size, false, 1);
    view.layer()->renderInContext(context.context());
    return context.image();
}

TEST(PXLabel, DrawsATranslucentOutlinedBadgeInsideItsBounds)
{
    auto label = px::PXLabel::create({ 0, 0, 116, 56 });
    label->setBackgroundColor(std::nullopt);
    label->setOpaque(false);
    auto image = render(*label);

    // Inside the badge, away from any text: black at half alpha over its own shadow.
    auto inside = pixelAt(image, 20, 28);
    EXPECT_GE(inside.a, 125);
    EXPECT_LE(inside.a, 170);
    EXPECT_LT(inside.r + inside.g + inside.b, 30);
    // The white outline of width 2 on the badge's left edge (x = 8).
    auto outline = pixelAt(image, 8, 28);
    EXPECT_GT(outline.a, 200);
    EXPECT_GT(outline.r, 150);
    // The corner of the bounds stays outside the badge.
    EXPECT_LT(pixelAt(image, 1, 1).a, 40);
}

TEST(PXLabel, DrawsItsTextInsideTheBadge)
{
    auto label = px::PXLabel::create({ 0, 0, 116, 56 });
    label->setBackgroundColor(std::nullopt);
    label->setTextColor(gfx::Color::white());
    label->setFont(gfx::Font::boldSystemFont(24));
    label->setTextAlignment(gfx::TextAlignment::Center);
    label->setText("XXX");
    auto image = render(*label);
    int white = 0;
    for (int x = 20; x < 96; ++x) {
        auto pixel = pixelAt(image, x, 28);
        if (pixel.r > 200 && pixel.a > 200)
            ++white;
    }
    EXPECT_GT(white, 5);
}

struct SharpCase {
    gfx::Point centre;
    gfx::Point origin;
};

class SharpCenter : public ::testing::TestWithParam<SharpCase> { };

TEST_P(SharpCenter, PutsTheOriginOnWholePointsRoundingHalvesAwayFromZero)
{
    auto view = ui::View::create({ 0, 0, 21, 10 });
    px::setSharpCenter(*view, GetParam().centre);
    EXPECT_EQ(view->frame().origin, GetParam().origin);
    EXPECT_EQ(view->frame().size, gfx::Size(21, 10));
}

INSTANTIATE_TEST_SUITE_P(Table, SharpCenter,
    ::testing::Values(SharpCase { { 50, 50 }, { 40, 45 } }, // 39.5 rounds up
        SharpCase { { 10.4, 5.2 }, { 0, 0 } },               // -0.1 and 0.2
        SharpCase { { 0, 0 }, { -11, -5 } },                 // -10.5 rounds away from zero
        SharpCase { { 100.7, 20.6 }, { 90, 16 } }));

}
