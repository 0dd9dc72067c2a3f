// Tests of the gallery's listing: projects newest first, the carousel's cards and their background colours.
#include "GalleryFixture.h"

#include "components/LAAnimatedLabel.h"

#include <array>
#include "tests/support/TestEnvironment.h"

using namespace ornivel;

namespace fs = std::filesystem;

// Checks which cards the gallery lists, in what order and with which background colour, and how
// the controller starts out. The listing tests write projects first and launch afterwards, then
// read the controller's drawings, carousel and listing. The last test only creates the controller
// and never shows it.
TEST_F(GalleryFixture, ListsProjectsNewestFirstByTheirFrontLayerArchive)
{
    // Created neither in order of age nor of name, so the order found below has to come from the
    // archive times.
    makeProject("older", 120);
    makeProject("newest", 5);
    makeProject("middle", 60);
    launch();
    auto home = gallery();
    ASSERT_TRUE(home);
    ASSERT_EQ(home->drawings.size(), 3u);
    EXPECT_EQ(fs::path(*home->drawings[0].imagePath).filename(), "newest");
    EXPECT_EQ(fs::path(*home->drawings[1].imagePath).filename(), "middle");
    EXPECT_EQ(fs::path(*home->drawings[2].imagePath).filename(), "older");
    EXPECT_EQ(home->carouselView->numberOfItems(0), 3);
}

TEST_F(GalleryFixture, ShowsTheCardsInTheCarousel)
{
    makeProject("blue", 30, "#3366CC");
    makeProject("plain", 20);
    makeProject("white", 10, "#FFFFFF");
    launch();
    host.advance(1.0);
    auto path = testsupport::artifactPath("gallery.png");
    // Only the writing of the picture is checked; its content is compared with nothing.
    ASSERT_TRUE(host.writeScreen(path));
}

TEST_F(GalleryFixture, ACardShowsItsFrontBackgroundColourOrTheDefault)
{
    auto white = makeProject("white", 10, "#FFFFFF");
    auto plain = makeProject("plain", 20);
    // Its attributes still hold #123456, but the layer list is overwritten below with text that
    // can't be unarchived, so the default colour is expected instead.
    auto broken = makeProject("broken", 30, "#123456");
    (void)base::FileManager::defaultManager().writeString("not an archive", broken / "Front" / "layers.txt");
    launch();
    auto home = gallery();
    auto bytes = [&](const std::filesystem::path& project) {
        // Adding 0.5 before the cut to int rounds to the nearest step: 244.9999 becomes 245, which
        // is 0xF5.
        auto rgba = home->listing().cardBackgroundColor(project.string()).rgba().value_or(gfx::RGBA {});
        return std::array<int, 4> { int(rgba.red * 255 + 0.5), int(rgba.green * 255 + 0.5), int(rgba.blue * 255 + 0.5),
            int(rgba.alpha * 255 + 0.5) };
    };
    EXPECT_EQ(bytes(white), (std::array<int, 4> { 255, 255, 255, 255 }));
    EXPECT_EQ(bytes(plain), (std::array<int, 4> { 0xF5, 0xE8, 0xE2, 255 }));
    EXPECT_EQ(bytes(broken), (std::array<int, 4> { 0xF5, 0xE8, 0xE2, 255 }));
}

TEST_F(GalleryFixture, TheHomeScreenStartsWithItsDeclaredState)
{
    auto home = QVDrawingsViewController::create();
    EXPECT_EQ(home->wizard().pickerState.numberOfPremadeProjects, 278);
    EXPECT_EQ(home->wizard().newCard.newLogoIndex, -1);
    EXPECT_EQ(home->wizard().pickerState.projectShowing, 0);
    EXPECT_FALSE(home->wizard().pickerState.previewGeometry.premadeLogoSize);
    EXPECT_TRUE(home->wizard().newCard.newLogoID.empty());
    ASSERT_TRUE(home->bottomText);
    EXPECT_EQ(home->bottomText->frame(), gfx::Rect(0, 0, ui::Screen::main().bounds().width(), 40));
    // Creating the controller loads no view, so the carousel is still null while the wizard's
    // state and the bottom label already exist.
    EXPECT_FALSE(home->isViewLoaded());
    EXPECT_FALSE(home->carouselView);
}
