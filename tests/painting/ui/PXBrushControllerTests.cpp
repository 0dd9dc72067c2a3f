// Tests of the engine's brush settings screen: property rows and the generator picker.
#include "painting/render/PXActiveState.h"
#include "painting/render/PXBrush.h"
#include "painting/render/PXProperty.h"
#include "painting/render/PXStampGenerator.h"
#include "painting/ui/PXBrushController.h"
#include "platform/base/RunLoop.h"
#include "platform/ui/NavigationItem.h"
#include "UiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace px;

// Checks that the brush settings screen, its brush and the shared canonical generators stay in
// step. The fixture gives the screen a brush built on a copy of a canonical generator and puts its
// view in a window. Tests then change the brush, its generator or the picker, call settle() to run
// what is queued on the main run loop, and compare the results. The preview is redrawn in that
// turn and not at the change itself, so checks on effects belong after settle(). Other tests read
// rendered pixels and the bars' layout.
class BrushScreen : public ::testing::Test {
protected:
    // m_device is initialised here, ahead of SetUp, so the screen bounds read there are already
    // those of the chosen device.
    explicit BrushScreen(const char* device = "iphone-8")
        : m_device(device)
    {
    }
    void SetUp() override
    {
        // Work left queued by an earlier test would otherwise run inside this one's settle().
        base::RunLoop::main().resetForTesting();
        auto& canonical = PXActiveState::sharedInstance().canonicalGenerators();
        ASSERT_GT(canonical.size(), 4u);
        // The brush gets a copy, so editing its generator does not directly alter the shared
        // entry.
        brush = PXBrush::brushWithGenerator(canonical[4]->copy());
        screen = PXBrushController::create();
        screen->setBrush(brush);
        fixture = std::make_unique<pxtest::WindowFixture>(ui::Screen::main().bounds());
        fixture->window->addSubview(screen->view());
        // The view is added to the window by hand, so the appearance call is made by hand too.
        screen->viewWillAppear(false);
        settle();
    }
    void TearDown() override
    {
        fixture.reset();
        screen.reset();
        brush.reset();
    }
    void settle() { base::RunLoop::main().runUntilIdle(); }

    pxtest::DeviceScope m_device;
    std::shared_ptr<PXBrush> brush;
    std::shared_ptr<PXBrushController> screen;
    std::unique_ptr<pxtest::WindowFixture> fixture;
};

TEST_F(BrushScreen, ShowsOneSectionPerPropertyGroupAndOneRowPerProperty)
{
    auto& table = *screen->propertyTable();
    ASSERT_EQ(table.numberOfSections(), int(brush->numberOfPropertyGroups()));
    for (int section = 0; section < table.numberOfSections(); ++section)
        EXPECT_EQ(table.numberOfRows(section), int(brush->propertiesForGroupAtIndex(size_t(section))->size())) << section;
    EXPECT_EQ(table.rowHeight(), 64);
    EXPECT_EQ(screen->title(), "Brush");
}

TEST_F(BrushScreen, PickerStartsOnTheBrushGeneratorsEntryWithoutReplacingIt)
{
    auto generator = brush->generator();
    // The entry is looked up by kind name, since the brush holds a copy and not the canonical
    // object itself.
    size_t expected = PXActiveState::sharedInstance().indexForGeneratorClass(generator->kindName());
    EXPECT_EQ(screen->picker()->selectedIndex(), expected);
    // This compares pointers: selecting the starting entry must not swap in a new copy.
    EXPECT_EQ(brush->generator(), generator);
}

TEST_F(BrushScreen, ChoosingAnItemGivesTheBrushACopyOfThatCanonicalGenerator)
{
    auto& canonical = PXActiveState::sharedInstance().canonicalGenerators();
    // The target must differ from the current choice: 2 when 1 is selected, otherwise 1.
    size_t target = screen->picker()->selectedIndex() == 1 ? 2 : 1;
    screen->picker()->chooseItemAtIndex(target);
    settle();
    ASSERT_NE(brush->generator(), canonical[target]);
    EXPECT_EQ(brush->generator()->kindName(), canonical[target]->kindName());
}

TEST_F(BrushScreen, TenPropertyChangesInOneTurnRenderThePreviewOnce)
{
    int before = screen->previewRenderCount();
    auto properties = brush->allProperties();
    // The index wraps, so with fewer than ten properties some change more than once. A value of
    // 0.5 becomes 0.46; only a value of 0.1 would stay as it is.
    for (int i = 0; i < 10; ++i)
        properties[size_t(i) % properties.size()]->setValue(properties[size_t(i) % properties.size()]->value() * 0.9f + 0.01f);
    EXPECT_EQ(screen->previewRenderCount(), before);
    settle();
    EXPECT_EQ(screen->previewRenderCount(), before + 1);
}

