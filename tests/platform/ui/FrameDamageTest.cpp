// Tests that frames drawn over the last, repainting only what changed, match whole repaints.
#include "LiveFrameFixture.h"
#include "PixelDifference.h"

#include "platform/gfx/Context.h"
#include "platform/gfx/ImageContext.h"
#include "platform/ui/FrameDamage.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RepaintBuffer.h"
#include "platform/ui/View.h"

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace ui;

namespace {

constexpr double kScale = 2;
constexpr int kWidth = 300;
constexpr int kHeight = 400;

gfx::Image picture(gfx::Color color, double size)
{
    gfx::ImageContext context({ size, size }, false, 1);
    context.context().setFillColor(color);
    context.context().fillRect({ 0, 0, size, size });
    context.context().setFillColor(gfx::Color::white());
    context.context().fillEllipse({ size / 4, size / 4, size / 2, size / 2 });
    return context.image();
}

// An editor-like screen: a backdrop, two bars with a text and a picture, a
// clipping scroller holding a card with a shadow, and a badge over it all.
struct Scene {
    std::shared_ptr<View> root;
    std::shared_ptr<View> topBar;
    std::shared_ptr<Label> title;
    std::shared_ptr<View> bottomBar;
    std::shared_ptr<View> scroller;
    std::shared_ptr<View> card;
    std::shared_ptr<Label> cardText;
    std::shared_ptr<ImageView> cardPicture;
    std::shared_ptr<View> badge;
    std::shared_ptr<View> extra;
    std::shared_ptr<ImageView> wide;

    Scene()
    {
        root = View::create({ 0, 0, kWidth, kHeight });
        root->setBackgroundColor(gfx::Color::rgb(0.3, 0.3, 0.32));
        topBar = View::create({ 0, 0, kWidth, 44 });
        topBar->setBackgroundColor(gfx::Color::rgb(0.1, 0.1, 0.12));
        title = Label::create({ 10, 8, 200, 28 });
        title->setText("Front side");
        title->setTextColor(gfx::Color::white());
        topBar->addSubview(title);
        bottomBar = View::create({ 0, kHeight - 60, kWidth, 60 });
        bottomBar->setBackgroundColor(gfx::Color::rgb(0.1, 0.1, 0.12));
        auto icon = ImageView::create({ 20, 10, 40, 40 });
        icon->setImage(picture(gfx::Color::blue(), 40));
        bottomBar->addSubview(icon);
        scroller = View::create({ 0, 44, kWidth, kHeight - 104 });
        scroller->setClipsToBounds(true);
        card = View::create({ 40, 80, 220, 126 });
        card->setBackgroundColor(gfx::Color::white());
        card->layer()->setShadowOpacity(0.5);
        card->layer()->setShadowRadius(6);
        card->layer()->setShadowOffset({ 0, 3 });
        cardPicture = ImageView::create({ 12, 12, 90, 90 });
        cardPicture->setImage(picture(gfx::Color::red(), 90));
        card->addSubview(cardPicture);
        cardText = Label::create({ 110, 40, 100, 30 });
        cardText->setText("Ada Lovelace");
        card->addSubview(cardText);
        scroller->addSubview(card);
        badge = View::create({ 240, 60, 30, 30 });
        badge->setBackgroundColor(gfx::Color::green().withAlpha(0.7));
        badge->layer()->setCornerRadius(15);
        root->addSubview(scroller);
        root->addSubview(topBar);
        root->addSubview(bottomBar);
        root->addSubview(badge);
    }
};

// The same scene twice, changed alike frame by frame: one drawn over its
// last frame (repainting what changed) and one repainted whole each frame.
// Two scenes rather than one drawn twice, since drawing a frame changes
// what the next one keeps and reuses.
class FrameDamageTest : public LiveFrameFixture {
protected:
    void SetUp() override
    {
        LiveFrameFixture::SetUp();
        RenderTracker::shared().setDrawsLiveFrames(true);
        kept = cairo_image_surface_create(CAIRO_FORMAT_RGB24, int(kWidth * kScale), int(kHeight * kScale));
        whole = cairo_image_surface_create(CAIRO_FORMAT_RGB24, int(kWidth * kScale), int(kHeight * kScale));
    }
    void TearDown() override
    {
        cairo_surface_destroy(kept);
        cairo_surface_destroy(whole);
        LiveFrameFixture::TearDown();
    }

