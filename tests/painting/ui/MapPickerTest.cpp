// Tests of the map picker's search: the pin, the map's move and only the newest answer counting.
#include "MapTestServer.h"
#include "MiscViewTesting.h"

#include "painting/ui/MapGeocoder.h"
#include "painting/ui/MapTileStore.h"
#include "painting/ui/MapView.h"
#include "painting/ui/QVMapAnnotation.h"
#include "painting/ui/QVMapViewController.h"
#include "platform/base/FileManager.h"
#include "platform/base/RunLoop.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Toolbar.h"
#include "tests/platform/ui/UiFixture.h"
#include "tests/support/TestEnvironment.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

namespace {

// Keeps the answer given at each dismissal together with what could be seen from inside that call,
// so a test can check afterwards whether the delegate was told while the picker was still on
// screen.
class DismissalWatcher : public QVMapViewControllerDelegate {
public:
    void viewController(QVMapViewController& controller, bool wasDismissed) override
    {
        answers.push_back(wasDismissed);
        // The map is still there to be captured when the delegate hears.
        capture = controller.imageOfMap();
        // Read during the callback because by the time the test looks at the watcher, the
        // dismissal has finished and the answer would be different.
        stillPresented = controller.presentingViewController() != nullptr;
    }
    std::vector<bool> answers;
    gfx::Image capture;
    bool stillPresented { false };
};


}

class MapPicker : public UiFixture {
protected:
    // A device other than the default is looked up with a check first, so an unknown name is
    // reported as a failure and returns before openOn() dereferences it.
    void open(const std::string& device = "iphone-se")
    {
        if (device != "iphone-se" || !window) {
            auto profile = ui::DeviceProfile::named(device);
            ASSERT_TRUE(profile) << device;
            openOn(*profile);
            return;
        }
        openOn(*ui::DeviceProfile::named(device));
    }

    // The profile goes first because the new window takes its size from the screen's bounds. The
    // window made by the fixture is hidden and replaced, and the delegate is in place before the
    // picker is presented. Running the loop until idle lets work queued during loading and layout
    // finish before a test looks at frames.
    void openOn(const ui::DeviceProfile& profile)
    {
        ui::Screen::main().useProfile(profile);
        window->setHidden(true);
        window = ui::Window::create(ui::Screen::main().bounds());
        root = ui::ViewController::create();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        picker = QVMapViewController::create();
        picker->delegate = watcher;
        root->present(picker, false);
        host.runUntilIdle();
    }

    // Locks the picker's handle at each call instead of keeping a second owner, so the result is
    // null once the view has gone.
    std::shared_ptr<MapView> map() { return picker->mapView.lock(); }

    // Calls the search bar's delegate method directly, without the keyboard. The first idle run
    // brings in the answer, which starts the map's animation; moving the clock by one second
    // finishes it, and the second idle run handles what that queued. Tests that need to see the
    // animation under way must not use this helper.
    void search(const std::string& text)
    {
        auto bar = picker->searchBar.lock();
        bar->setText(text);
        picker->searchBarSearchButtonClicked(*bar);
        host.runUntilIdle();
        host.advance(1);
        host.runUntilIdle();
    }

    // Draws the screen until every tile it asked for has arrived.
    void loadTiles()
    {
        // Drawing is what makes the map ask for tiles, so drawing and running the loop alternate.
        // At least two rounds are made, since tiles that arrived in the first can lead to more
        // requests at the next draw; 30 rounds bound the wait if loads never end.
        for (int round = 0; round < 30; ++round) {
            host.renderScreen();
            host.runUntilIdle();
            if (map()->tileStore()->loadsInFlight() == 0 && round > 0)
                break;
        }
        // The last tiles arrived after the last draw in the loop, so one more draw puts them on
        // the screen.
        host.renderScreen();
    }

    // Null both when nothing is presented and when what is presented is not an alert, so
    // ASSERT_TRUE on the result covers both cases.
    std::shared_ptr<ui::AlertController> shownAlert() const
    {
        return std::dynamic_pointer_cast<ui::AlertController>(picker->presentedViewController());
    }

    // Declared before the controllers, so it is destroyed after them and the picker never outlives
    // the server through these members.
    MapTestServer server;
    std::shared_ptr<ui::ViewController> root;
    std::shared_ptr<QVMapViewController> picker;
    std::shared_ptr<DismissalWatcher> watcher = std::make_shared<DismissalWatcher>();
};

