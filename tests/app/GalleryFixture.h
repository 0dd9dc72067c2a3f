#pragma once

#include "app/AppStoryboards.h"
#include "app/QVDrawingsViewController.h"
#include "platform/base/FileManager.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/HeadlessHost.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RenderTracker.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

using namespace ornivel;

// The app's main window with the home gallery, over a drawings folder the
// test fills; time is the virtual clock's.
class GalleryFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Shows the main storyboard's first screen and lets start-up settle.
    void launch(std::shared_ptr<ui::ViewController> root = nullptr);

    std::filesystem::path drawingsFolder() const;
    // A card project whose front layer archive was last written `minutesAgo`
    // minutes ago, with a one-colour front picture; the back side when asked.
    std::filesystem::path makeProject(const std::string& name, int minutesAgo,
        std::optional<std::string> backgroundHex = std::nullopt, bool withBack = false);
    static void writeLayerList(const std::filesystem::path& side, const std::string& layerID,
        std::optional<std::string> backgroundHex, gfx::Color picture);

    std::shared_ptr<QVDrawingsViewController> gallery() const;
    // The centre, in window points, of the carousel card at `item`.
    gfx::Point carouselCardCenter(int item) const;
    // Advances the virtual clock in tenths of a second until `done` holds
    // or `seconds` have passed; whether it holds.
    bool advanceUntil(const std::function<bool()>& done, double seconds)
    {
        for (double waited = 0; waited < seconds; waited += 0.1) {
            if (done())
                return true;
            host.advance(0.1);
        }
        return done();
    }

    ui::HeadlessHost host;
    std::shared_ptr<ui::Window> window;
};