    // Draws one frame of `scene` into `target` as the screen renderer does:
    // black beneath, then the tree; over the last frame when `overLast`, put
    // on the target only where it repaints.
    double drawFrame(cairo_surface_t* target, Scene& scene, bool overLast)
    {
        double repainted = kWidth * kScale * kHeight * kScale;
        gfx::Context context(target, gfx::AffineTransform::scale(kScale, kScale));
        {
            std::optional<FrameDamage> damage;
            if (overLast)
                damage.emplace(context, std::vector<Layer*> { scene.root->layer().get() });
            auto draw = [&](gfx::Context& into) {
                cairo_t* cr = into.cairo();
                cairo_save(cr);
                cairo_set_source_rgb(cr, 0, 0, 0);
                cairo_paint(cr);
                cairo_restore(cr);
                scene.root->layer()->renderInSuperlayerSpace(into);
            };
            if (damage && !damage->isWhole()) {
                RepaintBuffer buffer(context, damage->repaintedAreas());
                draw(buffer.context());
                buffer.putOnTarget();
            } else {
                draw(context);
            }
            if (damage)
                repainted = damage->repaintedPixels();
        }
        context.flush();
        cairo_surface_flush(target);
        return repainted;
    }

    // Where the two pictures first differ, or empty when they are the same.
    std::string firstDifference() const
    {
        int width = cairo_image_surface_get_width(kept), height = cairo_image_surface_get_height(kept);
        int stride = cairo_image_surface_get_stride(kept);
        const unsigned char* a = cairo_image_surface_get_data(kept);
        const unsigned char* b = cairo_image_surface_get_data(whole);
        for (int y = 0; y < height; ++y) {
            auto* rowA = reinterpret_cast<const uint32_t*>(a + y * stride);
            auto* rowB = reinterpret_cast<const uint32_t*>(b + y * stride);
            for (int x = 0; x < width; ++x)
                if ((rowA[x] & 0xFFFFFF) != (rowB[x] & 0xFFFFFF))
                    return "pixel " + std::to_string(x) + "," + std::to_string(y);
        }
        return {};
    }

    struct Step {
        std::string name;
        std::function<void(Scene&)> change;
        // The part of the picture the frame over the last may repaint at most.
        double mostRepainted { 1 };
    };

    void play(const std::vector<Step>& steps)
    {
        double all = kWidth * kScale * kHeight * kScale;
        for (const auto& step : steps) {
            SCOPED_TRACE(step.name);
            step.change(drawnOver);
            step.change(drawnWhole);
            host.advance(1.0 / 60);
            double share = drawFrame(kept, drawnOver, true) / all;
            drawFrame(whole, drawnWhole, false);
            EXPECT_EQ(firstDifference(), "") << "the frame drawn over the last differs from a whole one";
            EXPECT_LE(share, step.mostRepainted) << "repainted more than what changed";
        }
    }