TEST_F(MapPicker, SearchPinsTheFirstPlaceTitledWithTheTypedTextAndZoomsToIt)
{
    open();
    search(MapTestServer::mainStreet);

    auto pins = map()->annotations();
    ASSERT_EQ(pins.size(), 1u);
    EXPECT_EQ(pins[0]->title(), MapTestServer::mainStreet);
    EXPECT_NEAR(pins[0]->coordinate().latitude, MapTestServer::mainStreetLatitude, 1e-9);
    EXPECT_NEAR(pins[0]->coordinate().longitude, MapTestServer::mainStreetLongitude, 1e-9);
    auto region = map()->region();
    // The centre is compared more loosely than the pin: the pin should carry the answer's
    // coordinate as it came, while the region is worked out from the map's position and zoom.
    EXPECT_NEAR(region.center.latitude, MapTestServer::mainStreetLatitude, 1e-6);
    EXPECT_NEAR(region.center.longitude, MapTestServer::mainStreetLongitude, 1e-6);
    // The 0.2° square, widened to the map's proportions.
    EXPECT_NEAR(std::min(region.span.latitudeDelta, region.span.longitudeDelta), 0.2, 1e-6);
    // The whole square has to fit into a view that need not be square, so the tighter side is 0.2
    // and the other can only be equal or larger.
    EXPECT_GE(std::max(region.span.latitudeDelta, region.span.longitudeDelta), 0.2);
    EXPECT_FALSE(map()->isAnimatingRegion());
    // Spaces must be sent as %20, and a count of exactly one shows that a single press does not
    // ask twice.
    EXPECT_EQ(server.requestsStartingWith("/search?format=jsonv2&q=Main%20Street%201"), 1u);
    EXPECT_FALSE(picker->searchBar.lock()->searchTextField()->isFirstResponder());
}

TEST_F(MapPicker, TheSearchRunsOffTheMainThreadAndAnimatesTheMap)
{
    open();
    auto bar = picker->searchBar.lock();
    bar->setText(MapTestServer::harbourRoad);
    picker->searchBarSearchButtonClicked(*bar);
    // The call returned before any answer: nothing is pinned yet.
    EXPECT_TRUE(map()->annotations().empty());
    // Brings in the answer without moving the animation clock, which is why the pin is there while
    // the region is still on its way.
    host.runUntilIdle();
    ASSERT_EQ(map()->annotations().size(), 1u);
    EXPECT_TRUE(map()->isAnimatingRegion());
    // The extra 0.1 goes just past the end of the animation, so the check does not depend on
    // rounding at its last instant.
    host.advance(MapView::regionAnimationDuration + 0.1);
    EXPECT_FALSE(map()->isAnimatingRegion());
    EXPECT_NEAR(map()->centerCoordinate().latitude, MapTestServer::harbourRoadLatitude, 1e-6);
}

// Here the answers come in the order of the searches: the second must remove the first pin as well
// as add its own.
TEST_F(MapPicker, TwoSearchesLeaveOnePinTitledWithTheSecondText)
{
    open();
    search(MapTestServer::mainStreet);
    search(MapTestServer::harbourRoad);
    auto pins = map()->annotations();
    ASSERT_EQ(pins.size(), 1u);
    EXPECT_EQ(pins[0]->title(), MapTestServer::harbourRoad);
    EXPECT_NEAR(map()->centerCoordinate().longitude, MapTestServer::harbourRoadLongitude, 1e-6);
}

