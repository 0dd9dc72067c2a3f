// Tests that every animation resource loads, shows and moves.
#include "tools/ResourceManifest.h"

#include "platform/BuildConfig.h"
#include "platform/kit/VectorAnimation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

int drawnPixels(const gfx::Image& frame)
{
    int count = 0;
    for (int y = 0; y < frame.pixelHeight(); y += 2)
        for (int x = 0; x < frame.pixelWidth(); x += 2)
            count += (frame.pixelARGB(x, y) >> 24) > 0;
    return count;
}

// The built animation file of this name, parsed; null when it does not load.
std::shared_ptr<kit::VectorAnimation> builtAnimation(const std::string& name)
{
    std::ifstream in(fs::path(buildconfig::kBuildResourceDir) / (name + ".json"));
    const std::string json { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
    return kit::VectorAnimation::fromJson(json, name);
}

}

// The animation views play these files: each must load in the player, show
// something, and move.
TEST(AnimationResources, EveryAnimationLoadsShowsAndMoves)
{
    const auto entries = tools::readResourceManifest(fs::path(buildconfig::kSourceResourceDir) / "manifest.txt");
    for (const auto& entry : entries) {
        if (entry.kind != "animation")
            continue;
        SCOPED_TRACE(entry.file);
        std::ifstream in(fs::path(buildconfig::kBuildResourceDir) / entry.file);
        const std::string json { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
        const auto animation = kit::VectorAnimation::fromJson(json, entry.file);
        ASSERT_TRUE(animation);
        EXPECT_GT(animation->duration(), 0);
        EXPECT_EQ(animation->size(), gfx::Size(entry.width, entry.height));
        const auto start = animation->render(0, 64, 64), middle = animation->render(0.5, 64, 64);
        ASSERT_FALSE(start.isNull());
        ASSERT_FALSE(middle.isNull());
        EXPECT_GT(drawnPixels(start) + drawnPixels(middle), 0);
        bool moved = false;
        for (int y = 0; y < 64 && !moved; ++y)
            for (int x = 0; x < 64 && !moved; ++x)
                moved = start.pixelARGB(x, y) != middle.pixelARGB(x, y);
        EXPECT_TRUE(moved) << "the first and the middle frame are the same picture";
    }
}

namespace {

// The mean height of the drawn pixels, as a share of the frame's height.
double drawnMiddle(const gfx::Image& frame)
{
    double sum = 0;
    int count = 0;
    for (int y = 0; y < frame.pixelHeight(); ++y)
        for (int x = 0; x < frame.pixelWidth(); ++x)
            if ((frame.pixelARGB(x, y) >> 24) > 0) {
                sum += y;
                ++count;
            }
    return count ? sum / count / frame.pixelHeight() : 0.5;
}

class TurningAnimation : public ::testing::TestWithParam<const char*> { };

}

// The looping animations turn their shapes about the middle: half a loop on,
// what started above the middle is below it (a band that shows only part of
// the animation still sees it move through).
TEST_P(TurningAnimation, TurnsItsShapesAboutTheMiddle)
{
    const auto animation = builtAnimation(GetParam());
    ASSERT_TRUE(animation);
    const auto size = animation->size();
    const int width = 120, height = static_cast<int>(120 * size.height / size.width);
    EXPECT_LT(drawnMiddle(animation->render(0, width, height)), 0.45);
    EXPECT_GT(drawnMiddle(animation->render(0.5, width, height)), 0.55);
}

INSTANTIATE_TEST_SUITE_P(Loops, TurningAnimation, ::testing::Values("Veltrano", "settingstop", "loading", "CellPreviewAnimation"));

// The mockup's rotate hint is a phone outline that turns to lie on its side,
// in the ink of the interface, not the loading animation's coloured dots.
TEST(AnimationResources, TheRotateHintTurnsAPhoneOnItsSide)
{
    const auto animation = builtAnimation("rotateright");
    ASSERT_TRUE(animation);
    auto extent = [](const gfx::Image& frame) {
        int minX = frame.pixelWidth(), maxX = -1, minY = frame.pixelHeight(), maxY = -1;
        bool coloured = false;
        for (int y = 0; y < frame.pixelHeight(); ++y)
            for (int x = 0; x < frame.pixelWidth(); ++x) {
                auto argb = frame.pixelARGB(x, y);
                if ((argb >> 24) == 0)
                    continue;
                minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
                int r = (argb >> 16) & 0xFF, b = argb & 0xFF;
                coloured = coloured || std::abs(r - b) > 60;
            }
        return std::tuple { maxX - minX, maxY - minY, coloured };
    };
    auto [startWidth, startHeight, startColoured] = extent(animation->render(0, 100, 100));
    auto [endWidth, endHeight, endColoured] = extent(animation->render(0.9, 100, 100));
    EXPECT_GT(startHeight, startWidth * 1.4) << "upright at the start";
    EXPECT_GT(endWidth, endHeight * 1.4) << "on its side at the end";
    EXPECT_FALSE(startColoured || endColoured);
}

// The phone is drawn as an outline: its screen, the middle of the frame, lets
// the card show through at every stage of the turn instead of a filled plate.
TEST(AnimationResources, TheRotateHintPhoneIsAnOutlineNotAPlate)
{
    const auto animation = builtAnimation("rotateright");
    ASSERT_TRUE(animation);
    for (double progress : { 0.0, 0.3, 0.9 }) {
        auto frame = animation->render(progress, 100, 100);
        ASSERT_FALSE(frame.isNull());
        EXPECT_EQ(frame.pixelARGB(50, 50) >> 24, 0u) << "the phone's middle is filled at progress " << progress;
    }
}

// The settings screen's top band shows the middle of this banner, as tall as
// the band and about half as wide as the banner (aspect fill on a phone): the
// banner fills a good part of that window all through its loop, not a white
// block with a speck in it.
TEST(AnimationResources, TheSettingsBannerFillsTheBandItShowsIn)
{
    const auto animation = builtAnimation("settingstop");
    ASSERT_TRUE(animation);
    const auto size = animation->size();
    const int width = static_cast<int>(size.width), height = static_cast<int>(size.height);
    for (double progress : { 0.0, 0.25, 0.5, 0.75 }) {
        auto frame = animation->render(progress, width, height);
        int drawn = 0, total = 0;
        for (int y = 0; y < height; ++y)
            for (int x = width / 4; x < width * 3 / 4; ++x, ++total)
                drawn += (frame.pixelARGB(x, y) >> 24) > 0;
        EXPECT_GE(drawn * 4, total) << "less than a quarter of the band drawn at progress " << progress;
    }
}

// The badges that pulse in place (success, delete, rating, the QR pop-up's
// scan) draw their disc whole and in the middle of the frame at every step
// of the pulse: not cut by an edge into a half-moon.
class PulsingBadge : public ::testing::TestWithParam<const char*> { };

TEST_P(PulsingBadge, DrawsItsDiscWholeInTheMiddle)
{
    auto animation = builtAnimation(GetParam());
    ASSERT_TRUE(animation);
    for (double progress : { 0.0, 0.25, 0.5, 0.75 }) {
        SCOPED_TRACE(progress);
        auto frame = animation->render(progress, 100, 100);
        ASSERT_FALSE(frame.isNull());
        int minX = 100, maxX = -1, minY = 100, maxY = -1;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                if ((frame.pixelARGB(x, y) >> 24) > 0) {
                    minX = std::min(minX, x), maxX = std::max(maxX, x);
                    minY = std::min(minY, y), maxY = std::max(maxY, y);
                }
        ASSERT_GE(maxX, 0) << "nothing is drawn";
        EXPECT_GT(minX, 0);
        EXPECT_GT(minY, 0) << "the disc is cut by the top edge";
        EXPECT_LT(maxX, 99);
        EXPECT_LT(maxY, 99);
        EXPECT_NEAR((minX + maxX) / 2.0, 49.5, 5) << "the disc is not in the middle";
        EXPECT_NEAR((minY + maxY) / 2.0, 49.5, 5) << "the disc is not in the middle";
        EXPECT_NEAR(maxX - minX, maxY - minY, 3) << "the disc is not round";
    }
}

INSTANTIATE_TEST_SUITE_P(Badges, PulsingBadge, ::testing::Values("scananimation", "SuccessAnimationHud", "DeleteAnimationHud", "rateanim"));
