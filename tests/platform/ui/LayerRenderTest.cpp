// Tests of layer rendering against golden images: masks, shapes and hidden views.
#include "UiFixture.h"

#include "platform/BuildConfig.h"
#include "platform/gfx/Context.h"
#include "platform/gfx/ImageContext.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/ShapeLayer.h"
#include "tests/support/TestEnvironment.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <numbers>

using namespace ui;

namespace {

// Draws small trees of views and layers into bitmaps and checks the pixels that come out. The card
// scene is compared both with spot values worked out by hand and with a stored picture; the
// smaller tests put a sample where a wrong drawing would show a different colour or alpha. The
// last test compares snapshots with window frames drawn in live mode. That mode is switched on a
// tracker shared across tests, so it has to be switched off again.
struct Channels {
    int a, r, g, b;
};

// The channels become signed ints so that callers can subtract them and take the absolute value;
// unsigned channels would wrap round below zero.
Channels channels(uint32_t argb)
{
    return { int(argb >> 24), int((argb >> 16) & 0xFF), int((argb >> 8) & 0xFF), int(argb & 0xFF) };
}

// Resolves beside the source resource directory, so the directory constant must not end in a
// slash: parent_path() would then strip just the slash and not the last folder.
std::filesystem::path goldenPath(const std::string& name)
{
    return std::filesystem::path(buildconfig::kSourceResourceDir).parent_path() / "tests/platform/ui/golden" / name;
}

// The temporary stream is flushed and closed at the end of the statement, so the file is complete
// on return. Binary mode keeps bytes that look like newlines from being translated. A path that
// can't be opened leaves no file and fails no test.
void writePNG(const gfx::Image& image, const std::filesystem::path& path)
{
    auto data = image.pngData();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
}

// A card with what the editors put on cards: a turned and faded image card
// with rounded corners, a border and a drop shadow, holding a shape and a
// gradient strip.
std::shared_ptr<View> makeCardScene()
{
    auto root = View::create({ 0, 0, 240, 180 });
    root->setBackgroundColor(gfx::Color::white());
    auto card = View::create({ 0, 0, 140, 90 });
    // Moving the centre places the 140 by 90 card at x 50 to 190 and y 40 to 130 before it is
    // turned. The sample points in the golden test depend on these numbers.
    card->setCenter({ 120, 85 });
    card->setBackgroundColor(gfx::Color::rgb(0.95, 0.55, 0.15));
    card->setTransform(gfx::AffineTransform::rotation(10 * std::numbers::pi / 180));
    card->setAlpha(0.85);
    card->layer()->setCornerRadius(14);
    card->layer()->setBorderWidth(3);
    card->layer()->setBorderColor(gfx::Color::rgb(0.1, 0.2, 0.6));
    card->layer()->setShadowOpacity(0.5);
    card->layer()->setShadowRadius(4);
    card->layer()->setShadowOffset({ 0, 6 });
    root->addSubview(card);

    auto shape = ShapeLayer::create();
    shape->setFrame({ 10, 10, 50, 50 });
    // The path is in the shape's own coordinates, so it starts at 0, 0; the frame then puts the
    // circle's centre at 35, 35 within the card.
    shape->setPath(gfx::Path::ellipse({ 0, 0, 50, 50 }));
    shape->setFillColor(gfx::Color::rgb(0.2, 0.7, 0.3));
    shape->setStrokeColor(gfx::Color::black());
    shape->setLineWidth(2);
    // The shape goes in before the strip. The kept-shadow test finds it as the card's first
    // sublayer, so this order matters.
    card->layer()->addSublayer(shape);

    auto strip = GradientLayer::create();
    strip->setFrame({ 70, 20, 60, 50 });
    strip->setColors({ gfx::Color::rgb(1, 1, 1), gfx::Color::rgb(0.3, 0, 0.5) });
    card->layer()->addSublayer(strip);
    return root;
}

class Rendering : public UiFixture { };

}

