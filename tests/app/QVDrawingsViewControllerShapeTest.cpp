// Tests that the home screen answers the collection, scroll, mail and web call-backs.
#include "app/QVDrawingsViewController.h"
#include "wizard/NewCardWizard.h"
#include "tests/app/GalleryFixture.h"

#include "platform/sys/MailComposeViewController.h"

#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <type_traits>

using namespace ornivel;

// The home screen is shared by the gallery, the wizard and the template
// previews; the platform hands it the call-backs of each role.
class QVDrawingsViewControllerShape : public GalleryFixture { };

TEST_F(QVDrawingsViewControllerShape, AnswersTheCollectionScrollMailAndWebCallBacks)
{
    static_assert(std::is_base_of_v<ui::ViewController, QVDrawingsViewController>);
    launch();
    host.advance(5); // the intro
    auto home = gallery();
    ASSERT_TRUE(home);
    auto isHome = [&](const auto& listener) { return std::dynamic_pointer_cast<QVDrawingsViewController>(listener) == home; };

    // The carousel and the template picker ask it for their cells and tell it of taps.
    ASSERT_TRUE(home->carouselView);
    EXPECT_TRUE(isHome(home->carouselView->dataSource()));
    EXPECT_TRUE(isHome(home->carouselView->collectionDelegate()));
    auto picker = home->wizard().templatePicker.logoCollectionPicker.lock();
    ASSERT_TRUE(picker);
    EXPECT_TRUE(isHome(picker->dataSource()));
    // The mockup's scroll view tells it of zooming and scrolling.
    ASSERT_TRUE(home->wizard().mockup.mockupScrollView);
    EXPECT_TRUE(isHome(home->wizard().mockup.mockupScrollView->delegate()));
    // The card form's fields ask the wizard before they change.
    ASSERT_TRUE(home->wizard().form.nameTextfield);
    EXPECT_EQ(std::dynamic_pointer_cast<NewCardWizard>(home->wizard().form.nameTextfield->delegate()), home->wizard().self());
    // The gallery's web page reports its loading to it.
    ASSERT_TRUE(home->webView);
    EXPECT_TRUE(isHome(home->webView->navigationDelegate()));
    // The feedback mail's composer reports back to it (a desktop with a mail program).
    auto bin = testsupport::homeDirectory() / "shape-mail-bin";
    std::filesystem::create_directories(bin);
    std::ofstream(bin / "xdg-email") << "#!/bin/sh\nexit 0\n";
    std::filesystem::permissions(bin / "xdg-email", std::filesystem::perms::owner_all);
    std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", bin.c_str(), 1);
    home->rating().sendFeedbackMail();
    setenv("PATH", path.c_str(), 1);
    host.advance(1);
    auto shown = home->presentedViewController() ? home->presentedViewController() : window->rootViewController()->presentedViewController();
    auto composer = std::dynamic_pointer_cast<sys::MailComposeViewController>(shown);
    ASSERT_TRUE(composer);
    EXPECT_TRUE(isHome(composer->mailComposeDelegate.lock()));
}
