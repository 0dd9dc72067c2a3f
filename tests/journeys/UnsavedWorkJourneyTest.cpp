// A saved card is opened, edited and the app is closed without saving, the
// way closing the window or SIGTERM ends it: the next start takes up the
// autosave copy, the card opens with the edits, and neither side loses what
// was saved before.
#include "JourneyApp.h"
#include "editor/EditorPaintTools.h"
#include "editor/EditorPanels.h"
#include "JourneyProjects.h"

#include "components/SwatchColorPicker.h"
#include "editor/layers/QVLayersSettingsVC.h"
#include "editor/layers/QVLayersViewController.h"
#include "editor/text/QVAttributedTextView.h"
#include "editor/text/QVStickerLabelView.h"
#include "storage/QVDrawingLayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/ImageView.h"
#include "tests/support/TestEnvironment.h"
#include "platform/base/UserDefaults.h"

#include <gtest/gtest.h>

using namespace ornivel;

namespace fs = std::filesystem;

namespace {

// Drives one app over a headless host. A test quits the app and launches it again on the same home
// to play the next start, so the home must not be cleared in between.
class UnsavedWorkJourney : public ::testing::Test {
protected:
    void SetUp() override
    {
        JourneyApp::clearHome();
    }
    void press(const std::shared_ptr<ui::View>& view, double settle = 0.8) { app.tap(view, settle); }
    // Holds a finger still at the view's centre for 0.8 seconds of the host's time. The pause
    // between down and up is what sets it apart from a tap.
    void longPress(const std::shared_ptr<ui::View>& view)
    {
        auto point = view->convertPoint(view->bounds().center(), nullptr);
        host.touchDown(1, point);
        host.advance(0.8);
        host.touchUp(1, point);
        host.advance(1);
    }

