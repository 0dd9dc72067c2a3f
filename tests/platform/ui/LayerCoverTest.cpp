// Tests of skipping what opaque views cover.
#include "CountingView.h"
#include "LiveFrameFixture.h"
#include "PixelDifference.h"

#include "platform/ui/LayerContentsCache.h"

#include <functional>
#include <numbers>

using namespace ui;

namespace {

// What a window on screen may leave undrawn: a sibling that an opaque view
// above hides completely, and the part of a shadow that its own caster
// covers. Snapshots draw everything.
class Covering : public LiveFrameFixture { };

struct Cover {
    const char* name;
    std::function<void(View& over)> shape;
    bool hides;
};

void PrintTo(const Cover& cover, std::ostream* out)
{
    *out << cover.name;
}

class CoveringSiblings : public Covering, public ::testing::WithParamInterface<Cover> { };

TEST_P(CoveringSiblings, SkipOnlyWhatAnOpaqueViewHidesWhole)
{
    auto under = CountingView::create({ 40, 60, 160, 100 });
    under->setClipsToBounds(true);
    window->addSubview(under);
    auto over = View::create(under->frame());
    over->setBackgroundColor(gfx::Color::rgb(0.2, 0.6, 0.4));
    GetParam().shape(*over);
    window->addSubview(over);

    auto live = liveFrame();
    EXPECT_EQ(under->draws, GetParam().hides ? 0 : 1);
    EXPECT_LE(largestDifference(live, exactFrame()), kRounding);
    int drawn = under->draws;
    window->snapshotImage(2, true);
    EXPECT_EQ(under->draws, drawn + 1) << "a snapshot draws every view";
}

INSTANTIATE_TEST_SUITE_P(Table, CoveringSiblings,
    ::testing::Values(Cover { "sameFrame", [](View&) { }, true },
        Cover { "larger", [](View& v) { v.setFrame(v.frame().insetBy(-10, -10)); }, true },
        Cover { "roundedButLarger", [](View& v) { v.setFrame(v.frame().insetBy(-30, -30)); v.layer()->setCornerRadius(20); }, true },
        Cover { "smaller", [](View& v) { v.setFrame(v.frame().insetBy(10, 0)); }, false },
        Cover { "rounded", [](View& v) { v.layer()->setCornerRadius(12); }, false },
        Cover { "translucent", [](View& v) { v.setBackgroundColor(gfx::Color::rgb(0.2, 0.6, 0.4).withAlpha(0.5)); }, false },
        Cover { "faded", [](View& v) { v.setAlpha(0.6); }, false },
        Cover { "turned", [](View& v) { v.setTransform(gfx::AffineTransform::rotation(std::numbers::pi / 60)); }, false },
        Cover { "hidden", [](View& v) { v.setHidden(true); }, false },
        Cover { "masked", [](View& v) {
                   auto mask = Layer::create();
                   mask->setFrame(v.bounds());
                   mask->setBackgroundColor(gfx::Color::black());
                   v.layer()->setMask(mask);
               },
            false }),
    [](const auto& info) { return std::string(info.param.name); });

// What a view draws past its bounds (its shadow, or drawing it does not
// clip, such as a text's shadow) still shows around a cover of its bounds.
TEST_F(Covering, DrawingPastTheBoundsShowsAroundTheCover)
{
    auto shadowed = CountingView::create({ 40, 60, 160, 100 });
    shadowed->setClipsToBounds(true);
    shadowed->layer()->setShadowOpacity(0.8);
    shadowed->layer()->setShadowOffset({ 0, 12 });
    window->addSubview(shadowed);
    auto unclipped = CountingView::create({ 40, 260, 160, 100 });
    window->addSubview(unclipped);
    for (auto& under : { shadowed, unclipped }) {
        auto over = View::create(under->frame());
        over->setBackgroundColor(gfx::Color::black());
        window->addSubview(over);
    }
    auto live = liveFrame();
    EXPECT_GT(shadowed->draws, 0);
    EXPECT_GT(unclipped->draws, 0);
    EXPECT_LE(largestDifference(live, exactFrame()), kRounding);
}

// A shadow is left out only beneath the opaque inside of its caster: the
// frames on screen, still and after a move, match a reference in which the
// caster does not cover its shadow (its holder is drawn without group
// opacity, so the whole shadow is painted) and which is drawn exactly.
struct Caster {
    const char* name;
    std::function<void(View& card)> shape;
};

void PrintTo(const Caster& caster, std::ostream* out)
{
    *out << caster.name;
}

class ShadowCasters : public Covering, public ::testing::WithParamInterface<Caster> {
protected:
    std::shared_ptr<View> makeHolder(bool paintsWholeShadow)
    {
        auto holder = View::create({ 0, 0, 320, 480 });
        auto card = View::create({ 30, 50, 220, 140 });
        card->setBackgroundColor(gfx::Color::rgb(0.95, 0.9, 0.8));
        card->addSubview(CountingView::create({ 20, 20, 80, 80 }));
        holder->addSubview(card);
        holder->layer()->setShadowOpacity(0.9);
        holder->layer()->setShadowRadius(6);
        holder->layer()->setShadowOffset({ 14, 20 });
        GetParam().shape(*card);
        if (paintsWholeShadow) {
            holder->setAlpha(holder->alpha() * 0.999);
            holder->layer()->setAllowsGroupOpacity(false);
        }
        return holder;
    }
    gfx::Image reference(const gfx::Point& cardCenter)
    {
        auto shown = window->subviews();
        for (auto& view : shown)
            view->setHidden(true);
        auto holder = makeHolder(true);
        holder->subviews().front()->setCenter(cardCenter);
        window->addSubview(holder);
        auto image = exactFrame();
        holder->removeFromSuperview();
        for (auto& view : shown)
            view->setHidden(false);
        return image;
    }
};

TEST_P(ShadowCasters, ShowTheWholeShadowThatShows)
{
    auto holder = makeHolder(false);
    window->addSubview(holder);
    auto card = holder->subviews().front();
    auto still = reference(card->center());
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_LE(largestDifference(liveFrame(), still), kRounding) << "still frame " << frame;
    // A card that keeps moving gets a rough shadow; the frame once it holds still is exact.
    for (int step = 1; step <= 3; ++step) {
        card->setCenter({ card->center().x + 7, card->center().y + 3 });
        liveFrame();
    }
    auto moved = reference(card->center());
    EXPECT_LE(largestDifference(liveFrame(), moved), kRounding);
    EXPECT_LE(largestDifference(exactFrame(), moved), kRounding);
}

INSTANTIATE_TEST_SUITE_P(Table, ShadowCasters,
    ::testing::Values(Caster { "opaque", [](View&) { } },
        Caster { "rounded", [](View& c) { c.layer()->setCornerRadius(30); } },
        Caster { "translucent", [](View& c) { c.setBackgroundColor(gfx::Color::rgb(0.9, 0.2, 0.2).withAlpha(0.4)); } },
        // The shadow shows through a translucent card round an opaque view
        // inside it, and through a translucent view inside it.
        Caster { "translucentHoldingAnOpaqueView", [](View& c) {
                    c.setBackgroundColor(gfx::Color::rgb(0.9, 0.2, 0.2).withAlpha(0.4));
                    auto inside = View::create({ 110, 30, 90, 90 });
                    inside->setBackgroundColor(gfx::Color::rgb(0.1, 0.3, 0.8));
                    c.addSubview(inside);
                } },
        Caster { "translucentHoldingATranslucentView", [](View& c) {
                    c.setBackgroundColor(gfx::Color::rgb(0.9, 0.2, 0.2).withAlpha(0.4));
                    auto inside = View::create({ 110, 30, 90, 90 });
                    inside->setBackgroundColor(gfx::Color::rgb(0.1, 0.3, 0.8).withAlpha(0.5));
                    c.addSubview(inside);
                } },
        Caster { "turned", [](View& c) { c.setTransform(gfx::AffineTransform::rotation(std::numbers::pi / 9)); } },
        Caster { "fadedWithoutGroup", [](View& c) {
                    c.superview()->setAlpha(0.5);
                    c.superview()->layer()->setAllowsGroupOpacity(false);
                } },
        Caster { "shadowPath", [](View& c) {
                    c.superview()->layer()->setShadowPath(gfx::Path::rect({ 20, 40, 260, 180 }));
                } }),
    [](const auto& info) { return std::string(info.param.name); });

}
