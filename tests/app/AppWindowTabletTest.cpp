// A tablet's window on the desktop: its shape is the tablet's orientation. A
// window made wider than tall shows the home screen laid out for landscape:
// the intro title in the middle, all nine fields of the card form above the
// carousel, and both of the form's buttons between them.
#include "tests/app/AppWindowFixture.h"

#include <algorithm>
#include <cmath>

namespace {

using appwindow::AppWindow;
using appwindow::near;

struct Tablet {
    const char* profile;
    double screenWidth; // points, held upright
    double plateHeight; // the form's plates, points
};

// A plate is white at a tenth of its opacity over the home screen's ground:
// its blue-grey, or the lighter stripe behind the form.
bool isPlate(uint32_t argb)
{
    for (uint32_t ground : { 0x40506Du, 0x54688Cu }) {
        bool match = true;
        for (int shift : { 0, 8, 16 }) {
            double g = ground >> shift & 0xFF;
            double expected = g + 0.1 * (255 - g);
            match = match && std::abs(double(argb >> shift & 0xFF) - expected) <= 3;
        }
        if (match)
            return true;
    }
    return false;
}

// The white of the buttons' titles (their glyphs' cores).
bool isWhite(uint32_t argb)
{
    return near(argb, 0xFFFFFF, 25);
}

// The intro's light white text, its edges blended into the ground: a light
// grey (the decorations above the form are darker, the top animation's
// dots coloured).
bool isTitleText(uint32_t argb)
{
    int r = argb >> 16 & 0xFF, g = argb >> 8 & 0xFF, b = argb & 0xFF;
    return std::min({ r, g, b }) >= 180 && std::max({ r, g, b }) - std::min({ r, g, b }) <= 40;
}

// The carousel's card: the test's card picture is this blue.
bool isCard(uint32_t argb)
{
    return near(argb, 0x336699, 3);
}

struct HomeLayout {
    std::vector<std::pair<int, int>> plates; // top and bottom row of each plate, window pixels
    int cardTop { -1 };
};

class AppWindowTablet : public AppWindow {
protected:
    Tablet tablet {};

    double pixelsPerPoint(const gfx::Image& image) const
    {
        double points = image.pixelWidth() > image.pixelHeight() ? tablet.screenWidth * image.pixelWidth() / image.pixelHeight()
                                                                 : tablet.screenWidth;
        return image.pixelWidth() / points;
    }

    // Down a column right of the window's middle (inside the plates, clear
    // of their placeholders and of the carousel's card) to the card's top:
    // the plates met on the way.
    HomeLayout layoutOf(const gfx::Image& image) const
    {
        HomeLayout found;
        int middle = image.pixelWidth() / 2;
        // (Ten rows of its blue: the top animation's edge can be as blue.)
        for (int y = 0, run = 0; y < image.pixelHeight() && found.cardTop < 0; ++y) {
            run = isCard(image.pixelARGB(middle, y)) ? run + 1 : 0;
            if (run == 10)
                found.cardTop = y - 9;
        }
        int bottom = found.cardTop < 0 ? image.pixelHeight() : found.cardTop;
        int column = middle + int(std::lround(60 * pixelsPerPoint(image)));
        int shortest = int(0.8 * tablet.plateHeight * pixelsPerPoint(image));
        // (A row or two where the ground changes under a plate is blended.)
        int runStart = -1, lastPlate = -10;
        for (int y = 0; y <= bottom; ++y) {
            bool plate = y < bottom && isPlate(image.pixelARGB(column, y));
            if (plate) {
                if (runStart < 0)
                    runStart = y;
                lastPlate = y;
            } else if (runStart >= 0 && (y - lastPlate > 2 || y == bottom)) {
                if (lastPlate + 1 - runStart >= shortest)
                    found.plates.push_back({ runStart, lastPlate });
                runStart = -1;
            }
        }
        return found;
    }

    // Groups of white text in a band of rows, told apart by gaps of more
    // than `gap` pixels across or down.
    static int textGroupsIn(const gfx::Image& image, int top, int bottom, int gap)
    {
        std::vector<gfx::Rect> groups;
        for (int y = std::max(0, top); y < std::min(bottom, image.pixelHeight()); ++y)
            for (int x = 0; x < image.pixelWidth(); ++x) {
                if (!isWhite(image.pixelARGB(x, y)))
                    continue;
                // The pixel joins every group it is near, which become one.
                gfx::Rect joined { double(x), double(y), 1, 1 };
                std::vector<gfx::Rect> apart;
                for (const auto& group : groups) {
                    if (group.insetBy(-gap, -gap).intersects(joined))
                        joined = joined.unionWith(group);
                    else
                        apart.push_back(group);
                }
                apart.push_back(joined);
                groups = std::move(apart);
            }
        return int(groups.size());
    }