TEST_F(MapPicker, AnOlderSearchAnsweringAfterANewerOneLeavesThePinOfTheNewer)
{
    // The first search goes to an address service that answers only once
    // the second search, sent to the usual one, has pinned its place.
    std::atomic<bool> release { false };
    // The handler runs while the test goes on turning the main loop, hence the atomic flag. It
    // gives up after 1000 waits of 10 ms, about 10 seconds, so a failed assertion before the
    // release cannot block the server forever.
    testsupport::LoopbackHttpServer slow([&](auto const&) {
        for (int wait = 0; wait < 1000 && !release; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return testsupport::LoopbackHttpServer::Response { 200, "application/json",
            R"([{"lat":"48.8566","lon":"2.3522","display_name":"Main Street 1, Paris"}])" };
    });
    open();
    auto& defaults = base::UserDefaults::standard();
    auto usual = defaults.stringForKey(MapServices::geocoderKey).value_or("");
    auto bar = picker->searchBar.lock();
    // The address service is swapped just for the first press. This relies on the picker reading
    // the setting when the search starts; the usual value is put back before the second press,
    // which also leaves the shared defaults as they were.
    defaults.setString(slow.baseURL() + "/search?format=jsonv2&q={query}", MapServices::geocoderKey);
    bar->setText(MapTestServer::mainStreet);
    picker->searchBarSearchButtonClicked(*bar);
    defaults.setString(usual, MapServices::geocoderKey);
    bar->setText(MapTestServer::harbourRoad);
    picker->searchBarSearchButtonClicked(*bar);
    auto pinnedHarbour = [&] {
        auto pins = map()->annotations();
        return pins.size() == 1 && pins[0]->title() == MapTestServer::harbourRoad;
    };
    // Turns the loop by hand because the first search is still open and the test must go on as
    // soon as the second is pinned. It sleeps 5 ms when a turn had nothing to do, so 2000 turns
    // sleep for at most 10 seconds, as long as the slow server holds out.
    for (int turn = 0; turn < 2000 && !pinnedHarbour(); ++turn)
        if (!base::RunLoop::main().runOnce())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(pinnedHarbour());

    // The older answer now arrives.
    release = true;
    host.runUntilIdle();
    // Gives a map move wrongly started by the older answer time to finish, so that the check of
    // the centre below would notice it.
    host.advance(MapView::regionAnimationDuration + 0.1);
    host.runUntilIdle();
    // Proves that the first search really went to the slow server; without this the test could
    // pass with no older answer at all.
    ASSERT_EQ(slow.requestCount(), 1u);
    auto pins = map()->annotations();
    ASSERT_EQ(pins.size(), 1u);
    EXPECT_EQ(pins[0]->title(), MapTestServer::harbourRoad);
    EXPECT_NEAR(map()->centerCoordinate().latitude, MapTestServer::harbourRoadLatitude, 1e-6);
}

TEST_F(MapPicker, AnAddressNobodyKnowsShowsTheErrorAlertAndKeepsThePin)
{
    open();
    search(MapTestServer::mainStreet);
    auto centre = map()->centerCoordinate();
    search("Nowhere Lane 404");

    auto alert = shownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "Error!!");
    EXPECT_EQ(alert->message(), "Not Found");
    ASSERT_EQ(alert->actions().size(), 1u);
    EXPECT_EQ(alert->actions()[0]->title(), "Okay");
    ASSERT_EQ(map()->annotations().size(), 1u);
    EXPECT_EQ(map()->annotations()[0]->title(), MapTestServer::mainStreet);
    // Compared exactly, not within a tolerance: a failed search must not move the map even
    // slightly.
    EXPECT_EQ(map()->centerCoordinate(), centre);
}

TEST_F(MapPicker, AServiceThatCannotBeReachedShowsTheSameAlert)
{
    open();
    // Stopped after the picker has opened, so the search itself is what meets the dead connection.
    // The user sees the same message as for an unknown address.
    server.stop();
    search(MapTestServer::mainStreet);
    ASSERT_TRUE(shownAlert());
    EXPECT_EQ(shownAlert()->message(), "Not Found");
    EXPECT_TRUE(map()->annotations().empty());
}

TEST_F(MapPicker, TheStyleSwitchChoosesStandardSatelliteOrHybridAndIgnoresOtherSegments)
{
    open();
    auto segments = picker->segmentPicker.lock();
    ASSERT_EQ(segments->numberOfSegments(), 3u);
    // Setting the index is followed by a direct call of the handler, which reads the index from
    // the control. Going to 1 before 0 makes the return to Standard a visible change.
    segments->setSelectedSegmentIndex(1);
    picker->mapStyleSegmentChanged(*segments);
    EXPECT_EQ(map()->mapType(), MapType::Satellite);
    segments->setSelectedSegmentIndex(0);
    picker->mapStyleSegmentChanged(*segments);
    EXPECT_EQ(map()->mapType(), MapType::Standard);
    segments->setSelectedSegmentIndex(2);
    picker->mapStyleSegmentChanged(*segments);
    EXPECT_EQ(map()->mapType(), MapType::Hybrid);
    // A fourth segment is added so that index 3 can be selected. The handler has no map type for
    // it and must leave the last one, Hybrid, in place.
    segments->insertSegment("Terrain", 3);
    segments->setSelectedSegmentIndex(3);
    picker->mapStyleSegmentChanged(*segments);
    EXPECT_EQ(map()->mapType(), MapType::Hybrid);
}

