// A saved card is opened, edited and the app is closed without saving, the
// way closing the window or SIGTERM ends it: the next start takes up the
// autosave copy, the card opens with the edits, and neither side loses what
// was saved before.
#include "JourneyApp.h"
#include "editor/paint/EditorPaintTools.h"
#include "editor/EditorPanels.h"
#include "JourneyProjects.h"

#include "editor/text/QVAttributedTextView.h"
#include "editor/text/QVStickerLabelView.h"
#include "storage/QVDrawingLayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "tests/support/TestEnvironment.h"
#include "platform/base/UserDefaults.h"

#include <gtest/gtest.h>

using namespace ornivel;

namespace fs = std::filesystem;

namespace {

class UnsavedWorkJourney : public ::testing::Test {
protected:
    void SetUp() override
    {
        JourneyApp::clearHome();
    }
    void press(const std::shared_ptr<ui::View>& view, double settle = 0.8) { app.tap(view, settle); }
    void longPress(const std::shared_ptr<ui::View>& view)
    {
        auto point = view->convertPoint(view->bounds().center(), nullptr);
        host.touchDown(1, point);
        host.advance(0.8);
        host.touchUp(1, point);
        host.advance(1);
    }

    ui::HeadlessHost host;
    JourneyApp app { host };
};

TEST_F(UnsavedWorkJourney, ClosingWithoutSavingGivesTheWorkBackAtTheNextStart)
{
    auto project = journeyprojects::copyFixture("card");
    auto savedFront = describeSide(project / "Front");
    auto savedBack = describeSide(project / "Back");
    ASSERT_GE(savedFront.size(), 3u);

    app.launch();
    auto editor = app.openFromGallery("card", true);
    ASSERT_TRUE(editor);
    EXPECT_EQ(describeEditor(*editor), savedFront) << "the card opened as it was saved";

    // A new text, typed.
    press(editor->panels().textToolButton());
    press(editor->panels().textButtonAdd());
    auto label = editor->layerStack().currentlyEditingLabel;
    ASSERT_TRUE(label);
    host.tap(label->convertPoint(label->bounds().center(), nullptr));
    host.advance(0.3);
    host.typeText("Kept after closing");
    label->labelTextView->resignFirstResponder();
    host.advance(0.5);
    // A stroke with the pen.
    longPress(editor->paintTools().eraserButton());
    auto card = editor->panels().layerContainerViewMain();
    ASSERT_TRUE(card);
    auto bounds = card->bounds();
    host.drag(card->convertPoint({ bounds.width() * 0.2, bounds.height() * 0.7 }, nullptr),
        card->convertPoint({ bounds.width() * 0.8, bounds.height() * 0.7 }, nullptr), 16, 0.3);
    host.advance(6);
    auto edited = describeEditor(*editor);
    ASSERT_EQ(edited.size(), savedFront.size() + 2) << "a text layer and a painted layer were added";
    host.writeScreen(testsupport::artifactPath("journey-unsaved-edited.png"));

    app.quit();
    EXPECT_EQ(describeSide(project / "Front"), savedFront) << "closing saved nothing over the side";
    EXPECT_TRUE(fs::exists(JourneyApp::drawingsFolder() / "backup" / "layers.txt")) << "no autosave copy was written";

    app.launch();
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

}
