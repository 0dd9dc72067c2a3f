// Tests of colour filters and the image filter screen.
#include "platform/kit/ImageFilterViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Label.h"
#include "tests/platform/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

using namespace kit;

namespace {

// Builds a w by h picture in which each pixel is the same ARGB word. The row stride is w * 4
// bytes, as a pixel is one uint32_t. The default of 4 by 2 is just large enough for the table test
// to read pixel (1, 1).
gfx::Image solid(uint32_t argb, int w = 4, int h = 2)
{
    std::vector<uint32_t> pixels(size_t(w) * h, argb);
    return gfx::Image::fromARGB32(w, h, reinterpret_cast<const uint8_t*>(pixels.data()), size_t(w) * 4);
}

// Looks a filter up by name and throws on an unknown one, so a misspelt table entry fails its test
// instead of comparing against nothing. The result refers to an element of the list that all()
// gives, so that list has to outlive the caller's use of it.
const ImageFilter& filterNamed(const std::string& name)
{
    for (const auto& filter : ImageFilter::all())
        if (filter.name == name)
            return filter;
    throw std::runtime_error("no filter " + name);
}

// One pixel before and after a filter, both as premultiplied 0xAARRGGBB words. A colour channel
// therefore never exceeds the alpha of its pixel.
struct FilterCase {
    const char* filter;
    uint32_t in;
    uint32_t out;
};

class ImageFilterTable : public testing::TestWithParam<FilterCase> { };

TEST_P(ImageFilterTable, MapsAPixelAsItsMatrixSays)
{
    auto result = filterNamed(GetParam().filter).apply(solid(GetParam().in));
    EXPECT_EQ(result.pixelARGB(1, 1), GetParam().out) << std::hex << result.pixelARGB(1, 1);
}

// Mono turns full red into 0x4c, which is 76, or 255 times 0.299 rounded. Half-transparent red is
// 0x80 in alpha and red; inverting the full red beneath the alpha and multiplying by 0x80 again
// gives 0x80008080. A clear pixel has to stay clear in Sepia. Fade lifts black to 0x1f, which
// shows that an offset is added, since scaling alone would leave black at 0.
INSTANTIATE_TEST_SUITE_P(Filters, ImageFilterTable,
    testing::Values(FilterCase { "Original", 0xff336699, 0xff336699 }, FilterCase { "Mono", 0xffff0000, 0xff4c4c4c },
        FilterCase { "Invert", 0xffff0000, 0xff00ffff },
        // Premultiplied half-transparent red inverts to half-transparent cyan.
        FilterCase { "Invert", 0x80800000, 0x80008080 }, FilterCase { "Sepia", 0x00000000, 0x00000000 },
        FilterCase { "Fade", 0xff000000, 0xff1f1f1f }));

// Keeps what the screen reported. The optionals tell "was not called" apart from any picture, so a
// test can assert that one callback came and the other did not, and the counter shows a cancel
// that is reported twice.
class RecordingDelegate : public ImageFilterDelegate {
public:
    void imageFilterDidFinish(const gfx::Image& image) override { card = image; }
    void imageFilterDidFinishLayer(const gfx::Image& image) override { layer = image; }
    void imageFilterDidCancel() override { ++cancels; }
    std::optional<gfx::Image> card, layer;
    int cancels { 0 };
};

class ImageFilterScreenTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        // The picture lies at a fixed path shared by the tests, so one left over from an aborted
        // run would become the source of the next screen. Removing a file that is not there is no
        // error.
        std::filesystem::remove(ImageFilterViewController::layerPicturePath());
        delegate = std::make_shared<RecordingDelegate>();
    }
    void TearDown() override
    {
        std::filesystem::remove(ImageFilterViewController::layerPicturePath());
        UiFixture::TearDown();
    }
    // Puts a picture where the screen looks for the layer. The tests call it before create(), so
    // that the file is there however early the screen reads it.
    static void writeLayerPicture(const gfx::Image& image)
    {
        // An output stream does not create missing folders; without this the write would fail
        // silently on a fresh machine.
        std::filesystem::create_directories(ImageFilterViewController::layerPicturePath().parent_path());
        auto png = image.pngData();
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete when the function returns.
        std::ofstream(ImageFilterViewController::layerPicturePath(), std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    }
    std::shared_ptr<RecordingDelegate> delegate;
};

