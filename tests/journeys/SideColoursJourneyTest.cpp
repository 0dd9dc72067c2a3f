// A saved card whose front and back have different colours, opened from the
// gallery: its mockup, its final screen and its exported files show each side
// on that side's own colour.
#include "JourneyApp.h"
#include "JourneyProjects.h"

#include "platform/sys/ActivityViewController.h"
#include "platform/sys/StoreReviewController.h"
#include "storage/CardSideReader.h"
#include "tests/support/TestEnvironment.h"
#include "tests/wizard/WizardTestImages.h"
#include "wizard/CardImageExport.h"

#include <gtest/gtest.h>

using namespace ornivel;
using namespace wizardtest;
namespace fs = std::filesystem;

namespace {

// Gives every layer of the side the card colour and a flat picture that
// covers only the card's middle, so the plain card shows round it.
void paintSide(const fs::path& side, gfx::Color colour)
{
    auto& files = base::FileManager::defaultManager();
    for (auto& layer : cardside::read(side).layers) {
        ASSERT_TRUE(layer.attributes);
        // A copy of the attributes is changed and written back to the file named after the layer's
        // ID, so the program, launched later, reads the new colour from disk.
        auto attributes = *layer.attributes;
        attributes.setCardBackground(colour, true);
        auto data = attributes.archivedData(true);
        ASSERT_TRUE(data);
        ASSERT_TRUE(files.writeData(*data, side / layer.record->layerID));
    }
    // The dark block is centred: (350 - 100) / 2 = 125 across and (200 - 50) / 2 = 75 down. That
    // leaves a wide margin of bare card, where the tests take their samples.
    gfx::ImageContext flat({ 350, 200 }, false, 1);
    flat.context().setFillColor(gfx::Color::rgb(0.1, 0.1, 0.1));
    flat.context().fillRect({ 125, 75, 100, 50 });
    ASSERT_TRUE(files.writeData(flat.image().pngData(), side / "flat.png"));
}

class SideColours : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { JourneyApp::clearHome(); }
    // Reads the screen 12% across and 15% down the view. On a 350 by 200 card that is (42, 30),
    // well clear of the dark block that starts at (125, 75). The screen is rendered at scale 1, so
    // the converted point serves directly as a pixel position.
    uint32_t shownNearCorner(const std::shared_ptr<ui::View>& view)
    {
        auto corner = view->convertPoint({ view->bounds().width() * 0.12, view->bounds().height() * 0.15 }, nullptr);
        return rgbAt(host.renderScreen(1), int(corner.x), int(corner.y));
    }
    ui::HeadlessHost host;
    JourneyApp app { host };
};

TEST_P(SideColours, AReopenedCardShowsAndExportsEachSideOnItsOwnColour)
{
    auto project = journeyprojects::copyFixture("card");
    // The same values as the rgb8 colours painted below, one mostly red and one mostly green, so
    // swapped sides fail the checks.
    const uint32_t front = 0xC03030, back = 0x208040;
    paintSide(project / "Front", gfx::Color::rgb8(0xC0, 0x30, 0x30));
    paintSide(project / "Back", gfx::Color::rgb8(0x20, 0x80, 0x40));
    app.launch(GetParam(), 15);
    ASSERT_TRUE(app.openMockupFromGallery("card"));
    host.advance(7); // the rotate hint over the cards plays four times
    auto& wizard = app.home()->wizard();
    EXPECT_TRUE(near(shownNearCorner(wizard.mockup.mockupFrontImageView), front)) << std::hex << shownNearCorner(wizard.mockup.mockupFrontImageView);
    EXPECT_TRUE(near(shownNearCorner(wizard.mockup.mockupBackImageView), back)) << std::hex << shownNearCorner(wizard.mockup.mockupBackImageView);
    host.writeScreen(testsupport::artifactPath(std::string("journey-side-colours-") + GetParam() + "-mockup.png"));

    app.tap(wizard.mockup.mockupNextBTN, 2);
    ASSERT_FALSE(wizard.finalScreen.finalView->isHidden());
    EXPECT_TRUE(near(shownNearCorner(wizard.finalScreen.finalFrontImageView), front));
    EXPECT_TRUE(near(shownNearCorner(wizard.finalScreen.finalBackImageView), back));
    host.writeScreen(testsupport::artifactPath(std::string("journey-side-colours-") + GetParam() + "-final.png"));

    // The exported file's name is built from this size, so it must be known to find the files
    // below.
    auto size = wizard.exportCardSize();
    app.tap(wizard.finalScreen.download3BTN, 1.5);
    // The export has to finish before its files are read.
    host.runUntilIdle();
    for (auto [side, colour] : { std::pair { CardSide::Front, front }, std::pair { CardSide::Back, back } }) {
        auto path = project / sideFolderName(side) / exportFileName(side, CardImageFormat::PNG, size);
        auto exported = gfx::Image::fromFile(path);
        ASSERT_FALSE(exported.isNull()) << path;
        // Pixel (10, 10) lies in the margin outside the dark block, so it shows the card colour.
        // Full alpha below proves that the colour is painted into the PNG and not left
        // transparent.
        EXPECT_TRUE(near(rgbAt(exported, 10, 10), colour)) << sideFolderName(side) << std::hex << " " << rgbAt(exported, 10, 10);
        EXPECT_EQ(alphaAt(exported, 10, 10), 255) << sideFolderName(side);
        // The copy is only an artifact to look at, so failing to make it does not fail the test.
        std::error_code ignored;
        fs::copy_file(path, testsupport::artifactPath(std::string("journey-side-colours-") + GetParam() + "-" + path.filename().string()),
            fs::copy_options::overwrite_existing, ignored);
    }
    if (auto prompt = sys::StoreReviewController::shared().prompt())
        prompt->dismiss(false);
    app.quit();
}

// Test names may not contain hyphens, so the device names can't be used as they are. The letters
// "ph" at positions 1 and 2 pick out "iphone-x"; "ipad-pro-11" has "pa" there and becomes
// "tablet".
INSTANTIATE_TEST_SUITE_P(Devices, SideColours, ::testing::Values("iphone-x", "ipad-pro-11"),
    [](auto const& info) { return std::string(info.param[1] == 'p' && info.param[2] == 'h' ? "phone" : "tablet"); });

}