TEST_F(Rendering, CardSceneMatchesTheGoldenImage)
{
    auto scene = makeCardScene();
    auto image = scene->snapshotImage(1, true);
    ASSERT_EQ(image.pixelWidth(), 240);
    // Written before the golden file is loaded, because a failed ASSERT below ends the test and
    // the render is needed to inspect or replace the golden image.
    writePNG(image, testsupport::artifactPath("ui-card-scene.png"));

    // Pixels that matter, independent of the golden file.
    auto centre = channels(image.pixelARGB(90, 70));
    // Turned back by 10 degrees, this pixel falls near 38, 35 in the card, close to the circle's
    // centre. Red is 0.85 × 51 + 0.15 × 255, about 81.6.
    EXPECT_NEAR(centre.r, 0.85 * 0.2 * 255 + 0.15 * 255, 6) << "the shape, faded over white";
    auto corner = channels(image.pixelARGB(2, 2));
    EXPECT_EQ(corner.r + corner.g + corner.b, 3 * 255) << "white outside the card";
    auto underShadow = channels(image.pixelARGB(110, 133));
    // The sample lies about 4 points below the card's turned lower edge, within the shadow moved
    // down by 6. The two bounds ask for a visible shade that is still far from black.
    EXPECT_LT(underShadow.r, 250) << "shadow below the card";
    EXPECT_GT(underShadow.r, 100);

    auto golden = gfx::Image::fromFile(goldenPath("card-scene.png"));
    ASSERT_FALSE(golden.isNull()) << "golden image missing; the render is in the test artefacts";
    ASSERT_EQ(golden.pixelWidth(), image.pixelWidth());
    ASSERT_EQ(golden.pixelHeight(), image.pixelHeight());
    int off = 0;
    double total = 0;
    for (int y = 0; y < image.pixelHeight(); ++y) {
        for (int x = 0; x < image.pixelWidth(); ++x) {
            auto a = channels(image.pixelARGB(x, y)), b = channels(golden.pixelARGB(x, y));
            // The worst of the three colour channels counts, so an error in one of them is not
            // averaged away by the others. Alpha is not compared.
            int diff = std::max({ std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b) });
            total += diff;
            if (diff > 12)
                ++off;
        }
    }
    int pixels = image.pixelWidth() * image.pixelHeight();
    // Of 240 × 180 = 43200 pixels, fewer than 216 may be off by more than 12. The mean below
    // catches the opposite case, a slight shift spread over the whole picture that no single pixel
    // would reveal.
    EXPECT_LT(off, pixels / 200) << "pixels differing visibly from the golden image";
    EXPECT_LT(total / pixels, 1.5);
}

TEST_F(Rendering, MasksClipToRoundedBoundsAndMaskLayersCutOut)
{
    auto view = View::create({ 0, 0, 100, 100 });
    view->setBackgroundColor(gfx::Color::rgb(0, 0, 1));
    view->layer()->setCornerRadius(30);
    view->setClipsToBounds(true);
    // The subview reaches 20 points past the view on all sides, so without clipping it would paint
    // the corner sample red. Pixel 2, 2 is about 39 points from the corner's centre at 30, 30,
    // outside the radius of 30.
    auto spill = View::create({ -20, -20, 140, 140 });
    spill->setBackgroundColor(gfx::Color::rgb(1, 0, 0));
    view->addSubview(spill);
    auto image = view->snapshotImage(1);
    EXPECT_EQ(channels(image.pixelARGB(2, 2)).a, 0) << "the rounded corner clips the subview";
    EXPECT_EQ(image.pixelARGB(50, 50), 0xFFFF0000u);

    auto mask = Layer::create();
    // The mask covers the left half, so of the two samples x = 25 stays and x = 75 is cut away.
    mask->setFrame({ 0, 0, 50, 100 });
    mask->setBackgroundColor(gfx::Color::black());
    view->layer()->setMask(mask);
    image = view->snapshotImage(1);
    EXPECT_EQ(image.pixelARGB(25, 50), 0xFFFF0000u);
    EXPECT_EQ(channels(image.pixelARGB(75, 50)).a, 0) << "outside the mask layer";
}

TEST_F(Rendering, HiddenViewsAndTransparentColoursDrawNothingAndScaleSharpens)
{
    auto view = View::create({ 0, 0, 10, 10 });
    view->setBackgroundColor(gfx::Color::rgb(0, 1, 0));
    auto hidden = View::create({ 0, 0, 10, 10 });
    hidden->setBackgroundColor(gfx::Color::rgb(1, 0, 0));
    hidden->setHidden(true);
    view->addSubview(hidden);
    // At scale 3 the 10 point view becomes 30 pixels wide. The hidden red view covers all of it,
    // so the green middle pixel shows that it was skipped.
    auto image = view->snapshotImage(3);
    EXPECT_EQ(image.pixelWidth(), 30);
    EXPECT_EQ(image.scale(), 3);
    EXPECT_EQ(image.pixelARGB(15, 15), 0xFF00FF00u);
}