TEST_F(ImageFilterScreenTest, WholeCardModeFiltersTheGivenPictureAndReportsTheCard)
{
    // A green layer picture is on disk to show that whole-card mode passes it over. Had it been
    // used, the result would be 4 pixels wide and magenta instead of 8 wide and cyan.
    writeLayerPicture(solid(0xff00ff00));
    auto screen = ImageFilterViewController::create(solid(0xffff0000, 8, 4));
    screen->setDelegate(delegate);
    screen->setWholeCardMode(true);
    EXPECT_EQ(screen->modalPresentationStyle(), ui::ModalPresentationStyle::FullScreen);
    screen->loadViewIfNeeded();
    // The filter is chosen by number here, while the table test goes by name. If Invert gets
    // another number, this call and the one in the strip test have to follow.
    screen->selectFilter(7); // Invert
    screen->done();
    ASSERT_TRUE(delegate->card);
    EXPECT_FALSE(delegate->layer);
    EXPECT_EQ(delegate->card->pixelWidth(), 8);
    EXPECT_EQ(delegate->card->pixelARGB(0, 0), 0xff00ffffu);
}

// On a notched phone every button and text of the screen stays inside the
// safe area: clear of the status bar and of the home indicator's band.
TEST_F(ImageFilterScreenTest, ItsBarsStayInsideTheSafeAreaOfANotchedPhone)
{
    // The profile is set before the screen is created, so that the view is laid out for this
    // phone's bounds and insets.
    ui::Screen::main().useProfile(*ui::DeviceProfile::named("iphone-xr"));
    auto screen = ImageFilterViewController::create(solid(0xffff0000, 8, 4));
    screen->loadViewIfNeeded();
    auto bounds = ui::Screen::main().bounds();
    auto insets = ui::Screen::main().safeAreaInsets();
    // Without a bottom inset the check below would say nothing about the home indicator, so the
    // test stops if the profile has none.
    ASSERT_GT(insets.bottom, 0);
    // Takes the full width and cuts off just the top and bottom insets, so insets at the sides are
    // not part of this check.
    auto safe = gfx::Rect { 0, insets.top, bounds.width(), bounds.height() - insets.top - insets.bottom };
    int checked = 0;
    // Visits direct children of the screen's view, whose frames share its coordinates. A button or
    // label nested deeper is neither counted nor checked.
    for (const auto& view : screen->view()->subviews()) {
        if (!dynamic_cast<ui::Button*>(view.get()) && !dynamic_cast<ui::Label*>(view.get()))
            continue;
        ++checked;
        EXPECT_TRUE(safe.contains(view->frame())) << "a bar item at " << view->frame().minY() << " to " << view->frame().maxY()
                                                   << " outside " << safe.minY() << " to " << safe.maxY();
    }
    // Keeps the loop from passing because it found nothing, for example after the bars were moved
    // into a container view.
    EXPECT_GE(checked, 10);
}

// Finds a strip button by its title among the direct children of the screen's view; the first
// match wins. Gives null when there is none, so callers assert the result before they use it.
std::shared_ptr<ui::Button> filterButton(ImageFilterViewController& screen, const std::string& name)
{
    for (const auto& view : screen.view()->subviews())
        if (auto button = std::dynamic_pointer_cast<ui::Button>(view); button && button->currentTitle() == name)
            return button;
    return nullptr;
}