TEST_F(MapPicker, DoneAndCancelTellTheDelegateBeforeTheScreenGoes)
{
    open();
    search(MapTestServer::mainStreet);
    picker->doneTapped();
    // Moves the clock on so that the dismissal is over before the root is checked.
    host.advance(1);
    ASSERT_EQ(watcher->answers, std::vector<bool> { true });
    EXPECT_TRUE(watcher->stillPresented);
    EXPECT_FALSE(watcher->capture.isNull());
    EXPECT_FALSE(root->presentedViewController());

    // The same picker is presented again, so the watcher's list goes on from the first round: true
    // for Done, then false for Cancel.
    root->present(picker, false);
    host.runUntilIdle();
    picker->cancelTapped();
    host.advance(1);
    EXPECT_EQ(watcher->answers, (std::vector<bool> { true, false }));
    EXPECT_FALSE(root->presentedViewController());
}

TEST_F(MapPicker, ShowsAPinForACannedAddressAndCapturesTheMap)
{
    open();
    search(MapTestServer::mainStreet);
    // Tiles arrive in the background, a few at a time.
    loadTiles();
    EXPECT_GT(server.requestsStartingWith("/street/"), 0u);

    auto image = picker->imageOfMap();
    auto frame = map()->frame();
    ASSERT_FALSE(image.isNull());
    EXPECT_DOUBLE_EQ(image.size().width, frame.width());
    EXPECT_DOUBLE_EQ(image.size().height, frame.height());
    // The size is in points, so the scale is checked separately; a capture at scale 1 would have
    // the right size but look coarse on a denser screen.
    EXPECT_EQ(image.scale(), ui::Screen::main().scale());
    misctest::keep(image, "painting-ui-map-picker-capture.png");

    // The pin's red head stands above the place; the street tiles are around it.
    auto tip = map()->convertCoordinate(map()->annotations()[0]->coordinate());
    // The coordinate converts to the tip of the pin, and y grows downwards, so subtracting 24
    // points lands in the head above it.
    auto head = misctest::pixel(image, tip.x, tip.y - 24);
    EXPECT_GT(head.red, 0.7);
    EXPECT_LT(head.green, 0.3);
    // A street tile's ground, not the empty map's grey.
    auto ground = misctest::pixel(image, 30, 30);
    EXPECT_GT(ground.red, 0.8);
    EXPECT_GT(ground.green, 0.8);
    EXPECT_LT(ground.blue, 0.89);
    host.writeScreen(testsupport::artifactPath("painting-ui-map-picker.png"));
}

TEST_F(MapPicker, HybridLaysTheLabelTilesOverTheSatellitePictures)
{
    open();
    // The search comes first and the style changes afterwards, so the tiles asked for in
    // loadTiles() are those of the place found, in the hybrid style.
    search(MapTestServer::harbourRoad);
    auto segments = picker->segmentPicker.lock();
    segments->setSelectedSegmentIndex(2);
    picker->mapStyleSegmentChanged(*segments);
    loadTiles();
    EXPECT_GT(server.requestsStartingWith("/satellite/"), 0u);
    EXPECT_GT(server.requestsStartingWith("/labels/"), 0u);
    auto image = picker->imageOfMap();
    // A point near the corner keeps clear of the pin in the middle. Dark with more green than red
    // is the look of the satellite picture, which shows that the label tiles above it let it
    // through.
    auto ground = misctest::pixel(image, 5, 5);
    EXPECT_LT(ground.red, 0.4);
    EXPECT_GT(ground.green, ground.red);
    host.writeScreen(testsupport::artifactPath("painting-ui-map-picker-hybrid.png"));
}