    Scene drawnOver;
    Scene drawnWhole;
    cairo_surface_t* kept { nullptr };
    cairo_surface_t* whole { nullptr };
};

void nothing(Scene&) { }

void pinchTo(Scene& scene, double zoom, double shift)
{
    scene.card->setTransform(gfx::AffineTransform::concat(
        gfx::AffineTransform::scale(zoom, zoom), gfx::AffineTransform::translation(shift, shift / 2)));
}

// Moving, zooming and changing views, with fingers down and up: every frame
// drawn over the last matches a whole repaint, pixel for pixel, and a pinch
// of the card repaints less than the whole screen (the bars stay as kept).
TEST_F(FrameDamageTest, FramesDrawnOverTheLastMatchWholeRepaints)
{
    // The card and its shadow, where they were and are, within the scroller:
    // the bars and the backdrop below the card are left as kept.
    constexpr double kPinch = 0.7;
    // Fingers lifting repaint the scroller, drawn as it is while they were
    // down and kept once they lift; the bars stay.
    constexpr double kLift = 0.75;
    std::vector<Step> steps {
        { "first frame", nothing },
        { "still", nothing },
        { "still again, kept", nothing },
        { "fingers land", [](Scene&) { RenderTracker::shared().setTouchesDown(2); }, 0 },
    };
    // The first move repaints the scroller, kept whole while it rested; the bars stay.
    steps.push_back({ "pinch out 1", [](Scene& s) { pinchTo(s, 1.07, 2.5); }, 0.75 });
    for (int i = 2; i <= 8; ++i)
        steps.push_back({ "pinch out " + std::to_string(i), [i](Scene& s) { pinchTo(s, 1 + 0.07 * i, 2.5 * i); }, kPinch });
    steps.push_back({ "scroller's bounds move under the card",
        [](Scene& s) { s.scroller->setBounds({ 6, 4, kWidth, kHeight - 104 }); } });
    steps.push_back({ "held still under the fingers", nothing, kPinch });
    steps.push_back({ "held still again", nothing, kPinch });
    // A layout changes nothing the backdrop paints itself.
    steps.push_back({ "layout asked of the backdrop", [](Scene& s) { s.root->setNeedsLayout(); }, kPinch });
    for (int i = 7; i >= 0; --i)
        steps.push_back({ "pinch in " + std::to_string(i), [i](Scene& s) { pinchTo(s, 1 + 0.05 * i, -2.0 * i); }, kPinch });
    steps.push_back({ "fingers lift", [](Scene&) { RenderTracker::shared().setTouchesDown(0); }, kLift });
    steps.push_back({ "still after the lift", nothing });
    steps.push_back({ "kept after the lift", nothing });
    steps.push_back({ "title text", [](Scene& s) { s.title->setText("Back side"); } });
    steps.push_back({ "text on the card", [](Scene& s) { s.cardText->setText("Grace Hopper"); } });
    steps.push_back({ "picture on the card", [](Scene& s) { s.cardPicture->setImage(picture(gfx::Color::green(), 90)); } });
    steps.push_back({ "badge moves", [](Scene& s) { s.badge->setCenter({ 150, 200 }); } });
    steps.push_back({ "badge hidden", [](Scene& s) { s.badge->setHidden(true); } });
    steps.push_back({ "badge shown under the bars", [](Scene& s) {
                         s.badge->setHidden(false);
                         s.root->sendSubviewToBack(s.badge);
                     } });
    steps.push_back({ "badge back on top", [](Scene& s) { s.root->bringSubviewToFront(s.badge); } });
    steps.push_back({ "a view comes", [](Scene& s) {
                         s.extra = View::create({ 60, 300, 80, 40 });
                         s.extra->setBackgroundColor(gfx::Color::blue());
                         s.card->superview()->addSubview(s.extra);
                     } });
    steps.push_back({ "the view goes", [](Scene& s) { s.extra->removeFromSuperview(); } });
    steps.push_back({ "card colour", [](Scene& s) { s.card->setBackgroundColor(gfx::Color::rgb(1, 0.95, 0.85)); } });
    steps.push_back({ "bar fades", [](Scene& s) { s.bottomBar->setAlpha(0.5); } });
    steps.push_back({ "badge starts sliding", [](Scene& s) {
                         View::animate(0.2, [&s] { s.badge->setCenter({ 60, 330 }); });
                     } });
    for (int i = 0; i < 14; ++i)
        steps.push_back({ "badge slides " + std::to_string(i), nothing });
    steps.push_back({ "fingers land again", [](Scene&) { RenderTracker::shared().setTouchesDown(2); }, 0 });
    steps.push_back({ "pinch again 1", [](Scene& s) { pinchTo(s, 0.94, 3.0); } });
    for (int i = 2; i <= 4; ++i)
        steps.push_back({ "pinch again " + std::to_string(i), [i](Scene& s) { pinchTo(s, 1 - 0.06 * i, 3.0 * i); }, kPinch });
    steps.push_back({ "lift again", [](Scene&) { RenderTracker::shared().setTouchesDown(0); }, kLift });
    steps.push_back({ "at rest", nothing });
    steps.push_back({ "at rest, kept", nothing });
    steps.push_back({ "nothing changes", nothing, 0 });
    // Zoomed past the scroller, the card keeps only the pixels round what
    // shows: whether they serve a move is the whole frame's choice.
    steps.push_back({ "zoomed far in", [](Scene& s) { pinchTo(s, 4, -440); } });
    steps.push_back({ "zoomed, still", nothing });
    steps.push_back({ "zoomed, kept", nothing });
    steps.push_back({ "fingers on the zoomed card", [](Scene&) { RenderTracker::shared().setTouchesDown(2); } });
    for (int i = 1; i <= 6; ++i)
        steps.push_back({ "zoomed card dragged " + std::to_string(i), [i](Scene& s) { pinchTo(s, 4 - 0.05 * i, -440 + 20.0 * i); } });
    steps.push_back({ "fingers lift off the zoomed card", [](Scene&) { RenderTracker::shared().setTouchesDown(0); }, kLift });
    steps.push_back({ "zoomed card at rest", nothing });
    steps.push_back({ "zoomed card kept", nothing });
    // A tap that changes nothing repaints nothing, landing or lifting.
    steps.push_back({ "a tap lands", [](Scene&) { RenderTracker::shared().setTouchesDown(1); }, 0 });
    steps.push_back({ "the tap lifts", [](Scene&) { RenderTracker::shared().setTouchesDown(0); }, 0 });
    play(steps);
}

// Fingers landing repaint only what changes: a card moved, then held still
// while its text fades (drawn exactly, its kept pixels left off its grid),
// is drawn on the frames under the fingers as a whole frame draws it.
// A caret blinking and stepping over the card's scaled picture and the
// badge's round edge: what a frame repaints ends inside them, and their
// pixels there are a whole frame's to the level (a frame clipped to what
// changed samples the picture and covers the round edge otherwise).
TEST_F(FrameDamageTest, ACaretOverAScaledPictureAndARoundEdgeRepaintsThemAsAWholeFrameDoes)
{
    auto addCaret = [](Scene& s) {
        s.extra = View::create({ 96.3, 101.7, 1.5, 19.25 });
        s.extra->setBackgroundColor(gfx::Color::blue());
        s.root->addSubview(s.extra);
    };
    std::vector<Step> steps {
        { "first frame", nothing },
        { "still", nothing },
        { "kept", nothing },
        { "caret shows", addCaret },
        { "caret hides", [](Scene& s) { s.extra->setHidden(true); }, 0.05 },
        { "caret shows again", [](Scene& s) { s.extra->setHidden(false); }, 0.05 },
    };
    for (int i = 1; i <= 6; ++i)
        steps.push_back({ "caret steps " + std::to_string(i),
            [i](Scene& s) { s.extra->setFrame({ 96.3 + 7.15 * i, 101.7 + 2.6 * i, 1.5, 19.25 }); }, 0.05 });
    steps.push_back({ "caret on the badge's edge", [](Scene& s) { s.extra->setFrame({ 243.6, 62.35, 1.5, 19.25 }); }, 0.05 });
    steps.push_back({ "caret off the badge", [](Scene& s) { s.extra->setFrame({ 268.2, 70.9, 1.5, 19.25 }); }, 0.05 });
    play(steps);
}

TEST_F(FrameDamageTest, FingersLandingOnACardHeldStillWhileItsTextFadesMatchWholeRepaints)
{
    std::vector<Step> steps {
        { "first frame", nothing },
        { "still", nothing },
        { "still again, kept", nothing },
        { "card moved", [](Scene& s) { pinchTo(s, 1.1, 4); } },
        { "card held still while its text fades", [](Scene& s) {
             View::animate(0.5, [&s] { s.cardText->setAlpha(0.2); });
         } },
        { "held still, fading", nothing },
        { "fingers land while it fades", [](Scene&) { RenderTracker::shared().setTouchesDown(2); } },
        { "fading under the fingers", nothing },
        { "fingers lift", [](Scene&) { RenderTracker::shared().setTouchesDown(0); } },
    };
    play(steps);
}

// Fingers lifting off a pinched card repaint what was drawn roughly or
// waited for them to be kept (the scroller round the card, holding
// translucent notes over each other), not the whole screen, and the frame
// is still a whole repaint's.
TEST_F(FrameDamageTest, FingersLiftingOffAPinchedCardRepaintLessThanTheScreen)
{
    std::vector<Step> steps {
        { "translucent notes under the card", [](Scene& s) {
             s.extra = View::create({ 30, 250, 160, 30 });
             s.extra->setBackgroundColor(gfx::Color::rgb(0.2, 0.4, 0.9).withAlpha(0.45));
             auto inner = View::create({ 20, 6, 70, 18 });
             inner->setBackgroundColor(gfx::Color::rgb(0.9, 0.3, 0.1).withAlpha(0.55));
             inner->layer()->setCornerRadius(7);
             s.extra->addSubview(inner);
             auto text = Label::create({ 4, 2, 150, 26 });
             text->setText("Notes, kept");
             text->setTextColor(gfx::Color::white().withAlpha(0.8));
             s.extra->addSubview(text);
             s.scroller->addSubview(s.extra);
         } },
        { "still", nothing },
        { "still again, kept", nothing },
        { "fingers land", [](Scene&) { RenderTracker::shared().setTouchesDown(2); } },
        { "pinch 1", [](Scene& s) { pinchTo(s, 1.05, 1.5); } },
        { "pinch 2", [](Scene& s) { pinchTo(s, 1.1, 3); } },
        { "held still under the fingers", nothing },
        // The scroller and the card within it; the bars stay.
        { "fingers lift", [](Scene&) { RenderTracker::shared().setTouchesDown(0); }, 0.75 },
        { "at rest", nothing },
    };
    play(steps);
}

// What a frame kept of a layer, and so what later frames may composite,
// is the whole frame's choice, though only part of the picture is repainted.
TEST_F(FrameDamageTest, PixelsKeptOnAFrameOverTheLastAreTheWholeFramesPixels)
{
    std::vector<Step> steps {
        { "first frame", nothing },
        { "still", nothing },
        { "still again, kept", nothing },
        { "fingers land", [](Scene&) { RenderTracker::shared().setTouchesDown(2); } },
    };
    // A picture wider than the scroller comes while fingers are down; it is
    // kept on its second frame, only round what shows of it, and dragged.
    steps.push_back({ "a wide picture comes", [](Scene& s) {
                         s.wide = ImageView::create({ -500, 150, 700, 120 });
                         s.wide->setImage(picture(gfx::Color::blue(), 120));
                         s.scroller->addSubview(s.wide);
                     } });
    steps.push_back({ "the wide picture is kept", nothing, 0.5 });
    for (int i = 1; i <= 4; ++i)
        steps.push_back({ "wide picture dragged " + std::to_string(i),
            [i](Scene& s) { s.wide->setCenter({ -150 + 45.0 * i, 210 }); }, 0.5 });
    steps.push_back({ "fingers lift", [](Scene&) { RenderTracker::shared().setTouchesDown(0); } });
    steps.push_back({ "at rest", nothing });
    play(steps);
}

// A snapshot drawn between two frames, at another scale, makes its own
// shadow masks: the next frame, under fingers that landed, draws the shadow
// of a card in a view laid over the whole screen (which keeps no pixels)
// from what the snapshot left, and repaints it.
TEST_F(FrameDamageTest, AShadowDrawnFromASnapshotsMaskUnderLandingFingersMatchesAWholeRepaint)
{
    auto castOverTheScreen = [](Scene& s) {
        s.extra = View::create(s.root->bounds());
        s.extra->layer()->setShadowOpacity(0.5);
        s.extra->layer()->setShadowRadius(6);
        s.extra->layer()->setShadowOffset({ 0, 3 });
        auto card = View::create({ 50, 120, 200, 110 });
        card->setBackgroundColor(gfx::Color::white());
        s.extra->addSubview(card);
        s.root->addSubview(s.extra);
    };
    // Taken once the frame is drawn, as a test or a save takes one, and
    // fingers land before the next.
    auto snapshotThenFingers = [](Scene& s) {
        gfx::ImageContext context(s.root->bounds().size, true, 3);
        s.root->layer()->renderInContext(context.context());
        RenderTracker::shared().setTouchesDown(2);
    };
    std::vector<Step> steps {
        { "a card cast over the screen", castOverTheScreen },
        { "still", nothing },
        { "still again", nothing },
        { "a snapshot at another scale, then fingers land", snapshotThenFingers },
        { "fingers lift", [](Scene&) { RenderTracker::shared().setTouchesDown(0); } },
    };
    play(steps);
}

// A picture kept as pixels while shrunk on the screen, then grown to fill
// it (as a turning window's backdrop does), keeps none: fingers landing
// later draw it as it is, as the frame before did.
TEST_F(FrameDamageTest, APictureThatCameToFillTheScreenIsDrawnAsItIsWhenFingersLand)
{
    std::vector<Step> steps {
        { "a shrunk picture", [](Scene& s) {
             s.wide = ImageView::create(s.root->bounds());
             s.wide->setImage(picture(gfx::Color::blue(), 120));
             s.wide->setTransform(gfx::AffineTransform::scale(0.9, 0.9));
             s.root->addSubview(s.wide);
         } },
        { "still", nothing },
        { "still again, kept", nothing },
        { "the picture fills the screen", [](Scene& s) { s.wide->setTransform(gfx::AffineTransform::identity()); } },
        { "still", nothing },
        { "still again", nothing },
        { "fingers land", [](Scene&) { RenderTracker::shared().setTouchesDown(1); } },
        { "fingers lift", [](Scene&) { RenderTracker::shared().setTouchesDown(0); } },
    };
    play(steps);
}

}