// Each choice of the strip shows the picture through its own filter, its
// name fits inside its cell with room on both sides, and the chosen one is
// marked, on a narrow phone and on a tablet.
class ImageFilterStrip : public ImageFilterScreenTest, public testing::WithParamInterface<const char*> { };

TEST_P(ImageFilterStrip, ShowsEachFilterOnThePictureAndMarksTheChosenOne)
{
    ui::Screen::main().useProfile(*ui::DeviceProfile::named(GetParam()));
    auto screen = ImageFilterViewController::create(solid(0xffff0000, 80, 40));
    screen->setWholeCardMode(true);
    screen->loadViewIfNeeded();
    screen->selectFilter(7); // Invert
    // Brings the frames up to date after the selection, so that the snapshot and the frames read
    // below describe the same layout.
    screen->view()->layoutIfNeeded();
    // At scale 1 a pixel of the snapshot is a point of the view, so button frames can index into
    // it directly.
    auto shot = screen->view()->snapshotImage(1);
    auto bounds = screen->view()->bounds();
    // True if at least one pixel inside the frame has exactly this colour. An exact match suffices
    // because the source picture is one flat colour, so its filtered form is flat too.
    auto shows = [&shot](gfx::Rect frame, uint32_t argb) {
        for (int y = int(frame.minY()); y < int(frame.maxY()); ++y)
            for (int x = int(frame.minX()); x < int(frame.maxX()); ++x)
                if (shot.pixelARGB(x, y) == argb)
                    return true;
        return false;
    };
    // The red source gives a different colour under each of these filters, so a button that showed
    // a neighbour's filter would fail.
    for (const auto& [name, argb] : { std::pair { "Original", 0xffff0000u }, std::pair { "Mono", 0xff4c4c4cu }, std::pair { "Invert", 0xff00ffffu } }) {
        auto button = filterButton(*screen, name);
        ASSERT_TRUE(button) << name;
        EXPECT_TRUE(shows(button->frame(), argb)) << name << " does not show the picture through its filter";
    }
    for (const auto& filter : ImageFilter::all()) {
        auto button = filterButton(*screen, filter.name);
        ASSERT_TRUE(button) << filter.name;
        auto frame = button->frame();
        double text = button->titleLabel()->sizeThatFits({}).width;
        // A centred title has half the spare width on each side, so 8 points in all leave 4 left
        // and right. A 52 point title just passes in a 60 point cell.
        EXPECT_LE(text + 8, frame.width()) << filter.name << " fills its cell";
        // Works out where the centred title starts and ends on the screen, since a cell may itself
        // reach past the edge. A cell at x = -2 with 10 spare points puts its title at 3, which
        // fails.
        EXPECT_GE(frame.minX() + (frame.width() - text) / 2, 4) << filter.name << " touches the screen's edge";
        EXPECT_LE(frame.maxX() - (frame.width() - text) / 2, bounds.width() - 4) << filter.name << " touches the screen's edge";
    }
    auto chosen = filterButton(*screen, "Invert");
    auto other = filterButton(*screen, "Original");
    EXPECT_TRUE(chosen->isSelected());
    EXPECT_NE(chosen->currentTitleColor(), other->currentTitleColor()) << "the chosen filter looks like the others";
}

// Test names may hold only letters, digits and underscores, so the hyphenated profile names cannot
// be used. The second and third letters tell "iphone" (p, h) from "ipad" (p, a).
INSTANTIATE_TEST_SUITE_P(Devices, ImageFilterStrip, testing::Values("iphone-xr", "ipad-pro-11"),
    [](const auto& info) { return std::string(info.param[1] == 'p' && info.param[2] == 'h' ? "Phone" : "Tablet"); });