TEST_F(MapPicker, ATabletOfTheElevenInchClassGetsATallBottomBarAndARaisedSwitch)
{
    open("ipad-pro-11");
    auto bar = picker->bottomToolbar.lock();
    double screenHeight = ui::Screen::main().bounds().height();
    EXPECT_DOUBLE_EQ(bar->frame().height(), 84);
    EXPECT_DOUBLE_EQ(bar->frame().maxY(), screenHeight);
    // The switch keeps its place in the grown bar, then moves up on the next turn.
    auto fresh = QVMapViewController::create();
    fresh->loadViewIfNeeded();
    double before = fresh->segmentPicker.lock()->frame().minY();
    host.runUntilIdle();
    EXPECT_DOUBLE_EQ(fresh->segmentPicker.lock()->frame().minY(), before - 10);
}

TEST_F(MapPicker, ATenPointFiveInchTabletKeepsTheInterfaceLayout)
{
    // A copy of the 11-inch profile with nothing but the portrait size changed, so a difference
    // from the previous test's layout comes from the screen's size.
    auto profile = *ui::DeviceProfile::named("ipad-pro-11");
    profile.portraitSize = { 834, 1112 };
    openOn(profile);
    auto bar = picker->bottomToolbar.lock();
    EXPECT_DOUBLE_EQ(bar->frame().height(), 44);
    EXPECT_DOUBLE_EQ(bar->frame().maxY(), 1112);
    EXPECT_DOUBLE_EQ(picker->navigationBar->frame().minY(), 0);
}

TEST_F(MapPicker, ATallPhoneMovesTheBarsAndShortensTheMap)
{
    open("iphone-x");
    // This local hides the fixture's search() helper for the rest of the test.
    auto search = picker->searchBar.lock();
    EXPECT_DOUBLE_EQ(picker->navigationBar->center().y, 42);
    EXPECT_DOUBLE_EQ(search->frame().minY(), 44 + 15);
    EXPECT_DOUBLE_EQ(map()->frame().minY(), search->frame().maxY());
    // With a screen 812 points high this is 812 - 132 - 50 = 630, and the toolbar below is
    // expected to start at 812 - 84 = 728.
    EXPECT_DOUBLE_EQ(map()->frame().height(), 812 - 3 * 44 - 50);
    EXPECT_DOUBLE_EQ(picker->bottomToolbar.lock()->frame().minY(), 812 - 84);
}

TEST_F(MapPicker, TypingAnAddressAndPressingReturnSearches)
{
    open();
    auto field = picker->searchBar.lock()->searchTextField();
    // Goes through a real tap and typed keys instead of search(), so it also covers the link from
    // the text field to the search bar's delegate. The field's centre is converted out of its own
    // coordinates before the tap.
    host.tap(field->convertPoint(field->bounds().center(), nullptr));
    host.typeText(MapTestServer::harbourRoad);
    host.typeText("\n");
    host.runUntilIdle();
    host.advance(1);
    ASSERT_EQ(map()->annotations().size(), 1u);
    EXPECT_EQ(map()->annotations()[0]->title(), MapTestServer::harbourRoad);
}

// The map view on its own.

class MapViews : public UiFixture {
protected:
    // The middle of this frame is (160, 200), which the tests below rely on. The map is in no
    // window until a test adds it.
    std::shared_ptr<MapView> map = MapView::create({ 0, 0, 320, 400 });
};

TEST_F(MapViews, PointsAndCoordinatesConvertBothWays)
{
    map->setRegion({ { 40, -74 }, { 0.5, 0.5 } }, false);
    // The places lie at most 0.2° from the centre, inside the 0.25° that the region shows on
    // either side.
    for (auto place : { MapCoordinate { 40, -74 }, MapCoordinate { 40.1, -73.9 }, MapCoordinate { 39.8, -74.2 } }) {
        auto point = map->convertCoordinate(place);
        auto back = map->convertPoint(point);
        EXPECT_NEAR(back.latitude, place.latitude, 1e-9);
        EXPECT_NEAR(back.longitude, place.longitude, 1e-9);
    }
    auto middle = map->convertCoordinate({ 40, -74 });
    EXPECT_NEAR(middle.x, 160, 1e-9);
    EXPECT_NEAR(middle.y, 200, 1e-9);
}

TEST_F(MapViews, ARegionSetBeforeTheViewHasASizeIsShownOnceItHasOne)
{
    auto late = MapView::create();
    // The view has no size yet, so no zoom can be worked out; the region has to be remembered and
    // applied when setFrame() supplies one.
    late->setRegion({ { 10, 20 }, { 1, 1 } }, false);
    late->setFrame({ 0, 0, 300, 300 });
    EXPECT_NEAR(late->region().span.latitudeDelta, 1, 1e-4);
    EXPECT_NEAR(late->centerCoordinate().longitude, 20, 1e-9);
}

