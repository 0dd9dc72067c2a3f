/*
 * Clears process-wide UI state and then builds a visible window for the test to use. Teardown
 * hides and releases that window before it clears the application and screen again. A derived
 * fixture must call this SetUp before its own work, because the window is null until then.
 */
#pragma once

#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/HeadlessHost.h"
#include "platform/ui/RenderTracker.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

// A shown key window and the UI singletons reset around each test.
class TextFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::Application::shared().resetForTesting();
        ui::Screen::main().resetForTesting();
        ui::Device::current().resetForTesting();
        ui::RenderTracker::shared().resetForTesting();
        window = ui::Window::create(gfx::Rect(0, 0, 414, 896));
        window->makeKeyAndVisible();
    }
    void TearDown() override
    {
        window->setHidden(true);
        window.reset();
        ui::Application::shared().resetForTesting();
        ui::Screen::main().resetForTesting();
    }

    ui::HeadlessHost host;
    std::shared_ptr<ui::Window> window;
};