    // The intro's text in a band, left and right: its middle column.
    static std::optional<double> textMiddleIn(const gfx::Image& image, int top, int bottom)
    {
        int left = image.pixelWidth(), right = -1;
        for (int y = std::max(0, top); y < std::min(bottom, image.pixelHeight()); ++y)
            for (int x = 0; x < image.pixelWidth(); ++x)
                if (isTitleText(image.pixelARGB(x, y))) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        if (right < 0)
            return std::nullopt;
        return (left + right) / 2.0;
    }

    // What every shape of the home screen must show: the nine plates above
    // the carousel's card, the two buttons between them, the intro title
    // above the form in the window's middle (below the header's buttons).
    void expectHomeLaidOut(const gfx::Image& image, const char* shape)
    {
        SCOPED_TRACE(shape);
        auto layout = layoutOf(image);
        ASSERT_GE(layout.cardTop, 0) << "no carousel card in the window";
        ASSERT_EQ(layout.plates.size(), 9u) << "the nine fields do not all stand above the carousel";
        int lastPlate = layout.plates.back().second;
        // (Above the card's white border.)
        EXPECT_GE(textGroupsIn(image, lastPlate + 1, layout.cardTop - 5, 12), 2)
            << "\"Create a card\" and \"Digital Card\" are not both between the form and the carousel";
        double scale = pixelsPerPoint(image);
        int headerBottom = int((24 + 50) * scale);
        auto middle = textMiddleIn(image, headerBottom, layout.plates.front().first);
        ASSERT_TRUE(middle) << "no intro title above the form";
        EXPECT_NEAR(*middle, image.pixelWidth() / 2.0, 6) << "the intro title is off the window's middle";
    }

    // Started upright, turned to landscape and back.
    void turnTheHomeScreen(const Tablet& which);
};

void AppWindowTablet::turnTheHomeScreen(const Tablet& which)
{
    tablet = which;
    start(false, { "--device", tablet.profile });
    auto formShown = [&](const gfx::Image& image) { return layoutOf(image).plates.size() == 9; };
    ASSERT_TRUE(formShown(waitUntilShown(formShown))) << "the card form was not drawn";
    auto portrait = waitUntilSettled();
    keep(portrait, std::string("app-window-tablet-") + tablet.profile + "-portrait.png");
    expectHomeLaidOut(portrait, "portrait");
    auto upright = x->geometry(window);

    ASSERT_TRUE(x->resize(window, upright.height, upright.width)) << "the window did not take the new size";
    auto turned = [&](const gfx::Image& image) { return image.pixelWidth() == upright.height && formShown(image); };
    waitUntilShown(turned);
    auto landscape = waitUntilSettled();
    keep(landscape, std::string("app-window-tablet-") + tablet.profile + "-landscape.png");
    ASSERT_EQ(landscape.pixelWidth(), upright.height);
    expectHomeLaidOut(landscape, "landscape");
    // The screen fills the wide window: no bars beside it.
    for (int column : { 1, landscape.pixelWidth() - 2 })
        EXPECT_NE(landscape.pixelARGB(column, landscape.pixelHeight() / 2) & 0xFFFFFF, 0x1E1E1Eu) << "at column " << column;

    // Turned back, the form stands where it stood.
    ASSERT_TRUE(x->resize(window, upright.width, upright.height)) << "the window did not take its first size";
    waitUntilShown([&](const gfx::Image& image) { return image.pixelWidth() == upright.width && formShown(image); });
    auto back = waitUntilSettled();
    keep(back, std::string("app-window-tablet-") + tablet.profile + "-portrait-again.png");
    expectHomeLaidOut(back, "portrait again");
    EXPECT_EQ(layoutOf(back).plates, layoutOf(portrait).plates);
    EXPECT_EQ(layoutOf(back).cardTop, layoutOf(portrait).cardTop);

    x->requestClose(window);
    EXPECT_EQ(waitForExit(), 0) << console();
}

TEST_F(AppWindowTablet, AnIPadProWindowTurnedToLandscapeShowsTheWholeFormAboveTheCarousel)
{
    turnTheHomeScreen({ "ipad-pro-11", 834, 46 });
}

TEST_F(AppWindowTablet, AnIPadWindowTurnedToLandscapeShowsTheWholeFormAboveTheCarousel)
{
    turnTheHomeScreen({ "ipad", 768, 40 });
}

}
