// Tests of the active painting state: defaults, persistence and the brush list.
#include "painting/render/PXActiveState.h"

#include "painting/model/PXPainting.h"
#include "painting/render/PXBrush.h"
#include "painting/render/PXStampGenerator.h"
#include "platform/base/RunLoop.h"
#include "platform/base/UserDefaults.h"

#include <gtest/gtest.h>

using namespace px;

namespace {

// Runs the shared active state through simulated launches and checks its default colours and
// brushes, what is saved, edits of the brush list and the eraser preset. restart() drops the
// shared object, resets the defaults and the run loop, and builds the state again, so whatever
// survives must have come from the stored defaults. A test that needs a first launch calls
// forget() and then restart(). A reference to the state from before a restart must not be used
// afterwards.
class PXActiveStateTest : public ::testing::Test {
protected:
    void SetUp() override { restart(); }
    void TearDown() override { PXActiveState::resetSharedInstance(); }

    // A new process, as far as the state and the defaults know.
    PXActiveState& restart()
    {
        // Dropped first, so that the sharedInstance() call below has to build a new state, which
        // then reads the reset defaults.
        PXActiveState::resetSharedInstance();
        base::UserDefaults::resetStandard();
        base::RunLoop::main().resetForTesting();
        auto& state = PXActiveState::sharedInstance();
        // Lets work queued during startup finish, so tests see a settled state.
        base::RunLoop::main().runUntilIdle();
        return state;
    }

    // Has to be followed by restart(), because the running state was already built from the old
    // values.
    void forget()
    {
        auto& defaults = base::UserDefaults::standard();
        for (auto key : { "PXSwatchKey", "PXPaintColorKey", "PXDeviceIdKey", "brushes", "brush", "eraser" })
            defaults.removeObjectForKey(key);
    }
};

}

TEST_F(PXActiveStateTest, FirstLaunchStoresDefaultsAndLoadsThePresetBrushes)
{
    forget();
    auto& state = restart();
    EXPECT_TRUE(base::UserDefaults::standard().dataForKey("PXSwatchKey"));
    ASSERT_TRUE(state.swatchAtIndex(16));
    EXPECT_EQ(state.swatchAtIndex(16)->brightness(), 1);
    // Compares the colours themselves, not the pointers: the first paint colour equals swatch 1.
    EXPECT_EQ(*state.paintColor(), *state.swatchAtIndex(1));
    EXPECT_EQ(state.deviceID().size(), 22u);
    EXPECT_EQ(state.brushesCount(), 5u);
    EXPECT_EQ(state.brush(), state.brushAtIndex(0));
    EXPECT_EQ(state.brushAtIndex(0)->uuid(), "defaultRoundHard000001");
}

TEST_F(PXActiveStateTest, ColourSwatchesAndBrushesPersistAcrossARestart)
{
    forget();
    auto& state = restart();
    std::string device = state.deviceID();
    state.setPaintColor(PXColor::colorWithHue(0.5, 0.5, 0.5, 1));
    // A null colour empties the slot. The empty slot must be stored as well, or the default swatch
    // would be back after the restart.
    state.setSwatch(nullptr, 3);
    state.setSwatch(PXColor::redColor(), 20);
    state.selectBrushAtIndex(2);
    state.brush()->weight()->setValue(77);
    // Moving the last brush to the front shifts the selected one from 2 to 3. The selection
    // follows the brush, not the index, which is why 3 is expected after the restart.
    state.moveBrushAtIndex(4, 0);
    state.saveBrushes();
    std::string selected = state.brush()->uuid();

    auto& again = restart();
    EXPECT_EQ(again.deviceID(), device);
    EXPECT_EQ(*again.paintColor(), *PXColor::colorWithHue(0.5, 0.5, 0.5, 1));
    EXPECT_FALSE(again.swatchAtIndex(3));
    EXPECT_EQ(*again.swatchAtIndex(20), *PXColor::redColor());
    EXPECT_EQ(again.brush()->uuid(), selected);
    EXPECT_EQ(again.brush()->weight()->value(), 77);
    EXPECT_EQ(again.indexOfActiveBrush(), 3u);
    EXPECT_EQ(again.brushWithID(selected), again.brush());
}

TEST_F(PXActiveStateTest, StoredIndexOutsideTheListSelectsTheFirstBrush)
{
    // No list here has 100 brushes, so the stored index points past the end.
    base::UserDefaults::standard().setInteger(99, "brush");
    auto& state = restart();
    EXPECT_EQ(state.paintBrush(), state.brushAtIndex(0));
}

TEST_F(PXActiveStateTest, AddingAndDeletingBrushes)
{
    forget();
    auto& state = restart();
    state.selectBrushAtIndex(3);
    auto added = state.brushAtIndex(0)->copy();
    // Inserts at the active index, here 3, and selects the new brush.
    state.addBrush(added);
    EXPECT_EQ(state.brushAtIndex(3), added);
    EXPECT_EQ(state.brush(), added);

    state.selectBrushAtIndex(state.brushesCount() - 1);
    size_t before = state.brushesCount();
    state.deleteActiveBrush();
    EXPECT_EQ(state.brushesCount(), before - 1);
    // Deleting the last brush moves the selection to the new last one: of six brushes, index 5
    // goes and index 4 is active.
    EXPECT_EQ(state.indexOfActiveBrush(), before - 2);
    while (state.canDeleteBrush())
        state.deleteActiveBrush();
    // Has no effect once a single brush is left, so the list is never emptied.
    state.deleteActiveBrush();
    EXPECT_EQ(state.brushesCount(), 1u);
}

