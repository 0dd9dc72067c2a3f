// Tests of the editor's start: a new side fitted in the work area and the drawing colour.
#include "EditorFixture.h"
#include "editor/EditorZoom.h"
#include "editor/EditorPanels.h"
#include "editor/paint/QVToolSettings.h"

#include "platform/ui/ScrollView.h"

using namespace ornivel;

namespace {

struct OpenCase {
    const char* device;
    CardSize card;
};

class EditorOpens : public EditorFixture, public ::testing::WithParamInterface<OpenCase> { };

TEST_P(EditorOpens, ANewCardSideFitsCentredInTheWorkArea)
{
    auto const& c = GetParam();
    useDevice(c.device);
    openEditor(c.card);
    EXPECT_TRUE(editor->isFinishedLoading);
    EXPECT_FALSE(editor->sideState().isCacheCleared);
    auto card = editor->panels().layerContainerViewMain();
    auto scroll = editor->zoom().projectScrollView();
    ASSERT_TRUE(card && scroll);
    EXPECT_NEAR(card->bounds().width(), std::round(c.card.width / 3), 1e-6);
    EXPECT_NEAR(card->bounds().height(), std::round(c.card.height / 3), 1e-6);
    // Fitted: the card's frame lies inside the scroll view and is centred across it.
    auto frame = card->frame();
    EXPECT_NEAR(frame.midX(), scroll->bounds().width() / 2, 1.0);
    EXPECT_LE(frame.width(), scroll->frame().width());
    saveScreen(std::string("editor-open-") + c.device + "-" + c.card.name + ".png");
}

INSTANTIATE_TEST_SUITE_P(Devices, EditorOpens,
    ::testing::Values(OpenCase { "iphone-8", kUSCard }, OpenCase { "iphone-x", kEUCard },
        OpenCase { "ipad-pro-12.9", kUSCard }, OpenCase { "ipad", kEUCard }),
    [](auto const& info) {
        std::string name = std::string(info.param.device) + "_" + info.param.card.name;
        for (auto& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

}

namespace {

struct DrawingColourCase {
    const char* drawingID;
    bool startsBlack;
};

class DrawingColourAtStart : public EditorFixture, public ::testing::WithParamInterface<DrawingColourCase> { };

// The last drawing left red as the drawing colour. A new drawing starts with
// black; a saved side keeps the colour stored. (A side built without the
// interactive start, which gives the pen the accent colour afterwards.)
TEST_P(DrawingColourAtStart, ANewDrawingStartsBlackASavedSideKeepsTheStoredColour)
{
    QVToolSettings stored;
    stored.loadFromUserDefaults();
    stored.primaryColor = gfx::Color::red();
    stored.saveToUserDefaults();
    useDevice("iphone-se");
    openEditor(kUSCard, GetParam().drawingID, false);
    ASSERT_TRUE(editor->toolSettings);
    auto colour = editor->toolSettings->primaryColor.rgba().value_or(gfx::RGBA {});
    auto expected = (GetParam().startsBlack ? gfx::Color::black() : gfx::Color::red()).rgba().value_or(gfx::RGBA {});
    EXPECT_EQ(colour, expected);
}

INSTANTIATE_TEST_SUITE_P(Sides, DrawingColourAtStart,
    ::testing::Values(DrawingColourCase { "", true }, DrawingColourCase { "5F1C2B8E-3A4D-4E6F-9A1B-2C3D4E5F6A7B", false }),
    [](auto const& info) { return std::string(info.param.startsBlack ? "NewDrawing" : "SavedSide"); });

}
