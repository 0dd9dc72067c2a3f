#pragma once

#include "editor/shared/EditorDevice.h"
#include "editor/QVDrawingViewController.h"
#include "tests/support/TestEnvironment.h"

#include "platform/base/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/HeadlessHost.h"
#include "platform/ui/RenderTracker.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ornivel;

// The screen that opens the editor, as the gallery does: it reports the
// card's size and records what the editor tells it.
class FakeOpener : public QVDrawingViewControllerDelegate {
public:
    double width { 1050 * 3 / 3.0 };
    double height { 600 };
    std::optional<gfx::Color> background;
    std::vector<std::string> messages;

    double projectWidthValue() const override { return width; }
    void setProjectWidthValue(double value) override { width = value; }
    double projectHeightValue() const override { return height; }
    void setProjectHeightValue(double value) override { height = value; }
    bool isProjectCustomSized() const override { return false; }
    void setIsProjectCustomSized(bool) override { }
    bool isProjectWhiteBackground() const override { return true; }
    void setIsProjectWhiteBackground(bool) override { }
    std::optional<gfx::Color> projectBackgroundColor() const override { return background; }
    void setProjectBackgroundColor(std::optional<gfx::Color> color) override { background = color; }
    void closeEditView() override { messages.push_back("closeEditView"); }
    void updateMockupImage() override { messages.push_back("updateMockupImage"); }
    void continueProjectCreating() override { messages.push_back("continueProjectCreating"); }
    void finishProjectCreating() override { messages.push_back("finishProjectCreating"); }
};

// Card sizes in pixels, as the wizard makes them.
struct CardSize {
    const char* name;
    double width;
    double height;
};
inline constexpr CardSize kUSCard { "US", 5950, 3400 };
inline constexpr CardSize kEUCard { "EU", 5253, 3400 };

// A device profile, a key window of the screen's size and the editor opened
// in it the way the gallery opens it; singletons reset around each test.
class EditorFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::Application::shared().resetForTesting();
        ui::Screen::main().resetForTesting();
        ui::Device::current().resetForTesting();
        ui::RenderTracker::shared().resetForTesting();
    }
    void TearDown() override
    {
        if (editor && !editor->sideState().isCacheCleared)
            editor->cleanEditView();
        editor.reset();
        host.advance(1);
        if (window)
            window->setHidden(true);
        window.reset();
        ui::Application::shared().resetForTesting();
        ui::Screen::main().resetForTesting();
    }

    void useDevice(const std::string& name)
    {
        auto profile = ui::DeviceProfile::named(name);
        ASSERT_TRUE(profile) << name;
        ui::Screen::main().useProfile(*profile);
        window = ui::Window::create(ui::Screen::main().bounds());
        root = ui::ViewController::create();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
    }

    // Opens a side as the gallery does: hand-off first, then the view.
    // `openingTime`: how long the editor is left to open before the test goes on.
    void openEditor(CardSize card, const std::string& drawingID = {}, bool interactive = true, double openingTime = 3.5, bool front = true)
    {
        opener = std::make_shared<FakeOpener>();
        opener->width = card.width;
        opener->height = card.height;
        editor = QVDrawingViewController::create();
        editor->sideState().drawingID = drawingID;
        editor->sideState().isNewProject = false;
        editor->sideState().isFrontCardProject = front;
        editor->isBackgroundProjSetup = !interactive;
        editor->delegate = opener;
        editor->becomeFirstResponder();
        auto bounds = root->view()->bounds();
        editor->view()->setFrame({ 0, 0, bounds.width(), bounds.height() });
        root->view()->addSubview(editor->view());
        host.advance(openingTime);
    }

    // A finger held on a point, then moved to another, as a row of a list is dragged.
    void holdAndDrag(gfx::Point from, gfx::Point to)
    {
        host.touchDown(1, from);
        host.advance(0.8);
        host.touchMove(1, from);
        for (int step = 1; step <= 12; ++step) {
            host.advance(0.03);
            host.touchMove(1, { from.x + (to.x - from.x) * step / 12, from.y + (to.y - from.y) * step / 12 });
        }
        host.touchUp(1, to);
    }

    void saveScreen(const std::string& name) { host.writeScreen(testsupport::artifactPath(name)); }

    ui::HeadlessHost host;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::ViewController> root;
    std::shared_ptr<FakeOpener> opener;
    std::shared_ptr<QVDrawingViewController> editor;
};