TEST_F(PXActiveStateTest, EraserPenLoadsTheEraserPresetWithoutSaving)
{
    forget();
    auto& state = restart();
    state.setEraserTool();
    EXPECT_TRUE(state.eraseMode());
    // Replaces the brush list with the single eraser preset, which then serves for both painting
    // and erasing.
    state.setUpPen1();
    ASSERT_EQ(state.brushesCount(), 1u);
    EXPECT_EQ(state.brush()->uuid(), "defaultEraser000000001");
    EXPECT_EQ(state.paintBrush(), state.eraseBrush());
    state.saveBrushes();
    // forget() removed the key, and saving while the preset is loaded must not write it.
    EXPECT_FALSE(base::UserDefaults::standard().dataForKey("brushes"));
}

TEST_F(PXActiveStateTest, ThePresetIsNeverSavedOverTheUsersListAfterItsModeIsSwitchedOff)
{
    forget();
    auto& state = restart();
    state.selectBrushAtIndex(1);
    state.saveBrushes();
    // Kept to compare the stored bytes with later.
    auto users = base::UserDefaults::standard().dataForKey("brushes");
    ASSERT_TRUE(users);
    state.setEraserTool();
    state.setUpPen1();
    // Leaving the mode and the tool does not reload the list, so the preset is still in place.
    // Whether to save must depend on what the list holds, not on the current mode.
    state.setPen1Mode(false);
    state.resetActiveTool();
    EXPECT_TRUE(state.brushesArePreset());
    state.saveBrushes();
    EXPECT_EQ(base::UserDefaults::standard().dataForKey("brushes"), users);

    // Outside the modes the user's list comes back, and is saved again.
    state.configureBrushes();
    EXPECT_FALSE(state.brushesArePreset());
    EXPECT_EQ(state.brushesCount(), 5u);
    EXPECT_EQ(state.brushAtIndex(0)->uuid(), "defaultRoundHard000001");
    state.saveBrushes();
    // Equal bytes also mean that loading the list and saving it again changes nothing.
    EXPECT_EQ(base::UserDefaults::standard().dataForKey("brushes"), users);
}

TEST_F(PXActiveStateTest, CanonicalGeneratorsFollowTheStampClasses)
{
    auto& state = restart();
    auto& generators = state.canonicalGenerators();
    ASSERT_EQ(generators.size(), 21u);
    // Generators and class names are parallel lists, so an index into one is valid for the other.
    for (size_t i = 0; i < generators.size(); ++i)
        EXPECT_EQ(generators[i]->kindName(), PXActiveState::stampClasses()[i]);
    EXPECT_EQ(state.indexForGeneratorClass("PXRectGenerator"), 20u);
    EXPECT_EQ(state.indexForGeneratorClass("PXOldBrushGenerator"), 2u);
    // A kind that is not in the list gives PXNotFound, which callers must check before using the
    // result as an index.
    EXPECT_EQ(state.indexForGeneratorClass("PXBristleGenerator"), PXNotFound);
}

TEST_F(PXActiveStateTest, DamagedStoredBrushesFallBackToAFreshList)
{
    // Valid JSON whose type names no known brush, so parsing succeeds and decoding the brush is
    // what fails.
    std::string damaged = R"([{"type":"PXNoSuchBrush"}])";
    base::UserDefaults::standard().setObject(base::Value(base::Data(damaged.begin(), damaged.end())), "brushes");
    auto& state = restart();
    // This fallback list has 12 brushes, unlike the five presets of a first launch.
    EXPECT_EQ(state.brushesCount(), 12u);
    ASSERT_TRUE(state.brush());
}

TEST_F(PXActiveStateTest, ObserverOfTheFirstToolChangeGetsTheStateBeingStarted)
{
    // Makes the sharedInstance() call below build the state anew, with the observer already in
    // place.
    PXActiveState::resetSharedInstance();
    auto& center = base::NotificationCenter::defaultCenter();
    std::vector<const PXActiveState*> seen;
    auto id = center.addObserver(PXActiveToolDidChange, nullptr, [&](const base::Notification&) {
        // Asks for the shared state while it is still starting; this must return that same object
        // and not begin a second one.
        seen.push_back(&PXActiveState::sharedInstance());
    });
    auto& state = PXActiveState::sharedInstance();
    // Removed before the checks, as the lambda refers to the local list and must not outlive it.
    center.removeObserver(id);
    ASSERT_FALSE(seen.empty());
    for (auto* observed : seen)
        EXPECT_EQ(observed, &state);
    EXPECT_EQ(state.activeTool(), state.tools().front());
}

// A painting's history names its strokes' brushes by id; they are found once
// the painting's brushes, those of undone strokes too, are made known.
TEST_F(PXActiveStateTest, KnowsAPaintingsBrushesByIdOnceAdded)
{
    auto& state = PXActiveState::sharedInstance();
    auto used = PXBrush::brushWithGenerator(PXStampGenerator::generatorOfKind("PXStarGenerator"));
    auto undone = PXBrush::brushWithGenerator(PXStampGenerator::generatorOfKind("PXStarGenerator"));
    auto painting = PXPainting::initWithSize({ 8, 8 });
    // Brushes of visible strokes are held in a counted set, those of undone strokes in a separate
    // list, so each needs its own check.
    auto brushes = std::make_shared<PXCountedSet>();
    brushes->add(PXValue(used));
    painting->setBrushes(brushes);
    painting->setUndoneBrushes({ undone });
    // Shows that the ids are unknown at first; otherwise the checks after addBrushesOf would prove
    // nothing.
    ASSERT_NE(state.brushWithID(used->uuid()), used);
    ASSERT_NE(state.brushWithID(undone->uuid()), undone);

    state.addBrushesOf(*painting);
    EXPECT_EQ(state.brushWithID(used->uuid()), used);
    EXPECT_EQ(state.brushWithID(undone->uuid()), undone);
}