    // The host must stay declared before the app: members are built in this order, the app takes
    // the host when it is built, and it is destroyed first.
    ui::HeadlessHost host;
    JourneyApp app { host };
};

TEST_F(UnsavedWorkJourney, ClosingWithoutSavingGivesTheWorkBackAtTheNextStart)
{
    auto project = journeyprojects::copyFixture("card");
    auto savedFront = describeSide(project / "Front");
    auto savedBack = describeSide(project / "Back");
    // With an empty description the later comparisons could pass without proving anything.
    ASSERT_GE(savedFront.size(), 3u);

    app.launch();
    auto editor = app.openFromGallery("card", true);
    ASSERT_TRUE(editor);
    // One description comes from the files and the other from the open editor. Their being equal
    // here is what lets the test compare files with editors further down.
    EXPECT_EQ(describeEditor(*editor), savedFront) << "the card opened as it was saved";

    // A new text, typed.
    ASSERT_TRUE(app.addTypedLabel("Kept after closing"));
    // A stroke with the pen.
    longPress(editor->paintTools().eraserButton());
    auto card = editor->panels().layerContainerViewMain();
    ASSERT_TRUE(card);
    auto bounds = card->bounds();
    // The stroke runs from 20% to 80% of the card's width at 70% of its height. The host takes
    // screen points, hence the conversion from the card's own coordinates.
    host.drag(card->convertPoint({ bounds.width() * 0.2, bounds.height() * 0.7 }, nullptr),
        card->convertPoint({ bounds.width() * 0.8, bounds.height() * 0.7 }, nullptr), 16, 0.3);
    host.advance(6);
    // Taken after the wait, as this is the state the reopened card must equal in full.
    auto edited = describeEditor(*editor);
    ASSERT_EQ(edited.size(), savedFront.size() + 2) << "a text layer and a painted layer were added";
    host.writeScreen(testsupport::artifactPath("journey-unsaved-edited.png"));

    // Quits with no save before it. The side's own files must stay as they were, and the edits
    // must be found in the backup folder instead.
    app.quit();
    EXPECT_EQ(describeSide(project / "Front"), savedFront) << "closing saved nothing over the side";
    EXPECT_TRUE(fs::exists(JourneyApp::drawingsFolder() / "backup" / "layers.txt")) << "no autosave copy was written";

    app.launch();
    // The backup folder sits among the projects' folders, so the list must hold the card alone.
    // The folder existed before this launch and must be gone after it, which shows that the start
    // took it up.
    EXPECT_EQ(app.listedProjects(), std::vector<std::string> { "card" });
    EXPECT_FALSE(fs::exists(JourneyApp::drawingsFolder() / "backup"));
    EXPECT_EQ(describeSide(project / "Back"), savedBack) << "the other side is untouched";
    auto reopened = app.openFromGallery("card", true);
    ASSERT_TRUE(reopened);
    auto restored = describeEditor(*reopened);
    EXPECT_EQ(restored, edited);
    // What was saved before is all still there.
    for (auto& layer : savedFront)
        EXPECT_NE(std::find(restored.begin(), restored.end(), layer), restored.end()) << layer;
    host.writeScreen(testsupport::artifactPath("journey-unsaved-restored.png"));
    journeyprojects::keepProject(project, "journey-unsaved-project");
    app.quit();
}

// One edit of each kind that no confirmed step follows, then the window is
// closed: the next start gives the edit back.
enum class EditKind { TypedText, Colour, UnconfirmedMove, Opacity };

// The names end up in test names and in screenshot file names, so they hold letters only. The "?"
// is reached only by a value outside the enum.
std::string nameOf(EditKind kind)
{
    switch (kind) {
    case EditKind::TypedText:
        return "TypedText";
    case EditKind::Colour:
        return "Colour";
    case EditKind::UnconfirmedMove:
        return "UnconfirmedMove";
    case EditKind::Opacity:
        return "Opacity";
    }
    return "?";
}

// The base is a plain fixture used with TEST_F, so the parameter comes in through
// WithParamInterface, which is how GoogleTest adds one to such a class.
class UnsavedEditJourney : public UnsavedWorkJourney, public ::testing::WithParamInterface<EditKind> {
protected:
    // A tap on a swatch of the strip, scrolled into view: its colour.
    gfx::Color tapSwatch(QVDrawingViewController& editor, int index)
    {
        auto strip = editor.paintTools().colorMenus().mainColorPickerView();
        EXPECT_TRUE(strip && !strip->isHidden()) << "the swatch strip is not shown";
        auto& collection = *strip->collectionView();
        // A swatch outside the visible strip could not be tapped, so it is scrolled to the middle
        // first, without animation. Its position is asked for only after that.
        collection.scrollToItem({ 0, index }, ui::CollectionViewScrollPosition::CenteredHorizontally, false);
        host.advance(0.3);
        auto attributes = collection.layoutAttributesForItem({ 0, index });
        // ASSERT macros need a function that returns void, and this one returns a colour. A
        // missing swatch is therefore recorded as a failure and the tap falls back to the zero
        // point, so the empty optional is not read.
        EXPECT_TRUE(attributes.has_value());
        host.tap(collection.convertPoint(attributes ? attributes->center() : gfx::Point {}, nullptr));
        host.advance(0.5);
        return strip->colors()[size_t(index)];
    }
    // The layer list open, its row `row` tapped twice (chosen, then its
    // settings), and the opacity slider's thumb dragged to two fifths.
    void fadeLayer(QVDrawingViewController& editor, int row)
    {
        auto list = editor.panels().layersViewController();
        // The button toggles the list, so it is pressed only when the list is absent, hidden or
        // out of the window; pressing it with the list open would close it. The controller is
        // fetched again afterwards because there may have been none before.
        if (!list || list->view()->isHidden() || !list->view()->window())
            press(editor.panels().toggleLayersButton());
        list = editor.panels().layersViewController();
        ASSERT_TRUE(list && !list->view()->isHidden());
        // The row comes first in this index path and the item is 0, the reverse of the swatch
        // strip, where the first number is 0 and the second one varies.
        auto attributes = list->collectionView->layoutAttributesForItem({ row, 0 });
        ASSERT_TRUE(attributes.has_value());
        auto rowCentre = list->collectionView->convertPoint(attributes->center(), nullptr);
        host.tap(rowCentre);
        host.advance(1.5);
        host.tap(rowCentre);
        host.advance(1.5);
        auto popUp = editor.panels().settingsPopUp();
        ASSERT_TRUE(popUp && !popUp->view()->isHidden()) << "the layer's settings did not open";
        auto& slider = *popUp->sliderOpacity;
        auto thumb = slider.convertPoint(slider.thumbRect().center(), nullptr);
        auto track = slider.trackRect();
        // For a track that starts at 10 and is 200 wide, the target is 10 + 0.4 * 200 = 90. The
        // drag keeps the thumb's own height, so the finger moves only sideways.
        auto to = slider.convertPoint({ track.minX() + 0.4 * track.width(), track.midY() }, nullptr);
        host.drag(thumb, { to.x, thumb.y }, 10, 0.4);
        host.advance(1);
    }
    // The quick transform's tab, then a drag over the card: the active
    // layer moves, and neither OK nor cancel follows.
    void moveWithoutConfirming(QVDrawingViewController& editor)
    {
        press(editor.panels().transformLayerButton(), 1);
        auto card = editor.panels().layerContainerViewMain();
        ASSERT_TRUE(card);
        auto bounds = card->bounds();
        // Moves 40 points right and 24 down from the centre, a fixed distance whatever the card's
        // size.
        host.drag(card->convertPoint({ bounds.width() * 0.5, bounds.height() * 0.5 }, nullptr),
            card->convertPoint({ bounds.width() * 0.5 + 40, bounds.height() * 0.5 + 24 }, nullptr), 12, 0.4);
        host.advance(1);
    }
    // Looks at the live labels' text views, so the colour is checked directly and does not depend
    // on what a description holds.
    static bool hasLabelColoured(QVDrawingViewController& editor, const gfx::Color& colour)
    {
        auto& labels = editor.layerStack().labels;
        return std::any_of(labels.begin(), labels.end(), [&](auto& label) { return label->labelTextView->foregroundColor() == colour; });
    }
};

TEST_P(UnsavedEditJourney, AnEditLeftWithoutAConfirmedStepComesBackAfterClosing)
{
    auto project = journeyprojects::copyFixture("card");
    auto savedFront = describeSide(project / "Front");
    app.launch();
    auto editor = app.openFromGallery("card", true);
    ASSERT_TRUE(editor);

    // Set only for the Colour case; an empty value skips the colour check at the end.
    std::optional<gfx::Color> colour;
    switch (GetParam()) {
    case EditKind::TypedText:
        ASSERT_TRUE(app.addTypedLabel("Typed, then Done"));
        break;
    case EditKind::Colour: {
        auto label = app.addTypedLabel("Coloured");
        ASSERT_TRUE(label);
        // No tap on the label comes between typing and the swatch: the new label has to be the one
        // the strip colours, which the next line confirms.
        colour = tapSwatch(*editor, 40);
        ASSERT_EQ(label->labelTextView->foregroundColor(), *colour) << "the swatch did not colour the label";
        break;
    }
    case EditKind::UnconfirmedMove:
        moveWithoutConfirming(*editor);
        break;
    case EditKind::Opacity:
        fadeLayer(*editor, 1);
        break;
    }
    // An ASSERT that fails inside a helper leaves only that helper. Without this check the test
    // would go on with an edit that was never made.
    if (HasFatalFailure())
        return;
    auto edited = describeEditor(*editor);
    // Had the gesture done nothing, the last comparison would only show that an unedited card
    // opens unedited.
    ASSERT_NE(edited, savedFront) << "the edit changed nothing on the card";
    host.writeScreen(testsupport::artifactPath("journey-unsaved-" + nameOf(GetParam()) + "-edited.png"));

    app.quit();
    EXPECT_EQ(describeSide(project / "Front"), savedFront) << "closing saved nothing over the side";
    EXPECT_TRUE(fs::exists(JourneyApp::drawingsFolder() / "backup" / "layers.txt")) << "closing wrote no autosave copy";

    app.launch();
    auto reopened = app.openFromGallery("card", true);
    ASSERT_TRUE(reopened);
    // Compares two open editors, before closing and after the next start, so the whole card has to
    // match and not just the edited layer.
    EXPECT_EQ(describeEditor(*reopened), edited) << "the edit did not come back";
    if (colour) {
        EXPECT_TRUE(hasLabelColoured(*reopened, *colour)) << "the label's colour did not come back";
    }
    app.quit();
}

// A program killed (no close, no save) a few seconds after the first edit
// to a saved card: the autosave copy on disk already holds the edit.
class FirstEditOnDisk : public UnsavedEditJourney { };

// The app is never quit in this test, so closing cannot be what wrote the copy.
TEST_P(FirstEditOnDisk, TheFirstEditIsInTheAutosaveCopyWithinSeconds)
{
    journeyprojects::copyFixture("card");
    app.launch();
    auto editor = app.openFromGallery("card", true);
    ASSERT_TRUE(editor);
    // A copy already there would make the later check for its existence worthless.
    ASSERT_FALSE(fs::exists(JourneyApp::drawingsFolder() / "backup" / "layers.txt")) << "a copy before any edit";
    // Only these two kinds are told apart: a value other than Opacity makes the move, so a new
    // kind in the list below needs its own branch here.
    GetParam() == EditKind::Opacity ? fadeLayer(*editor, 1) : moveWithoutConfirming(*editor);
    if (HasFatalFailure())
        return;
    // Described before the wait, so the copy is held against the card as the gesture left it.
    auto edited = describeEditor(*editor);
    // The helpers already run one second past the drag, so the copy gets about three and a half
    // seconds in all, plus whatever work is still pending.
    host.advance(2.5);
    host.runUntilIdle();
    // What a kill at this moment leaves on disk, before any close or save.
    ASSERT_TRUE(fs::exists(JourneyApp::drawingsFolder() / "backup" / "layers.txt")) << "the edit lives only in memory";
    // The backup folder can be described like a side's folder, so it is compared with the editor
    // directly.
    EXPECT_EQ(describeSide(JourneyApp::drawingsFolder() / "backup"), edited) << "the copy does not hold the edit";
}

// Both kinds are a single drag with no confirming step after it. FirstEditOnDisk is a class of its
// own so that it can run with these two values while UnsavedEditJourney takes all four.
INSTANTIATE_TEST_SUITE_P(OneGesture, FirstEditOnDisk, ::testing::Values(EditKind::UnconfirmedMove, EditKind::Opacity),
    [](const ::testing::TestParamInfo<EditKind>& info) { return nameOf(info.param); });

INSTANTIATE_TEST_SUITE_P(EveryKind, UnsavedEditJourney,
    ::testing::Values(EditKind::TypedText, EditKind::Colour, EditKind::UnconfirmedMove, EditKind::Opacity),
    [](const ::testing::TestParamInfo<EditKind>& info) { return nameOf(info.param); });

}
