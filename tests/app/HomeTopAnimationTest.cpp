// The home screen's looping top animation stays in the header band: over a
// whole loop its shapes never cross the intro title under it.
#include "GalleryFixture.h"

#include "components/LAAnimatedLabel.h"

#include <cctype>
#include <string>

using namespace ornivel;

namespace {

class HomeTopAnimation : public GalleryFixture, public ::testing::WithParamInterface<const char*> { };

// A pixel of one of the animation's two colours (the blue circle, the orange dot).
bool showsAnimationColour(uint32_t argb)
{
    int r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    auto near = [&](int R, int G, int B) { return std::abs(r - R) < 40 && std::abs(g - G) < 40 && std::abs(b - B) < 40; };
    return near(31, 135, 230) || near(242, 166, 64);
}

}

TEST_P(HomeTopAnimation, NeverCrossesTheIntroTitle)
{
    ui::Screen::main().useProfile(*ui::DeviceProfile::named(GetParam()));
    launch();
    auto home = gallery();
    ASSERT_TRUE(home);
    host.advance(5); // the intro
    ASSERT_TRUE(home->topAnimation->superview());
    ASSERT_TRUE(home->topAnimation->isAnimationPlaying());
    auto title = home->bottomText->frame().unionWith(home->bottomText2->frame());
    int crossing = 0;
    for (int moment = 0; moment < 10; ++moment) {
        auto screen = host.renderScreen(1);
        ASSERT_FALSE(screen.isNull());
        for (int y = int(title.minY()); y < int(title.maxY()); ++y)
            for (int x = int(title.minX()); x < int(title.maxX()); ++x)
                crossing += showsAnimationColour(screen.pixelARGB(x, y));
        host.advance(0.2);
    }
    EXPECT_EQ(crossing, 0) << "the top animation is drawn over the title";
}

INSTANTIATE_TEST_SUITE_P(Profiles, HomeTopAnimation, ::testing::Values("iphone-xr", "ipad-pro-11", "iphone-se"),
    [](const auto& info) {
        std::string name = info.param;
        std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
        return name;
    });
