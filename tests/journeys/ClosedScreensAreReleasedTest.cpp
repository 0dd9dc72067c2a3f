// Screens that close leave memory: an editor the user leaves goes while the
// app runs on, and quitting with an editor open takes the gallery, the
// editor and the window with it. A reference cycle among them (a strong
// back-pointer, a call-back holding its own screen) keeps them alive.
#include "JourneyApp.h"
#include "JourneyProjects.h"

#include "editor/EditorPanels.h"
#include "editor/EditorPaintTools.h"
#include "painting/model/PXPainting.h"
#include "painting/model/PXPaintingFragment.h"
#include "painting/render/PXCanvas.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class ClosedScreens : public ::testing::Test {
protected:
    void SetUp() override { JourneyApp::clearHome(); }
    ui::HeadlessHost host;
    JourneyApp app { host };
};

size_t filesIn(const std::filesystem::path& folder)
{
    std::error_code error;
    size_t count = 0;
    for (auto it = std::filesystem::directory_iterator(folder, error); !error && it != std::filesystem::directory_iterator();
         it.increment(error))
        ++count;
    return count;
}

TEST_F(ClosedScreens, AnEditorTheUserLeavesIsReleased)
{
    journeyprojects::copyFixture("card");
    app.launch("iphone-x", 15);
    std::weak_ptr<QVDrawingViewController> editor = app.openFromGallery("card", true);
    ASSERT_FALSE(editor.expired());
    app.saveAndLeaveEditor();
    host.advance(5);
    EXPECT_TRUE(editor.expired()) << "the closed editor is still held";
    app.quit();
}

// The window losing focus has the app delegate look the open editor up to
// write its autosave copy; that look-up must not keep it once it closes.
TEST_F(ClosedScreens, AnEditorLeftAfterTheWindowLostFocusIsReleased)
{
    journeyprojects::copyFixture("card");
    app.launch("iphone-x", 15);
    std::weak_ptr<QVDrawingViewController> editor = app.openFromGallery("card", true);
    ASSERT_FALSE(editor.expired());
    auto& application = ui::Application::shared();
    application.resignActive();
    application.becomeActive();
    host.advance(1);
    app.saveAndLeaveEditor();
    host.advance(5);
    EXPECT_TRUE(editor.expired()) << "the closed editor is still held";
    app.quit();
}

TEST_F(ClosedScreens, QuittingWithAnEditorOpenReleasesTheGalleryAndTheWindow)
{
    journeyprojects::copyFixture("card");
    app.launch("iphone-x", 15);
    ASSERT_TRUE(app.openFromGallery("card", true));
    std::weak_ptr<QVDrawingsViewController> home = app.home();
    std::weak_ptr<ui::Window> window = app.window();
    app.quit();
    host.advance(5);
    EXPECT_TRUE(home.expired()) << "the gallery outlived the app";
    EXPECT_TRUE(window.expired()) << "the window outlived the app";
}

// The window losing focus and the end of the program both have the app
// delegate look the open editor up, so an editor that held its app delegate
// strongly made a cycle with it.
TEST_F(ClosedScreens, QuittingWithAnEditorOpenReleasesTheEditor)
{
    journeyprojects::copyFixture("card");
    app.launch("iphone-x", 15);
    std::weak_ptr<QVDrawingViewController> editor = app.openFromGallery("card", true);
    ASSERT_FALSE(editor.expired());
    app.quit();
    host.advance(5);
    EXPECT_TRUE(editor.expired()) << "the editor outlived the app";
}

// Painting keeps undo pieces of the strokes in files; the side's painting
// and its pieces go with the editor the user leaves.
TEST_F(ClosedScreens, ThePaintingOfAClosedEditorGoesWithItsUndoFiles)
{
    journeyprojects::copyFixture("card");
    app.launch("iphone-x", 15);
    auto editor = app.openFromGallery("card", true);
    ASSERT_TRUE(editor);
    host.advance(2);
    auto canvas = editor->paintTools().canvas();
    ASSERT_TRUE(canvas && canvas->painting()) << "the side's painting was never made";
    std::weak_ptr<px::PXPainting> painting = canvas->painting();
    canvas.reset();

    // The pen (a long press on the eraser button), then a stroke over the card.
    auto pen = editor->paintTools().eraserButton();
    auto point = pen->convertPoint(pen->bounds().center(), nullptr);
    host.touchDown(1, point);
    host.advance(0.8);
    host.touchUp(1, point);
    host.advance(1);
    auto card = editor->panels().layerContainerViewMain();
    ASSERT_TRUE(card);
    auto bounds = card->bounds();
    host.drag(card->convertPoint({ bounds.width() * 0.2, bounds.height() * 0.6 }, nullptr),
        card->convertPoint({ bounds.width() * 0.8, bounds.height() * 0.6 }, nullptr), 16, 0.3);
    host.advance(6);
    px::PXPaintingFragment::waitForPendingWrites();
    auto fragments = px::PXPaintingFragment::temporaryFolder();
    ASSERT_FALSE(fragments.empty());
    ASSERT_GT(filesIn(fragments), 0u) << "the stroke kept no undo pieces";
    ASSERT_TRUE(editor->sideState().didUserMakeChanges) << "the stroke did not reach the card";

    editor.reset();
    app.saveAndLeaveEditor();
    host.advance(5);
    px::PXPaintingFragment::waitForPendingWrites();
    EXPECT_TRUE(painting.expired()) << "the closed editor's painting is still held";
    EXPECT_EQ(filesIn(fragments), 0u) << "the closed editor's undo pieces stay on disk";
    app.quit();
}

}
