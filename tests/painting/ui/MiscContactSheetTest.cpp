// A contact sheet of the engine's remaining screens.
#include "MapTestServer.h"
#include "MiscScenes.h"
#include "MiscViewTesting.h"

#include "painting/ui/MapTileStore.h"
#include "painting/ui/MapView.h"
#include "painting/ui/QVMapViewController.h"
#include "platform/ui/DeviceProfile.h"
#include "tests/platform/ui/UiFixture.h"

// The map picker, the activity list, the gallery grid and the small message
// and unlock views on one sheet, rendered headless, for people to look at.
class MiscContactSheet : public UiFixture { };

// Each screen is first turned into an image, then all images are placed on one plain view that is
// rendered and kept. The checks only catch a blank picture, a missing pin or a wrong sheet size;
// the looks are left to the viewer.
TEST_F(MiscContactSheet, RendersEveryScreenDrawnOnOneSheet)
{
    ui::Screen::main().useProfile(*ui::DeviceProfile::named("iphone-se"));
    window->setHidden(true);
    // The fixture's own window predates the choice of device, so a new one with that device's
    // bounds takes its place.
    window = ui::Window::create(ui::Screen::main().bounds());
    auto root = ui::ViewController::create();
    window->setRootViewController(root);
    window->makeKeyAndVisible();

    // The map picker with a pin for a canned address.
    MapTestServer server;
    // Made after the server, so the map finds the loopback addresses in the defaults.
    auto picker = QVMapViewController::create();
    root->present(picker, false);
    host.runUntilIdle();
    auto bar = picker->searchBar.lock();
    bar->setText(MapTestServer::mainStreet);
    picker->searchBarSearchButtonClicked(*bar);
    host.runUntilIdle();
    host.advance(1);
    // Drawing can ask for tiles and running the host lets them arrive, so the two alternate until
    // nothing is loading. At least two rounds run, so that tiles from the first get drawn; the cap
    // of 30 keeps a stuck load from hanging the test.
    for (int round = 0; round < 30; ++round) {
        host.renderScreen();
        host.runUntilIdle();
        if (picker->mapView.lock()->tileStore()->loadsInFlight() == 0 && round > 0)
            break;
    }
    ASSERT_EQ(picker->mapView.lock()->annotations().size(), 1u);
    // Taken before the dismissal below, which clears the screen for the gallery.
    auto mapShot = host.renderScreen(2);
    picker->dismiss(false);
    host.runUntilIdle();

    misctest::ActivityScene activities;
    host.advance(1);  // the inserted rows slide in
    auto activityShot = misctest::render(*activities.controller->view());
    auto piesShot = misctest::render(*misctest::progressPies());
    misctest::GalleryScene gallery;
    gallery.build(root->view());
    auto galleryShot = misctest::render(*gallery.grid);
    auto messageShot = misctest::render(*misctest::messageScene());

    struct Tile {
        const char* caption;
        gfx::Image image;
        gfx::Rect place;
    };
    // Captions sit 26 points above each place, so a place needs that much free space over it: the
    // pies' caption starts at 444, below the activity list's end at 414.
    Tile tiles[] = {
        { "Map picker (standard, pinned)", mapShot, { 20, 40, 320, 568 } },
        { "Activity list", activityShot, { 360, 40, 320, 374 } },
        { "Progress pies (plain, fancy, plain)", piesShot, { 360, 470, 140, 60 } },
        { "Painting gallery grid", galleryShot, { 700, 40, 320, 480 } },
        { "Bubble, toast, unlock strip and slider, battery gauges", messageShot, { 1040, 40, 320, 420 } },
    };
    auto sheet = ui::View::create({ 0, 0, 1380, 630 });
    sheet->setBackgroundColor(gfx::Color::grey(0.93));
    for (auto const& tile : tiles) {
        // A blank picture fails the test but doesn't stop it, so the sheet is still produced.
        EXPECT_TRUE(pxtest::showsAScreen(tile.image)) << tile.caption << " drew nothing";
        auto picture = ui::ImageView::withImage(tile.image);
        picture->setFrame(tile.place);
        sheet->addSubview(picture);
        auto caption = ui::Label::create({ tile.place.minX(), tile.place.minY() - 26, 340, 22 });
        caption->setFont(gfx::Font::boldSystemFont(13));
        caption->setText(tile.caption);
        sheet->addSubview(caption);
    }
    auto image = misctest::render(*sheet, 1);
    EXPECT_EQ(image.size(), (gfx::Size { 1380, 630 }));
    misctest::keep(image, "painting-ui-misc-contact-sheet.png");
}
