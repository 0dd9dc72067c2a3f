// Tests that the real window shows the gallery.
#include "GalleryFixture.h"

#include "platform/base/RunLoop.h"
#include "platform/gfx/Image.h"
#include "platform/ui/SdlHost.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/VirtualDisplay.h"

#include <cstdlib>
#include <string>

namespace {

class GalleryOnScreen : public GalleryFixture {
protected:
    void TearDown() override
    {
        unsetenv("SDL_VIDEODRIVER");
        GalleryFixture::TearDown();
    }
};

}

TEST_F(GalleryOnScreen, TheRealWindowShowsTheGallery)
{
    testsupport::VirtualDisplay display;
    if (display.name().empty())
        GTEST_SKIP() << "Xvfb could not be started";
    setenv("DISPLAY", display.name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);

    makeProject("older", 20, "#FFFFFF");
    makeProject("newest", 5, "#FFFFFF");
    launch();

    auto shot = testsupport::artifactPath("gallery-sdl-window.png");
    std::filesystem::remove(shot);
    ui::SdlHost::Options options;
    options.screenshot = shot;
    options.quitAfterScreenshot = true;
    auto sdl = ui::SdlHost::create(options);
    ASSERT_TRUE(sdl);
    // A stop far in the future keeps a broken host from hanging the test.
    base::RunLoop::main().perform(this, "stopWaiting", 30, [] { base::RunLoop::main().stop(); });
    sdl->run();
    base::RunLoop::main().cancelPerform(this, "stopWaiting");
    sdl.reset();

    auto image = gfx::Image::fromFile(shot);
    ASSERT_FALSE(image.isNull()) << "no frame was written";
    // The gallery's own colour fills the window's corners and the middle card's
    // white border runs through the carousel.
    int width = image.pixelWidth();
    int height = image.pixelHeight();
    EXPECT_GT(width, 100);
    auto at = [&](int x, int y) { return image.pixelARGB(x, y) & 0xFFFFFF; };
    // The window keeps the device's aspect: the gallery fills its middle column.
    EXPECT_EQ(at(width / 2, 2), 0x40506Du);
    int white = 0;
    int y = int(height * gallery()->carouselView->frame().midY() / ui::Screen::main().bounds().height());
    for (int x = 0; x < width; ++x)
        white += at(x, y) == 0xFFFFFF;
    EXPECT_GE(white, 2) << "no card border across the carousel";
}
