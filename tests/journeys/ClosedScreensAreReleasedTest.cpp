// Screens that close leave memory: an editor the user leaves goes while the
// app runs on, and quitting with an editor open takes the gallery, the
// editor and the window with it. A reference cycle among them (a strong
// back-pointer, a call-back holding its own screen) keeps them alive.
#include "JourneyApp.h"
#include "JourneyProjects.h"

#include "platform/ui/Application.h"

#include <gtest/gtest.h>

namespace {

class ClosedScreens : public ::testing::Test {
protected:
    void SetUp() override { JourneyApp::clearHome(); }
    ui::HeadlessHost host;
    JourneyApp app { host };
};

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

}
