// Tests of the drawing tool settings kept in user defaults.
#include "editor/paint/QVToolSettings.h"

#include "platform/base/UserDefaults.h"
#include "platform/gfx/Image.h"

#include <gtest/gtest.h>

using namespace ornivel;

namespace {

// Checks that tool settings survive a save and load through the shared standard user defaults, and
// what a load supplies when keys are absent. The store outlives each test, so the fixture removes
// the eleven drawing keys first; a new drawing key must join that list, or a value left by one
// test could reach the next.
class ToolSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* key : { "DRAWING_COLOR1_RED", "DRAWING_COLOR1_GREEN", "DRAWING_COLOR1_BLUE", "DRAWING_COLOR1_ALPHA",
                 "DRAWING_COLOR2_RED", "DRAWING_COLOR2_GREEN", "DRAWING_COLOR2_BLUE", "DRAWING_COLOR2_ALPHA",
                 "DRAWING_LINE_WIDTH", "DRAWING_TRANSPARENCY", "DRAWING_TOOL" })
            defaults().removeObjectForKey(key);
    }
    static base::UserDefaults& defaults() { return base::UserDefaults::standard(); }
};

TEST_F(ToolSettings, FirstLaunchGivesWhiteRedEightyZeroAndPen)
{
    QVToolSettings settings;
    settings.loadFromUserDefaults();
    EXPECT_EQ(settings.primaryColor.rgba(), gfx::Color::white().rgba());
    EXPECT_EQ(settings.secondaryColor.rgba(), gfx::Color::red().rgba());
    EXPECT_EQ(settings.lineWidth, 80u);
    EXPECT_EQ(settings.transparency, 0u);
    EXPECT_EQ(settings.drawingTool, "Pen");
}

TEST_F(ToolSettings, SavedValuesComeBackAsFloats)
{
    QVToolSettings saved;
    // A third has no exact binary form, so it comes back rounded to float precision; 0.5, 0.25 and
    // 0.75 are exact in a float and come back unchanged.
    saved.primaryColor = gfx::Color::rgb(1.0 / 3, 0.5, 0.25, 0.75);
    saved.secondaryColor = gfx::Color::pattern(gfx::Image {});
    saved.lineWidth = 30;
    saved.transparency = 1;
    saved.drawingTool = "Brush";
    saved.saveToUserDefaults();

    QVToolSettings loaded;
    loaded.loadFromUserDefaults();
    auto primary = loaded.primaryColor.rgba().value();
    EXPECT_EQ(primary.red, double(float(1.0 / 3)));
    EXPECT_EQ(primary.green, 0.5);
    EXPECT_EQ(primary.alpha, 0.75);
    // A pattern colour has no components: stored as zeros.
    EXPECT_EQ(loaded.secondaryColor.rgba(), (gfx::RGBA { 0, 0, 0, 0 }));
    EXPECT_EQ(loaded.lineWidth, 30u);
    EXPECT_EQ(loaded.transparency, 1u);
    EXPECT_EQ(loaded.drawingTool, "Brush");
}

struct ToolCase {
    const char* stored;
    const char* loaded;
};
class ToolNames : public ToolSettings, public ::testing::WithParamInterface<ToolCase> { };

TEST_P(ToolNames, LoadAsTheToolTheyName)
{
    // Written straight to the key, bypassing saveToUserDefaults, so that the load alone has to
    // reduce a name such as "My Brush #3" to "Brush".
    defaults().setString(GetParam().stored, "DRAWING_TOOL");
    QVToolSettings settings;
    settings.loadFromUserDefaults();
    EXPECT_EQ(settings.drawingTool, GetParam().loaded);
}
INSTANTIATE_TEST_SUITE_P(Table, ToolNames,
    ::testing::Values(ToolCase { "Pen", "Pen" }, ToolCase { "Brush #12", "Brush" }, ToolCase { "My Brush #3", "Brush" },
        ToolCase { "Brush", "Brush" }, ToolCase { "Eraser", "Eraser" }));

TEST_F(ToolSettings, OnlyTheAlphaKeyDecidesWhetherAStoredColourCounts)
{
    // Alpha alone makes the stored colour count; the three missing components then read as 0,
    // giving (0, 0, 0, 0.5) instead of the default white.
    defaults().setFloat(0.5f, "DRAWING_COLOR1_ALPHA");
    // The reverse case: a red component without its alpha key is ignored, so the default red is
    // loaded.
    defaults().setFloat(1.0f, "DRAWING_COLOR2_RED");
    QVToolSettings settings;
    settings.loadFromUserDefaults();
    EXPECT_EQ(settings.primaryColor.rgba(), (gfx::RGBA { 0, 0, 0, 0.5 }));
    EXPECT_EQ(settings.secondaryColor.rgba(), gfx::Color::red().rgba()) << "no alpha key: the default";
}

}