namespace {

// A view whose layout, once a move is asked for, asks for further passes
// and moves the badge only in the last, as the editor's steps that wait for
// the next layout pass do.
class LaterPassLayout : public View {
public:
    static std::shared_ptr<LaterPassLayout> create(gfx::Rect frame)
    {
        return std::shared_ptr<LaterPassLayout>(new LaterPassLayout(frame));
    }
    std::shared_ptr<View> badge;
    void moveBadgeLater(gfx::Rect to, int passesBefore)
    {
        m_moveTo = to;
        m_passesBefore = passesBefore;
        setNeedsLayout();
    }

protected:
    using View::View;
    void layoutSubviews() override
    {
        if (!m_moveTo)
            return;
        if (m_passesBefore > 0) {
            --m_passesBefore;
            setNeedsLayout();
            return;
        }
        badge->setFrame(*m_moveTo);
        m_moveTo.reset();
    }

private:
    std::optional<gfx::Rect> m_moveTo;
    int m_passesBefore { 0 };
};

class LayoutPassesFrames : public LiveFrameFixture, public ::testing::WithParamInterface<int> { };

}

// A layout pass that asks for another moves a view in that one, or a few
// passes later: the window's frame, drawn over the last and repainting only
// what changed, shows the view where it now lies and nothing where it was,
// as a snapshot does.
TEST_P(LayoutPassesFrames, AViewMovedByALaterLayoutPassIsRepaintedWhereItWasAndIs)
{
    host.setDrawsWindowFrames(true);
    window->setBackgroundColor(gfx::Color::white());
    auto holder = LaterPassLayout::create(window->bounds());
    holder->badge = View::create({ 20, 20, 40, 40 });
    holder->badge->setBackgroundColor(gfx::Color::blue());
    holder->addSubview(holder->badge);
    window->addSubview(holder);
    host.advance(0.1);
    host.advance(0.1);
    holder->moveBadgeLater({ 200, 300, 40, 40 }, GetParam());
    host.advance(0.1);
    auto frame = host.windowFrame();
    constexpr uint32_t kWhite = 0xFFFFFFFF, kBlue = 0xFF0000FF;
    EXPECT_EQ(frame.pixelARGB(40, 40), kWhite) << "where the badge was";
    EXPECT_EQ(frame.pixelARGB(220, 320), kBlue) << "where the badge is";
    EXPECT_EQ(largestDifference(frame, host.renderScreen(1)), 0);
}

// Three passes: the badge moved while the frame was being drawn, after it
// worked out what to repaint; five: later still.
INSTANTIATE_TEST_SUITE_P(PassesBefore, LayoutPassesFrames, ::testing::Values(3, 5));
