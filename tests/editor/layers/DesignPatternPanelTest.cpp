// Tests of the design-pattern strip: tile names and what a tap stores and applies.
#include "EditorHarness.h"

#include "editor/layers/QVBrushSettingsViewController.h"
#include "platform/base/UserDefaults.h"

using namespace ornivel;

namespace {

// Keeps what the panel reports to its delegate: each apply flag in order of arrival, and the
// number of close requests.
class Recorder : public QVBrushSettingsViewControllerDelegate {
public:
    void applyDesignPattern(bool apply) override { applied.push_back(apply); }
    void swipeDownMenuClose() override { ++closes; }
    std::vector<bool> applied;
    int closes { 0 };
};

// The item counts from zero while the names count from one, so item 0 belongs to "wp_1".
struct TabCase {
    const char* tab;
    int tiles;
    int item;
    const char* preview;
    const char* pattern;
};
class PatternTabs : public ::testing::TestWithParam<TabCase> {};
TEST_P(PatternTabs, NameTheirTilesFromOne)
{
    auto& c = GetParam();
    EXPECT_EQ(QVBrushSettingsViewController::tab(c.tab).tiles, c.tiles);
    EXPECT_EQ(QVBrushSettingsViewController::previewName(c.tab, c.item), c.preview);
    EXPECT_EQ(QVBrushSettingsViewController::patternName(c.tab, c.item), c.pattern);
}
// Item 182 is the last of 183 tiles and must be named 183. Tab names are case-sensitive:
// "brandWallpaper" and "BrandWallpaper" differ in one letter but have 127 and 159 tiles and
// different pictures. The QR row shows that a preview's name is not always the pattern's name with
// a prefix.
INSTANTIATE_TEST_SUITE_P(Table, PatternTabs, ::testing::Values(
    TabCase { "brandWallpaper", 127, 0, "prew-wp_1", "wp_1" },
    TabCase { "brandVector", 183, 182, "prew-vectorDesign183", "vectorDesign183" },
    TabCase { "brandQR", 2, 1, "prew-QR2", "vectorQR2" },
    TabCase { "BrandWallpaper", 159, 9, "prew-brandDesign10", "brandDesign10" }));

class DesignPatternPanel : public EditorHarness {};

TEST_F(DesignPatternPanel, ATapStoresThePatternAndAsksTheEditorToApplyIt)
{
    auto panel = QVBrushSettingsViewController::create();
    auto recorder = std::make_shared<Recorder>();
    // The tab, sizes and delegate are set before the view is first asked for, so they are in place
    // for its set-up.
    panel->tabName = "brandVector";
    panel->heightValue = 100;
    panel->widthValue = 414;
    panel->delegate = recorder;
    panel->view()->setFrame({ 0, 560, 414, 100 });
    root->addSubview(panel->view());
    settle();
    EXPECT_EQ(panel->collectionView->frame().size.height, 100);
    auto attributes = panel->collectionView->layoutAttributesForItem({ 0, 2 });
    ASSERT_TRUE(attributes.has_value());
    EXPECT_EQ(attributes->size(), (gfx::Size { 80, 80 }));
    // The tile's centre is in the collection's coordinates and the host taps in the window. Item 2
    // is the third tile, hence "vectorDesign3" below.
    host.tap(panel->collectionView->convertPoint(attributes->center(), nullptr));
    settle();
    EXPECT_EQ(base::UserDefaults::standard().stringForKey("DESIGN_PATTERN_IMAGE_NAME"), "vectorDesign3");
    EXPECT_EQ(recorder->applied, (std::vector<bool> { true }));
    panel->swipeDownMenuCloseCall();
    EXPECT_EQ(recorder->closes, 1);
}

}