TEST_F(MapViews, VisibleTilesCoverTheViewAtTheNearestZoomLevel)
{
    map->setCenterCoordinate({ 0, 0 }, false);
    map->setZoomLevel(3, false);
    auto tiles = map->visibleTiles();
    // 320 × 400 points around the middle of a 2048-point world: columns 3 and 4, rows 3 and 4.
    ASSERT_FALSE(tiles.empty());
    // At zoom 3 the world is 8 tiles of 256 points across, with its middle at 1024. The view spans
    // x 864 to 1184, or 3.4 to 4.6 tiles, and y 824 to 1224, or 3.2 to 4.8. That gives 2 × 2
    // tiles, with no extra ring around the view.
    for (auto const& key : tiles) {
        EXPECT_EQ(key.zoom, 3);
        EXPECT_GE(key.x, 3);
        EXPECT_LE(key.x, 4);
        EXPECT_GE(key.y, 3);
        EXPECT_LE(key.y, 4);
    }
    EXPECT_EQ(tiles.size(), 4u);
}

TEST_F(MapViews, DraggingPansAndADoubleTapZoomsIn)
{
    window->addSubview(map);
    map->setCenterCoordinate({ 0, 0 }, false);
    map->setZoomLevel(4, false);
    // The finger moves left, which pulls the land left and brings a more easterly place to the
    // centre. The drag is level, so the latitude has to stay at the equator.
    host.drag({ 200, 200 }, { 100, 200 });
    EXPECT_GT(map->centerCoordinate().longitude, 0);
    EXPECT_NEAR(map->centerCoordinate().latitude, 0, 1e-6);
    host.tap({ 160, 200 }, 2);
    host.advance(1);
    EXPECT_NEAR(map->zoomLevel(), 5, 1e-9);
}

TEST_F(MapViews, RemovingItsOwnAnnotationListEmptiesIt)
{
    map->addAnnotation(QVMapAnnotation::initWithCoordinate({ 1, 2 }, "a"));
    map->addAnnotation(QVMapAnnotation::initWithCoordinate({ 3, 4 }, "b"));
    // Passing the map's own list is the awkward case: if removal walked a reference to the live
    // list while erasing from it, elements would be skipped or the loop would break.
    map->removeAnnotations(map->annotations());
    EXPECT_TRUE(map->annotations().empty());
}

// Tiles and look-ups.

TEST(MapServices, FillsTemplatesWithTileNumbersAndEncodedQueries)
{
    // The key is given as zoom, x, y. Placeholders are filled by name, not by position, so the
    // second template, with y before x, gives 10 before 16.
    EXPECT_EQ(MapServices::tileURL("http://h/{z}/{x}/{y}.png", { 5, 16, 10 }), "http://h/5/16/10.png");
    EXPECT_EQ(MapServices::tileURL("http://h/{z}/{y}/{x}", { 5, 16, 10 }), "http://h/5/10/16");
    // Left as they are, the & would end the q parameter early and the rest of the address would be
    // lost; the template's own & before limit must stay unencoded.
    EXPECT_EQ(MapServices::geocoderURL("http://h/search?q={query}&limit=1", "1 Rue & Co/?x=y"),
        "http://h/search?q=1%20Rue%20%26%20Co%2F%3Fx%3Dy&limit=1");
}

// The unit square has the north-west corner at (0, 0) and y growing southwards. Longitude wraps: x
// = 1.75 is the same as 0.75, and 0.75 × 360 - 180 = 90.
TEST(MapProjection, PutsKnownPlacesOnTheUnitSquare)
{
    auto middle = MapProjection::unitPoint({ 0, 0 });
    EXPECT_NEAR(middle.x, 0.5, 1e-12);
    EXPECT_NEAR(middle.y, 0.5, 1e-12);
    auto corner = MapProjection::unitPoint({ MapProjection::maximumLatitude, -180 });
    EXPECT_NEAR(corner.x, 0, 1e-12);
    EXPECT_NEAR(corner.y, 0, 1e-9);
    auto back = MapProjection::coordinate(MapProjection::unitPoint({ 51.5, -0.12 }));
    EXPECT_NEAR(back.latitude, 51.5, 1e-9);
    EXPECT_NEAR(back.longitude, -0.12, 1e-9);
    // A map panned once round the world shows the same longitudes.
    EXPECT_NEAR(MapProjection::coordinate({ 1.75, 0.5 }).longitude, 90, 1e-9);
}