TEST_F(ImageFilterScreenTest, LayerModePicksUpTheLayerPictureAndReportsALayer)
{
    // The layer is 3 pixels wide and the card 8, so the width alone shows which one was filtered.
    // Mono turns its green into 0x96, which is 150, or 255 times 0.587 rounded.
    writeLayerPicture(solid(0xff00ff00, 3, 3));
    auto screen = ImageFilterViewController::create(solid(0xffff0000, 8, 4));
    screen->setDelegate(delegate);
    screen->setLayerSettingsMode(true);
    screen->loadViewIfNeeded();
    screen->selectFilter(1); // Mono
    screen->done();
    ASSERT_TRUE(delegate->layer);
    EXPECT_FALSE(delegate->card);
    EXPECT_EQ(delegate->layer->pixelWidth(), 3);
    EXPECT_EQ(delegate->layer->pixelARGB(1, 1), 0xff969696u);
}

TEST_F(ImageFilterScreenTest, UnreadableLayerPictureFallsBackToTheCardAndCancelReportsNothingElse)
{
    std::filesystem::create_directories(ImageFilterViewController::layerPicturePath().parent_path());
    // The file exists but does not decode, which is a different case from having no file. The
    // source must then be the 8 pixel wide card given to create().
    std::ofstream(ImageFilterViewController::layerPicturePath()) << "not a png";
    auto screen = ImageFilterViewController::create(solid(0xffff0000, 8, 4));
    screen->setDelegate(delegate);
    EXPECT_EQ(screen->sourceImage().pixelWidth(), 8);
    screen->cancel();
    EXPECT_EQ(delegate->cancels, 1);
    EXPECT_FALSE(delegate->card);
    EXPECT_FALSE(delegate->layer);
}

// Any button text other than "Done" makes the test cancel.
struct EndingCase {
    const char* button;
    bool wholeCard;
};

class ImageFilterEnding : public ImageFilterScreenTest, public testing::WithParamInterface<EndingCase> { };

// The delegate hears of the end while the screen is already on its way out,
// and the screen is gone once the animation has run.
TEST_P(ImageFilterEnding, DoneAndCancelCloseTheScreenBeforeTellingTheDelegate)
{
    // Notes the screen's state first and then records as its base does, so the flag describes the
    // very moment of the callback.
    struct WatchingDelegate : RecordingDelegate {
        // Weak, so that watching does not itself keep the screen alive.
        std::weak_ptr<ImageFilterViewController> screen;
        // Starts false, so the test also fails when the delegate is never told at all.
        bool closingWhenTold { false };
        void note()
        {
            if (auto shown = screen.lock())
                closingWhenTold = shown->isBeingDismissed();
        }
        void imageFilterDidFinish(const gfx::Image& image) override { note(); RecordingDelegate::imageFilterDidFinish(image); }
        void imageFilterDidFinishLayer(const gfx::Image& image) override { note(); RecordingDelegate::imageFilterDidFinishLayer(image); }
        void imageFilterDidCancel() override { note(); RecordingDelegate::imageFilterDidCancel(); }
    };
    auto root = ui::ViewController::create();
    window->setRootViewController(root);
    auto screen = ImageFilterViewController::create(solid(0xffff0000, 8, 4));
    auto watching = std::make_shared<WatchingDelegate>();
    watching->screen = screen;
    screen->setDelegate(watching);
    screen->setWholeCardMode(GetParam().wholeCard);
    root->present(screen, false);
    // Lets the presentation settle before the end is triggered; the assertion below makes sure
    // that the screen really is up.
    host.runUntilIdle();
    ASSERT_EQ(root->presentedViewController(), screen);

    if (std::string(GetParam().button) == "Done")
        screen->done();
    else
        screen->cancel();
    // Checked before the loop is advanced, so the delegate has to be told within done() or
    // cancel() itself and not after the animation.
    EXPECT_TRUE(watching->closingWhenTold);
    host.advance(1);
    EXPECT_FALSE(root->presentedViewController());
}

INSTANTIATE_TEST_SUITE_P(Buttons, ImageFilterEnding,
    testing::Values(EndingCase { "Done", true }, EndingCase { "Done", false }, EndingCase { "Cancel", true }));

}