TEST_F(BrushScreen, RandomizeIsOfferedOnlyForGeneratorsThatCanRandomize)
{
    auto& canonical = PXActiveState::sharedInstance().canonicalGenerators();
    auto fixed = std::find_if(canonical.begin(), canonical.end(), [](auto& g) { return !g->canRandomize(); });
    auto random = std::find_if(canonical.begin(), canonical.end(), [](auto& g) { return g->canRandomize(); });
    ASSERT_NE(random, canonical.end());
    auto refresh = screen->navigationItem().rightBarButtonItems().front();
    brush->setGenerator((*random)->copy());
    settle();
    EXPECT_TRUE(screen->randomizeItem()->enabled());
    EXPECT_TRUE(refresh->isEnabled());
    // GTEST_SKIP returns from the test, so end() is not dereferenced below.
    if (fixed == canonical.end())
        GTEST_SKIP() << "every generator can randomise";
    brush->setGenerator((*fixed)->copy());
    settle();
    EXPECT_FALSE(screen->randomizeItem()->enabled());
    EXPECT_FALSE(refresh->isEnabled());
}

TEST_F(BrushScreen, AGeneratorChangeMakesTheCanonicalEntryACopyOfIt)
{
    auto generator = brush->generator();
    generator->resetSeed();
    settle();
    size_t index = PXActiveState::sharedInstance().indexForGeneratorClass(generator->kindName());
    // Fetched after settle(), because the slot in the list may hold a new object by then.
    auto entry = PXActiveState::sharedInstance().canonicalGenerators()[index];
    EXPECT_NE(entry, generator);
    EXPECT_TRUE(entry->isEqualToObject(*generator));
}

// The back button ("‹ Brushes") and the randomize button are drawn in white:
// each stands out from what the screen shows behind it.
TEST_F(BrushScreen, TheTopBarsButtonsStandOutFromTheirBackground)
{
    ASSERT_TRUE(screen->topBar());
    auto shown = pxtest::render(*screen->view());
    auto& items = screen->topBar()->items();
    ASSERT_EQ(items.size(), 4u);
    for (size_t index : { size_t(1), size_t(3) }) {
        auto button = items[index]->activeView();
        ASSERT_TRUE(button);
        auto frame = button->convertRect(button->bounds(), screen->view().get());
        int light = 0, dark = 0;
        for (int y = int(frame.minY()); y < int(frame.maxY()); ++y)
            for (int x = int(frame.minX()); x < int(frame.maxX()); ++x) {
                auto p = pxtest::pixel(shown, x, y);
                // The smallest channel above 220 means near white, the largest below 90 near
                // black; pure red, 255/0/0, counts as neither.
                light += std::min({ p.r, p.g, p.b }) > 220;
                dark += std::max({ p.r, p.g, p.b }) < 90;
            }
        EXPECT_GT(light, 15) << "item " << index;
        EXPECT_GT(dark, 15) << "item " << index << " has no dark ground to stand on";
    }
}

TEST_F(BrushScreen, PhoneBarsHoldBackRandomizeAndDone)
{
    ASSERT_TRUE(screen->topBar());
    EXPECT_EQ(screen->topBar()->items().size(), 4u);
    EXPECT_EQ(screen->bottomBar()->items().size(), 2u);
    EXPECT_TRUE(screen->topBar()->ignoreTouches());
    // The inset is ten points less than the bar's height: a bar of 44 would give 34.
    EXPECT_EQ(screen->propertyTable()->contentInset().bottom, screen->bottomBar()->frame().size.height - 10);
}

}

namespace {

TEST_F(BrushScreen, PreviewShowsAStrokeOfTheBrush)
{
    // A hard round stamp at its defaults: the fixture's randomized bristles can
    // come out too thin and faint to count as a stroke.
    auto hard = PXBrush::brushWithGenerator(PXStampGenerator::generatorOfKind("PXRoundGeneratorHard"));
    screen->setBrush(hard);
    hard->weight()->setValue(40);
    hard->intensity()->setValue(1);
    settle();
    auto image = screen->preview()->image();
    ASSERT_TRUE(image);
    int painted = 0;
    // Every second pixel in both directions is read, so the count is of samples, about a quarter
    // of the painted pixels.
    for (int y = 0; y < image.pixelHeight(); y += 2)
        for (int x = 0; x < image.pixelWidth(); x += 2)
            if ((image.pixelARGB(x, y) >> 24) > 128)
                ++painted;
    EXPECT_GT(painted, 20);
    // The engine draws the stroke in white; on this white screen it shows as a dark shape.
    EXPECT_EQ(image.renderingMode(), gfx::Image::RenderingMode::AlwaysTemplate);
    // Rendering the view, rather than reading its image, brings in the template's tint. The alpha
    // test below keeps clear pixels with a red of 0 from counting as dark.
    auto shown = pxtest::render(*screen->preview());
    int dark = 0;
    for (int y = 0; y < shown.pixelHeight(); y += 2)
        for (int x = 0; x < shown.pixelWidth(); x += 2)
            if (pxtest::pixel(shown, x, y).a > 128 && pxtest::pixel(shown, x, y).r < 100)
                ++dark;
    EXPECT_GT(dark, 20);
}

}