// One row of the table below. The places count is compared just for rows without an error code.
struct AnswerCase {
    const char* json;
    int64_t errorCode;  // 0: places found
    size_t places;
};

class GeocoderAnswers : public ::testing::TestWithParam<AnswerCase> { };

TEST_P(GeocoderAnswers, BecomePlacesOrAClearError)
{
    auto const& c = GetParam();
    auto places = MapGeocoder::parseSearchAnswer(c.json);
    if (c.errorCode) {
        ASSERT_FALSE(places);
        EXPECT_EQ(places.error().domain(), kMapGeocoderErrorDomain);
        EXPECT_EQ(places.error().code(), c.errorCode);
    } else {
        ASSERT_TRUE(places);
        EXPECT_EQ(places->size(), c.places);
    }
}

// Coordinates may be strings or numbers. Unusable entries are dropped one by one: of the four in
// the third row, latitude 91 is out of range, "x" is no number and one has no latitude, which
// leaves one place. A list with nothing usable means no result, while anything that is not a
// complete JSON list is a bad answer.
INSTANTIATE_TEST_SUITE_P(Table, GeocoderAnswers, ::testing::Values(
    AnswerCase { R"([{"lat":"48.85","lon":"2.35","display_name":"Paris"}])", 0, 1 },
    AnswerCase { R"([{"lat":48.85,"lon":2.35},{"lat":"1.5","lon":"-3"}])", 0, 2 },
    AnswerCase { R"([{"lat":"91","lon":"0"},{"lat":"x","lon":"0"},{"lon":"3"},{"lat":"10","lon":"20"}])", 0, 1 },
    AnswerCase { "[]", MapGeocoderNoResult, 0 },
    AnswerCase { R"([{"lat":"abc","lon":"2"}])", MapGeocoderNoResult, 0 },
    AnswerCase { R"({"error":"Unable to geocode"})", MapGeocoderBadAnswer, 0 },
    AnswerCase { "<html>busy</html>", MapGeocoderBadAnswer, 0 },
    AnswerCase { R"([{"lat":"1","lon":)", MapGeocoderBadAnswer, 0 }));

TEST(MapGeocoder, ABlankAddressFailsWithoutAsking)
{
    // No request is expected; the server is there so that one sent by mistake would be counted.
    MapTestServer server;
    bool answered = false;
    auto geocoder = MapGeocoder::create();
    geocoder->geocodeAddressString("   ", [&](std::vector<MapPlacemark> places, std::optional<base::Error> error) {
        answered = true;
        EXPECT_TRUE(places.empty());
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code(), MapGeocoderNoResult);
    });
    base::RunLoop::main().runUntilIdle();
    // The checks inside the handler prove nothing if it is never called, so the call itself is
    // checked too.
    EXPECT_TRUE(answered);
    EXPECT_EQ(server.http().requestCount(), 0u);
}

TEST(MapTileStore, KeepsFetchedTilesOnDiskAndReadsThemBackWithoutTheNetwork)
{
    auto folder = testsupport::homeDirectory() / "tile-cache-test";
    // Declared outside the block because the second store must use the very same template, server
    // address included, to find the file the first one wrote.
    std::string urlTemplate;
    {
        MapTestServer server;
        urlTemplate = server.base() + "/street/{z}/{x}/{y}.png";
        auto store = MapTileStore::create(folder);
        int arrivals = 0;
        store->setTileLoadedHandler([&] { ++arrivals; });
        // tile() does not wait: it returns what is in memory and otherwise starts a load, whose
        // result a later call can return once the loop has run.
        EXPECT_FALSE(store->tile(urlTemplate, { 2, 1, 1 }));
        EXPECT_FALSE(store->tile(urlTemplate, { 2, 1, 1 }));  // one request for both asks
        base::RunLoop::main().runUntilIdle();
        EXPECT_EQ(arrivals, 1);
        EXPECT_EQ(server.http().requestCount(), 1u);
        EXPECT_TRUE(store->tile(urlTemplate, { 2, 1, 1 }));
        EXPECT_TRUE(std::filesystem::exists(store->cacheFile(urlTemplate, { 2, 1, 1 })));
    }
    // The server is gone: a new store finds the tile in the cache folder.
    auto store = MapTileStore::create(folder);
    // Even a tile on disk is missing from the first answer, since the new store's memory is empty
    // and the file is read in the background.
    EXPECT_FALSE(store->tile(urlTemplate, { 2, 1, 1 }));
    base::RunLoop::main().runUntilIdle();
    auto image = store->tile(urlTemplate, { 2, 1, 1 });
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size().width, 256);
}

