#pragma once

#include "platform/base/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/HeadlessHost.h"
#include "platform/ui/RenderTracker.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

// A shown key window on a known device, and the singletons reset around
// each test. Time is the virtual clock's (the test main installs it).
class UiFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::Application::shared().resetForTesting();
        ui::Screen::main().resetForTesting();
        ui::Device::current().resetForTesting();
        ui::RenderTracker::shared().resetForTesting();
        window = ui::Window::create(gfx::Rect(0, 0, 320, 480));
        window->makeKeyAndVisible();
    }
    void TearDown() override
    {
        window->setHidden(true);
        window.reset();
        ui::Application::shared().resetForTesting();
        ui::Screen::main().resetForTesting();
    }

    // Makes a subclass with a protected constructor, as the views under test are.
    template<typename T, typename... Args>
    static std::shared_ptr<T> make(Args&&... args)
    {
        struct Constructible : T {
            explicit Constructible(Args... a) : T(std::forward<Args>(a)...) { }
        };
        return std::make_shared<Constructible>(std::forward<Args>(args)...);
    }

    ui::HeadlessHost host;
    std::shared_ptr<ui::Window> window;
};
