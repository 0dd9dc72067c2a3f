// Tests of the image picker.
#include "platform/sys/ImagePickerController.h"
#include "platform/sys/UserDirectories.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/HeadlessHost.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "SysTestImages.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace sys;

namespace {

class RecordingDelegate : public ImagePickerControllerDelegate {
public:
    void imagePickerControllerDidFinishPicking(ImagePickerController& picker, const ImagePickerInfo& info) override
    {
        picked.push_back(info.image(ImagePickerInfo::originalImageKey));
        picker.dismiss(false);
    }
    void imagePickerControllerDidCancel(ImagePickerController& picker) override
    {
        ++cancels;
        picker.dismiss(false);
    }
    std::vector<gfx::Image> picked;
    int cancels { 0 };
};

class ImagePicker : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::Application::shared().resetForTesting();
        std::filesystem::remove_all(UserDirectories::pictures());
        window = ui::Window::create(ui::Screen::main().bounds());
        home = ui::ViewController::create();
        window->setRootViewController(home);
        window->makeKeyAndVisible();
        host.runUntilIdle();
    }
    void TearDown() override
    {
        window->setHidden(true);
        ui::Application::shared().resetForTesting();
    }
    std::shared_ptr<ImagePickerController> presentPicker()
    {
        auto picker = ImagePickerController::create();
        picker->delegate = delegate;
        home->present(picker, true);
        host.advance(1);
        return picker;
    }
    void tap(const std::shared_ptr<ui::Button>& button)
    {
        ASSERT_TRUE(button);
        host.tap(button->convertPoint(button->bounds().center(), nullptr));
        host.advance(1);
    }

    ui::HeadlessHost host;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::ViewController> home;
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
};

}

TEST_F(ImagePicker, ATapOnAPictureHandsItToTheDelegateNewestFirst)
{
    ASSERT_TRUE(PhotoLibrary::shared().saveImage(solidImage(30, 20, gfx::Color::red())));
    ASSERT_TRUE(PhotoLibrary::shared().saveImage(solidImage(40, 10, gfx::Color::blue())));
    std::ofstream(UserDirectories::pictures() / "broken.jpg") << "\xFF\xD8\xFF not a whole jpeg";

    auto picker = presentPicker();
    ASSERT_EQ(home->presentedViewController(), picker);
    ASSERT_EQ(picker->assets().size(), 2u);
    tap(picker->buttonForAsset(0));
    ASSERT_EQ(delegate->picked.size(), 1u);
    EXPECT_EQ(delegate->picked[0].pixelWidth(), 40);
    EXPECT_EQ(delegate->picked[0].pixelARGB(5, 5), 0xFF0000FFu);
    EXPECT_FALSE(home->presentedViewController());
}

TEST_F(ImagePicker, CancelGoesToTheDelegateOrDismissesWithoutOne)
{
    auto picker = presentPicker();
    tap(picker->cancelButton());
    EXPECT_EQ(delegate->cancels, 1);
    EXPECT_TRUE(delegate->picked.empty());
    EXPECT_FALSE(home->presentedViewController());

    auto orphan = ImagePickerController::create();
    home->present(orphan, false);
    host.advance(1);
    tap(orphan->cancelButton());
    EXPECT_FALSE(home->presentedViewController());
}

TEST_F(ImagePicker, TheCameraIsNeverAvailableAndShowsNoPictures)
{
    EXPECT_FALSE(ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType::Camera));
    EXPECT_TRUE(ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType::PhotoLibrary));
    ASSERT_TRUE(PhotoLibrary::shared().saveImage(solidImage(8, 8, gfx::Color::green())));
    auto picker = ImagePickerController::create();
    picker->setSourceType(ImagePickerSourceType::Camera);
    picker->loadViewIfNeeded();
    EXPECT_TRUE(picker->assets().empty());
    EXPECT_FALSE(picker->shouldAutorotate());
}