TEST(MapTileStore, NeverCachesAnErrorPageAndWaitsBeforeTryingAgain)
{
    auto folder = testsupport::homeDirectory() / "tile-cache-errors";
    testsupport::LoopbackHttpServer server([](auto const&) {
        return testsupport::LoopbackHttpServer::Response { 503, "text/html", "<html>busy</html>" };
    });
    std::string urlTemplate = server.baseURL() + "/{z}/{x}/{y}";
    auto store = MapTileStore::create(folder);
    EXPECT_FALSE(store->tile(urlTemplate, { 1, 0, 0 }));
    base::RunLoop::main().runUntilIdle();
    // This second ask falls within the pause after the failure, so it must not send a request; the
    // count below stays at 1.
    EXPECT_FALSE(store->tile(urlTemplate, { 1, 0, 0 }));
    base::RunLoop::main().runUntilIdle();
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_FALSE(std::filesystem::exists(store->cacheFile(urlTemplate, { 1, 0, 0 })));
    // Moves the loop's clock past the pause instead of sleeping. The next ask is then allowed to
    // send the second request.
    base::RunLoop::main().advance(MapTileStore::retryPause + 1);
    EXPECT_FALSE(store->tile(urlTemplate, { 1, 0, 0 }));
    base::RunLoop::main().runUntilIdle();
    EXPECT_EQ(server.requestCount(), 2u);
}

TEST(MapTileStore, KeepsTilesInMemoryUpToABudgetOfBytesNotACountOfTiles)
{
    // A service of large tiles: 1024 × 1024 pixels, 4 MB each once decoded.
    gfx::ImageContext canvas({ 1024, 1024 }, true, 1);
    canvas.context().setFillColor(gfx::Color::rgb(0.3, 0.5, 0.4));
    canvas.context().fillRect({ 0, 0, 1024, 1024 });
    // A single flat colour compresses to a small file, yet the decoded picture still takes its
    // full 4 MB, so a budget counted on file sizes would be caught out here.
    auto png = canvas.image().pngData();
    testsupport::LoopbackHttpServer server([&](auto const&) {
        return testsupport::LoopbackHttpServer::Response { 200, "image/png", std::string(png.begin(), png.end()) };
    });
    auto store = MapTileStore::create(testsupport::homeDirectory() / "large-tile-cache");
    std::string urlTemplate = server.baseURL() + "/{z}/{x}/{y}";
    constexpr int tiles = 24;
    for (int x = 0; x < tiles; ++x) {
        store->tile(urlTemplate, { 5, x, 3 });
        // Run after each ask so the tiles arrive in order of x, which makes it certain which are
        // the newest.
        base::RunLoop::main().runUntilIdle();
    }
    constexpr size_t tileBytes = 1024 * 1024 * 4;
    // Counted with cachedTile(), which looks at memory alone; tile() would start loading the
    // dropped ones again and disturb what is being measured. All 24 tiles together would take 96
    // MB, more than the budget, so some must have gone.
    size_t kept = 0;
    for (int x = 0; x < tiles; ++x)
        kept += store->cachedTile(urlTemplate, { 5, x, 3 }).has_value();
    EXPECT_LE(kept * tileBytes, MapTileStore::memoryCapacityBytes) << kept << " large tiles kept";
    // The store's own total must match the tiles still held, so bytes of dropped tiles have to be
    // subtracted.
    EXPECT_EQ(store->memoryBytes(), kept * tileBytes);
    EXPECT_GE(kept, 1u);
    // The newest tiles are the ones kept.
    EXPECT_TRUE(store->cachedTile(urlTemplate, { 5, tiles - 1, 3 }));
    EXPECT_FALSE(store->cachedTile(urlTemplate, { 5, 0, 3 }));
}
