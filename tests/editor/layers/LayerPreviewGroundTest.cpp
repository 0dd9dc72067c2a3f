// Tests of what the layer list's previews are laid on.
#include "editor/layers/LayerPreviewGround.h"
#include "platform/gfx/Contrast.h"

#include "platform/gfx/ImageContext.h"

#include <gtest/gtest.h>

using namespace ornivel;

namespace {

// One ink colour and the ground its preview should get. The name ends up in the generated test's
// name, so it may hold letters, digits and underscores alone and must not repeat.
struct GroundCase {
    const char* name;
    gfx::Color ink;
    // True when the ink needs the light ground, false when it stays on the rows' own.
    bool light;
};

// A picture with a 20 × 8 stroke of the colour on a transparent 40 × 20 field.
gfx::Image stroke(gfx::Color color)
{
    // The stroke covers 160 of the 800 pixels and the rest stay clear, so the choice has to rest
    // on the ink and not on the field round it.
    gfx::ImageContext context({ 40, 20 }, false, 1);
    context.context().setFillColor(color);
    context.context().fillRect({ 10, 6, 20, 8 });
    return context.image();
}

class PreviewGround : public ::testing::TestWithParam<GroundCase> { };

TEST_P(PreviewGround, OnlyInkTooDarkForTheRowsGetsTheLightGround)
{
    auto ground = layerpreview::groundFor(stroke(GetParam().ink));
    EXPECT_EQ(ground, GetParam().light ? layerpreview::lightGround() : layerpreview::listGround());
    // Whichever ground is chosen, the ink reads on it.
    EXPECT_GE(gfx::contrastRatio(GetParam().ink, ground), 3.0);
}

INSTANTIATE_TEST_SUITE_P(Inks, PreviewGround, ::testing::Values(
    GroundCase { "black", gfx::Color::black(), true },
    GroundCase { "navy", gfx::Color::rgb8(0x10, 0x20, 0x60), true },
    GroundCase { "dark_grey", gfx::Color::rgb8(0x40, 0x40, 0x40), true },
    GroundCase { "mid_grey", gfx::Color::rgb8(0x80, 0x80, 0x80), false },
    GroundCase { "white", gfx::Color::white(), false },
    GroundCase { "yellow", gfx::Color::rgb8(0xFF, 0xD0, 0x00), false }),
    [](auto const& info) { return std::string(info.param.name); });

TEST(PreviewGround, AnEmptyPictureKeepsTheRowsGround)
{
    // A picture with pixels but no ink and a null image are separate inputs; both must fall back
    // to the rows' ground.
    gfx::ImageContext context({ 10, 10 }, false, 1);
    EXPECT_EQ(layerpreview::groundFor(context.image()), layerpreview::listGround());
    EXPECT_EQ(layerpreview::groundFor({}), layerpreview::listGround());
}

TEST(PreviewGround, TheRowsGroundIsTheListsNearBlack)
{
    EXPECT_EQ(layerpreview::listGround(), gfx::Color::rgb8(0x06, 0x06, 0x06));
}

}