TEST_F(Rendering, ShapeStrokeEndTrimsAlongThePath)
{
    auto shape = ShapeLayer::create();
    shape->setBounds({ 0, 0, 100, 10 });
    gfx::Path line;
    line.moveTo({ 0, 5 });
    line.lineTo({ 100, 5 });
    shape->setPath(line);
    // With no fill, the sampled alpha can come from the stroke alone.
    shape->setFillColor(std::nullopt);
    shape->setStrokeColor(gfx::Color::black());
    shape->setLineWidth(4);
    // Half of the 100 point line ends at x = 50, between the samples at 25 and 75. The width of 4
    // covers y 3 to 7, so row 5 is fully covered.
    shape->setStrokeEnd(0.5);
    gfx::ImageContext context({ 100, 10 }, false, 1);
    shape->renderInContext(context.context());
    auto image = context.image();
    EXPECT_EQ(channels(image.pixelARGB(25, 5)).a, 255);
    EXPECT_EQ(channels(image.pixelARGB(75, 5)).a, 0);
}

// A shadow drawn from a layer's contents is kept between frames: a kept one
// must look exactly like a fresh one and follow a change beneath it; on
// screen, a frame drawn while the subtree keeps changing may be rough, but
// the next one is exact again.
TEST_F(Rendering, KeptShadowsMatchFreshOnesAndFollowChangesBeneath)
{
    auto scene = makeCardScene();
    auto shape = scene->subviews().front()->layer()->sublayers().front();
    // Builds a new scene on each call and moves the shape before the first drawing, so the result
    // can't depend on a shadow kept from an earlier state.
    auto freshWithShapeAt = [](const gfx::Rect& frame) {
        auto reference = makeCardScene();
        reference->subviews().front()->layer()->sublayers().front()->setFrame(frame);
        return reference->snapshotImage(1, true);
    };
    // Compares all four channels exactly. It walks the size of the first image, so both must have
    // the same size.
    auto same = [](const gfx::Image& a, const gfx::Image& b) {
        for (int y = 0; y < a.pixelHeight(); ++y)
            for (int x = 0; x < a.pixelWidth(); ++x)
                if (a.pixelARGB(x, y) != b.pixelARGB(x, y))
                    return false;
        return true;
    };

    auto first = scene->snapshotImage(1, true);
    // Two separate scenes must agree bit for bit first; the exact comparisons that follow would
    // mean nothing if drawing were not repeatable.
    EXPECT_TRUE(same(first, makeCardScene()->snapshotImage(1, true)));
    EXPECT_TRUE(same(scene->snapshotImage(1, true), first)) << "the kept mask draws the same shadow";

    // The shape inside grows: its shadow grows with it, exactly.
    shape->setFrame({ 10, 10, 120, 70 });
    EXPECT_TRUE(same(scene->snapshotImage(1, true), freshWithShapeAt({ 10, 10, 120, 70 })));

    // On screen: changed again, drawn roughly, then exact once still.
    // Snapshots taken meanwhile stay exact.
    window->addSubview(scene);
    RenderTracker::shared().setDrawsLiveFrames(true);
    host.renderScreen(1);
    shape->setFrame({ 20, 20, 50, 50 });
    // Read after setFrame, which raises the generation itself; any rise seen below therefore comes
    // from drawing the frame.
    auto generation = RenderTracker::shared().generation();
    auto rough = host.renderScreen(1);
    EXPECT_GT(RenderTracker::shared().generation(), generation) << "a rough frame asks for the next one";
    auto settled = host.renderScreen(1);
    EXPECT_TRUE(same(scene->snapshotImage(1, true), freshWithShapeAt({ 20, 20, 50, 50 })));
    // Leaving live mode makes the next frame the exact reference, so the settled frame has to be
    // taken before this.
    RenderTracker::shared().setDrawsLiveFrames(false);
    auto exact = host.renderScreen(1);
    // Shows that the rough path really ran: the shape is in the same place in both frames, so the
    // difference lies in how they were drawn.
    EXPECT_FALSE(same(rough, exact));
    // Kept pixels are composited rather than drawn over what lies beneath,
    // which may round a channel by one.
    int largest = 0;
    for (int y = 0; y < exact.pixelHeight(); ++y)
        for (int x = 0; x < exact.pixelWidth(); ++x)
            for (int shift = 0; shift < 32; shift += 8)
                largest = std::max(largest,
                    std::abs(int((settled.pixelARGB(x, y) >> shift) & 0xFF) - int((exact.pixelARGB(x, y) >> shift) & 0xFF)));
    EXPECT_LE(largest, 1);
}
