// Tests of stroke paths: stamp layout, spacing and pressure dynamics.
#include "painting/render/PXPath.h"

#include "painting/model/PXColor.h"
#include "painting/model/PXDataAdditions.h"
#include "painting/model/PXGLMatrix.h"
#include "painting/model/PXJSONCoder.h"
#include "painting/model/PXShader.h"
#include "painting/model/PXTexture.h"
#include "painting/render/PXActiveState.h"
#include "painting/render/PXBrush.h"
#include "platform/base/Log.h"
#include "platform/gfx/AffineTransform.h"
#include "platform/gfx/Image.h"
#include "platform/gl/Capabilities.h"
#include "platform/gl/Framebuffer.h"
#include "platform/gl/Texture.h"
#include "tests/platform/gl/GLTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace px;

namespace {

// Designated initialisers must name these fields in declaration order. The defaults give a plain
// brush whose stamps lie 0.1 × 20 = 2 apart on the line, so a test sets only the values it is
// about.
struct BrushValues {
    float weight { 20 };
    float intensity { 1 };
    float spacing { 0.1f };
    float rotationalScatter { 0 };
    float positionalScatter { 0 };
    float weightDynamics { 0 };
    float intensityDynamics { 0 };
    float angle { 0 };
    float angleDynamics { 0 };
};

// The fixed seed makes every random value predictable: the randomizer a path hands out for this
// brush runs in step with `PXRandom(1234)`, which the tests use to recompute angles and offsets.
std::shared_ptr<PXBrush> makeBrush(const BrushValues& values)
{
    auto generator = PXStampGenerator::generatorOfKind("PXRoundGenerator");
    generator->setSeed(1234);
    auto brush = PXBrush::brushWithGenerator(generator);
    brush->weight()->setValue(values.weight);
    brush->intensity()->setValue(values.intensity);
    brush->spacing()->setValue(values.spacing);
    brush->rotationalScatter()->setValue(values.rotationalScatter);
    brush->positionalScatter()->setValue(values.positionalScatter);
    brush->weightDynamics()->setValue(values.weightDynamics);
    brush->intensityDynamics()->setValue(values.intensityDynamics);
    brush->angle()->setValue(values.angle);
    brush->angleDynamics()->setValue(values.angleDynamics);
    return brush;
}

// Pressure travels as the third coordinate of the point, so it is carried through layout, coding
// and geometry together with the position.
PXPath::Node anchor(float x, float y, float pressure = 1)
{
    return PXBezierNode::bezierNodeWithAnchorPoint({ x, y, pressure });
}

// An empty list gives a path with a brush but no nodes, for tests that call `paintFromPoint`
// themselves. The brush may be null, which the layout has to accept.
std::shared_ptr<PXPath> straightPath(std::vector<PX3DPoint> points, std::shared_ptr<PXBrush> brush)
{
    auto path = std::make_shared<PXPath>();
    for (auto& point : points)
        path->addNode(PXBezierNode::bezierNodeWithAnchorPoint(point));
    path->setBrush(std::move(brush));
    return path;
}

}

// With one node there is no direction or length to step along, so the stamp sits on the anchor.
// Full rotational scatter turns it by 2π times one draw, and the zero intensity is raised to an
// alpha of 0.01.
TEST(PXPathLayout, OneNodePathPlacesOneStampWithOneDraw)
{
    auto path = std::make_shared<PXPath>(anchor(7, 9));
    path->setBrush(makeBrush({ .weight = 30, .intensity = 0, .rotationalScatter = 1 }));
    auto randomizer = path->newRandomizer();
    path->layoutStamps(randomizer);

    ASSERT_EQ(path->stamps().size(), 1u);
    const PXStamp& stamp = path->stamps()[0];
    EXPECT_EQ(stamp.center, gfx::Point(7, 9));
    EXPECT_EQ(stamp.size, 30);
    EXPECT_FLOAT_EQ(stamp.alpha, 0.01f);

    PXRandom reference(1234);
    EXPECT_FLOAT_EQ(stamp.angle, 2 * std::numbers::pi_v<float> * reference.nextFloat());
    // Both generators started from the same seed, so equal next values mean the layout used as
    // many draws as the reference. An extra draw for the unused positional scatter would put the
    // two streams out of step.
    EXPECT_EQ(randomizer.nextInt(), reference.nextInt()) << "exactly one draw";
}

TEST(PXPathLayout, StampsFollowTheDrawOrderOfTheRandomizer)
{
    // Scatter on: every stamp's angle and offset come from two draws, in order.
    auto path = straightPath({ { 0, 0, 1 }, { 10, 0, 1 } },
        makeBrush({ .weight = 20, .spacing = 0.1f, .rotationalScatter = 1, .positionalScatter = 1 }));
    auto randomizer = path->newRandomizer();
    path->layoutStamps(randomizer);

    // The step is 0.1 × 20 = 2 and the line is 10 long, so stamps fall at 0, 2, 4, 6, 8 and 10.
    ASSERT_EQ(path->stamps().size(), 6u);
    PXRandom reference(1234);
    for (size_t i = 0; i < 6; ++i) {
        // The angle must be drawn before the offset. Swapping the two draws would still give
        // plausible stamps but would change every stroke that is replayed from its seed.
        float angle = 2 * std::numbers::pi_v<float> * reference.nextFloat();
        // The offset reaches at most half the weight to either side: 20 / 2 = 10, times a draw
        // between -1 and 1.
        float offset = 10 * reference.nextFloatMin(-1, 1);
        const PXStamp& stamp = path->stamps()[i];
        EXPECT_NEAR(stamp.angle, angle, 1e-5) << i;
        // Scatter moves the stamp across the direction of travel (0, −offset).
        EXPECT_NEAR(stamp.center.x, 2.0 * i, 1e-4) << i;
        EXPECT_NEAR(stamp.center.y, -offset, 1e-4) << i;
    }
    // The remainder is the distance from the end of the piece to the next stamp. That stamp would
    // lie at 12 on a line of length 10, which leaves 2.
    EXPECT_FLOAT_EQ(path->remainder(), 2);
}

struct SpacingCase {
    const char* name;
    float spacing;
    float weight;
    double gap;
};

// The gap is spacing times weight, but not less than 1. The first row gives 0.1 × 20 = 2; the
// second gives 0.01 × 50 = 0.5, which is raised to 1.
class PXPathSpacing : public ::testing::TestWithParam<SpacingCase> { };

TEST_P(PXPathSpacing, StampsLieOneStepApart)
{
    auto param = GetParam();
    auto path = straightPath({ { 0, 0, 1 }, { 20, 0, 1 } }, makeBrush({ .weight = param.weight, .spacing = param.spacing }));
    auto randomizer = path->newRandomizer();
    path->layoutStamps(randomizer);
    // With fewer than two stamps the loop below would compare nothing and the test would pass
    // without having checked a gap.
    ASSERT_GE(path->stamps().size(), 2u);
    for (size_t i = 1; i < path->stamps().size(); ++i)
        EXPECT_NEAR(path->stamps()[i].center.x - path->stamps()[i - 1].center.x, param.gap, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Table, PXPathSpacing,
    ::testing::Values(SpacingCase { "TenthOfTwenty", 0.1f, 20, 2 }, SpacingCase { "MinimumStep", 0.01f, 50, 1 }),
    [](const auto& info) { return std::string(info.param.name); });

// Positive dynamics scale the weight by pressure, so 40 at 0.25 becomes 10. Negative dynamics
// scale it by what is missing from full pressure, so 40 becomes 40 × 0.75 = 30. Zero ignores
// pressure, and a size that would reach 0 is held at 1.
struct DynamicsCase {
    const char* name;
    float weightDynamics;
    float pressure;
    float weight;
    float expectedSize;
};

class PXPathWeightDynamics : public ::testing::TestWithParam<DynamicsCase> { };

TEST_P(PXPathWeightDynamics, SizeFollowsPressure)
{
    auto param = GetParam();
    // The line is 0.5 long, shorter than the smallest step of 1, so just the stamp at the start is
    // placed and its size can be checked alone. Both ends have the same pressure, so interpolation
    // along the line cannot change it.
    auto path = straightPath({ { 0, 0, param.pressure }, { 0.5f, 0, param.pressure } },
        makeBrush({ .weight = param.weight, .weightDynamics = param.weightDynamics }));
    auto randomizer = path->newRandomizer();
    path->layoutStamps(randomizer);
    ASSERT_EQ(path->stamps().size(), 1u);
    EXPECT_FLOAT_EQ(path->stamps()[0].size, param.expectedSize);
}

INSTANTIATE_TEST_SUITE_P(Table, PXPathWeightDynamics,
    ::testing::Values(DynamicsCase { "NoDynamics", 0, 0.25f, 40, 40 }, DynamicsCase { "NegativeShrinks", -1, 0.25f, 40, 30 },
        DynamicsCase { "PositiveGrows", 1, 0.25f, 40, 10 }, DynamicsCase { "NeverBelowOne", 1, 0, 40, 1 }),
    [](const auto& info) { return std::string(info.param.name); });

// The floor of 0.01 also holds when pressure takes part: intensity 0 with full intensity dynamics
// at pressure 0.5 must not bring alpha to 0.
TEST(PXPathLayout, IntensityZeroStillLeavesATrace)
{
    auto path = straightPath({ { 0, 0, 0.5f }, { 5, 0, 0.5f } }, makeBrush({ .intensity = 0, .intensityDynamics = 1 }));
    auto randomizer = path->newRandomizer();
    path->layoutStamps(randomizer);
    ASSERT_FALSE(path->stamps().empty());
    for (auto& stamp : path->stamps())
        EXPECT_FLOAT_EQ(stamp.alpha, 0.01f);
}

// A piece of zero length has no direction to normalise, and dividing by its length would produce
// NaN. It still places a stamp and carries a full step of 2 on to the next piece.
TEST(PXPathLayout, CoincidentPointsPlaceOneStampAndAdvanceDiagonally)
{
    auto path = straightPath({}, makeBrush({ .weight = 20, .spacing = 0.1f }));
    PXRandom randomizer(1);
    path->paintFromPoint({ 3, 4, 1 }, { 3, 4, 1 }, randomizer);
    ASSERT_EQ(path->stamps().size(), 1u);
    EXPECT_EQ(path->stamps()[0].center, gfx::Point(3, 4));
    EXPECT_FLOAT_EQ(path->remainder(), 2);

    // Started one step early, the stamps show the direction: (1, 1).
    auto probe = straightPath({}, makeBrush({ .weight = 20, .spacing = 0.1f }));
    // A negative remainder puts the first stamp before the start of the piece. At -2 along (1, 1),
    // the point (3, 4) becomes (1, 2), and one step later the stamp is on (3, 4). The fallback
    // direction is therefore not scaled to unit length.
    probe->setRemainder(-2);
    probe->paintFromPoint({ 3, 4, 1 }, { 3, 4, 1 }, randomizer);
    ASSERT_EQ(probe->stamps().size(), 2u);
    EXPECT_EQ(probe->stamps()[0].center, gfx::Point(1, 2));
    EXPECT_EQ(probe->stamps()[1].center, gfx::Point(3, 4));
}

// The first stamp is due 5 units in, but the piece is 3 long. Nothing is placed and 5 - 3 = 2 is
// carried over, so short pieces still use up the distance to the next stamp.
TEST(PXPathLayout, PieceShorterThanTheRemainderPlacesNothing)
{
    auto path = straightPath({}, makeBrush({}));
    path->setRemainder(5);
    PXRandom randomizer(1);
    path->paintFromPoint({ 0, 0, 1 }, { 3, 0, 1 }, randomizer);
    EXPECT_TRUE(path->stamps().empty());
    EXPECT_FLOAT_EQ(path->remainder(), 2);
}

// A stroke may be painted piece by piece while it is being drawn and later again as a whole, and
// both must give equal stamps. The step is 0.3 × 12 = 3.6, so the first leg of 17 ends with stamps
// at 0 to 14.4 and hands over a remainder of about 1.
TEST(PXPathLayout, PiecesPaintedWithTheCarriedRemainderMatchOneWholeStroke)
{
    auto brush = makeBrush({ .weight = 12, .spacing = 0.3f, .rotationalScatter = 0.5f, .positionalScatter = 0.5f });
    auto whole = straightPath({ { 0, 0, 0.2f }, { 17, 0, 0.5f }, { 17, 23, 1 } }, brush);
    auto wholeRandomizer = whole->newRandomizer();
    whole->layoutStamps(wholeRandomizer);

    auto first = straightPath({ { 0, 0, 0.2f }, { 17, 0, 0.5f } }, brush);
    auto second = straightPath({ { 17, 0, 0.5f }, { 17, 23, 1 } }, brush);
    // One randomizer serves both pieces. A fresh one for the second piece would start again from
    // the seed and repeat the scatter of the first.
    auto randomizer = first->newRandomizer();
    first->layoutStamps(randomizer);
    // Without the carried remainder the second piece would place a stamp right on the joint at
    // (17, 0), and every later stamp would be shifted.
    second->setRemainder(first->remainder());
    second->layoutStamps(randomizer);

    std::vector<PXStamp> joined = first->stamps();
    joined.insert(joined.end(), second->stamps().begin(), second->stamps().end());
    EXPECT_EQ(joined, whole->stamps());
}

TEST(PXPathLayout, NoBrushOrNonFiniteGeometryPaintsNothing)
{
    auto withoutBrush = straightPath({ { 0, 0, 1 }, { 10, 0, 1 } }, nullptr);
    PXRandom randomizer(1);
    withoutBrush->layoutStamps(randomizer);
    EXPECT_TRUE(withoutBrush->stamps().empty());

    // An infinite length can neither be divided into steps nor interpolated. The piece is dropped
    // as a whole rather than partly painted.
    auto infinite = straightPath({ { 0, 0, 1 }, { INFINITY, 0, 1 } }, makeBrush({}));
    infinite->layoutStamps(randomizer);
    EXPECT_TRUE(infinite->stamps().empty());
}

TEST(PXPathLayout, HugePieceIsBounded)
{
    // Coordinates from a damaged file: the layout ends and keeps its bound.
    auto path = straightPath({ { 0, 0, 1 }, { 1e9f, 0, 1 } }, makeBrush({ .weight = 1, .spacing = 0.01f }));
    // The step is raised to 1, so this line would otherwise ask for about a billion stamps. The
    // bound limits both the time and the memory of a single call.
    auto randomizer = path->newRandomizer();
    path->layoutStamps(randomizer);
    EXPECT_EQ(path->stamps().size(), PXPath::kMaximumStampsPerCall);

    // So far out that a float no longer grows by one step: the piece ends.
    path->setRemainder(16777216);
    path->layoutStamps(randomizer);
    // 16777216 is 2 to the power 24, where adding 1 to a float gives the same float back, so a
    // loop that waits for the distance to grow would not end. The count of 1 also shows that a new
    // layout replaces the earlier stamps instead of adding to them.
    EXPECT_EQ(path->stamps().size(), 1u);
}

// Separate triangles cost six vertices a stamp, but neighbouring squares need no degenerate
// vertices between them. Alpha is repeated in each vertex, so stamps of different strength can
// share one draw.
TEST(PXStampVertices, EachStampIsTwoTrianglesOfOneList)
{
    std::vector<PXStamp> stamps { { { 10, 10 }, 4, 0, 0.5f }, { { 20, 10 }, 2, 0, 1 }, { { 30, 5 }, 2, 0, 0.25f } };
    auto list = PXStampVertices::build(stamps);
    ASSERT_EQ(list.vertices.size(), 6 * stamps.size());

    // First square: corners 0 1 2, then 2 1 3, with their texture coordinates.
    PXStampVertex c0 { 8, 8, 0, 0, 0.5f }, c1 { 12, 8, 1, 0, 0.5f }, c2 { 8, 12, 0, 1, 0.5f }, c3 { 12, 12, 1, 1, 0.5f };
    std::vector<PXStampVertex> first(list.vertices.begin(), list.vertices.begin() + 6);
    EXPECT_EQ(first, (std::vector<PXStampVertex> { c0, c1, c2, c2, c1, c3 }));
    // The next square starts right after, with no joining vertices.
    EXPECT_EQ(list.vertices[6], (PXStampVertex { 19, 9, 0, 0, 1 }));
    EXPECT_EQ(list.vertices.back(), (PXStampVertex { 31, 6, 1, 1, 0.25f }));
    // The rectangle is the union of the squares: x runs from 8 (first stamp) to 31 (third), y from
    // 4 (third) to 12 (first), which gives 23 × 8.
    EXPECT_EQ(list.dirtyRect, gfx::Rect(8, 4, 23, 8));

    EXPECT_TRUE(PXStampVertices::build({}).vertices.empty());
    EXPECT_EQ(PXStampVertices::build({}).dirtyRect, gfx::Rect());
}

// Relative to the centre the first corner is (-2, -2). A quarter turn maps (x, y) to (-y, x),
// giving (2, -2), so the corner lands on (12, 8). Its texture coordinate stays 0, so the picture
// turns with the square.
TEST(PXStampVertices, TurnedStampRotatesAboutItsCentre)
{
    auto strip = PXStampVertices::build({ { { 10, 10 }, 4, std::numbers::pi_v<float> / 2, 1 } });
    ASSERT_EQ(strip.vertices.size(), 6u);
    // A quarter turn takes the (min x, min y) corner to (max x, min y).
    EXPECT_NEAR(strip.vertices[0].x, 12, 1e-5);
    EXPECT_NEAR(strip.vertices[0].y, 8, 1e-5);
    EXPECT_EQ(strip.vertices[0].u, 0);
    // Whole pixels around the turned square (float round-off may add one).
    EXPECT_TRUE(strip.dirtyRect.contains(gfx::Rect(8, 8, 4, 4)));
    EXPECT_TRUE(gfx::Rect(7, 7, 6, 6).contains(strip.dirtyRect));
}

// The stamp corners are those of turning the square about its centre with
// AffineTransform, to the bit: a stroke's pixels depend on every bit of them.
TEST(PXStampVertices, CornersAreTheAffineTurnOfTheSquareToTheBit)
{
    // The rows mix zero, negative zero, tiny, positive and negative angles with whole, fractional
    // and negative centres. A shortcut for unturned stamps, or a different order of the
    // arithmetic, could round differently in some of them.
    const std::vector<PXStamp> stamps {
        { { 10, 10 }, 4, 0, 1 },
        { { 10.3, 7.7 }, 12, -0.0f, 1 },
        { { 1843.37, 1021.61 }, 12, 0, 0.5f },
        { { 55.5, 40.25 }, 7.3f, 0.001f, 1 },
        { { 300.1, 120.9 }, 60, std::numbers::pi_v<float> / 3, 0.25f },
        { { -20.6, 2047.4 }, 33, -2.5f, 1 },
    };
    auto list = PXStampVertices::build(stamps);
    ASSERT_EQ(list.vertices.size(), 6 * stamps.size());
    for (size_t i = 0; i < stamps.size(); ++i) {
        const PXStamp& stamp = stamps[i];
        double half = stamp.size / 2.0;
        gfx::Rect square(stamp.center.x - half, stamp.center.y - half, stamp.size, stamp.size);
        // The turn moves the centre to the origin, rotates, then moves back. The grouping of the
        // two `concat` calls matters as well as their order, because another grouping may round
        // differently and the comparison below is exact.
        auto turn = gfx::AffineTransform::concat(
            gfx::AffineTransform::concat(gfx::AffineTransform::translation(-stamp.center.x, -stamp.center.y),
                gfx::AffineTransform::rotation(stamp.angle)),
            gfx::AffineTransform::translation(stamp.center.x, stamp.center.y));
        const gfx::Point corners[4] = { turn.apply(gfx::Point(square.minX(), square.minY())),
            turn.apply(gfx::Point(square.maxX(), square.minY())), turn.apply(gfx::Point(square.minX(), square.maxY())),
            turn.apply(gfx::Point(square.maxX(), square.maxY())) };
        const size_t order[6] = { 0, 1, 2, 2, 1, 3 };
        for (size_t v = 0; v < 6; ++v) {
            const PXStampVertex& vertex = list.vertices[6 * i + v];
            // The expected corner is narrowed to float only here, after the whole transform.
            // Narrowing earlier would lose bits and the exact comparison could fail.
            EXPECT_EQ(vertex.x, static_cast<float>(corners[order[v]].x)) << "stamp " << i << " vertex " << v;
            EXPECT_EQ(vertex.y, static_cast<float>(corners[order[v]].y)) << "stamp " << i << " vertex " << v;
        }
        EXPECT_TRUE(list.dirtyRect.contains(turn.apply(square).integral())) << "stamp " << i;
    }
}

// The last anchor lies on the first, so closing folds the two into one node. The merged node takes
// its incoming handle (0, 5) from the dropped end and keeps the outgoing handle (1, 0) of the
// start, which preserves the shape of both adjoining curves.
TEST(PXPathGeometry, ClosingMergesCoincidentEnds)
{
    PXPath path;
    path.addNode(PXBezierNode::bezierNodeWithInPoint({ -1, 0, 1 }, { 0, 0, 1 }, { 1, 0, 1 }));
    path.addNode(anchor(10, 0));
    path.addNode(PXBezierNode::bezierNodeWithInPoint({ 0, 5, 1 }, { 0, 0, 1 }, { 0, -5, 1 }));
    path.setClosed(true);
    ASSERT_EQ(path.nodes().size(), 2u);
    EXPECT_TRUE(path.closed());
    EXPECT_EQ(path.nodes()[0]->inPoint(), (PX3DPoint { 0, 5, 1 }));
    EXPECT_EQ(path.nodes()[0]->outPoint(), (PX3DPoint { 1, 0, 1 }));
    // On a closed path the last node is the first one again, so the closing segment ends where the
    // path began.
    EXPECT_EQ(path.lastNode(), path.firstNode());

    PXPath single(anchor(1, 1));
    // A single node has no second point to close against, so the request leaves the path open.
    single.setClosed(true);
    EXPECT_FALSE(single.closed());
}

// Scaling multiplies positions but leaves pressure alone: (3, 4, 1) becomes (6, 8, 1). A factor of
// 0 would collapse the nodes for good, so it is logged and both scale and nodes keep their values.
TEST(PXPathGeometry, ScaleAndTransformRefuseWhatCannotBeUndone)
{
    base::LogCapture log;
    auto path = PXPath::pathWithStart({ 1, 2 }, { 3, 4 });
    path->setScale(2);
    EXPECT_EQ(path->scale(), 2);
    EXPECT_EQ(path->nodes()[1]->anchorPoint(), (PX3DPoint { 6, 8, 1 }));
    path->setScale(0);
    EXPECT_TRUE(log.contains("Error: Cannot scale to or from zero."));
    EXPECT_EQ(path->scale(), 2);
    // This matrix has determinant 1 × 0 - 0 × 0 = 0. It would flatten every y to 5, which no
    // inverse could restore, so the nodes must stay as they were.
    path->transform(gfx::AffineTransform(1, 0, 0, 0, 5, 5));
    EXPECT_TRUE(log.contains("Attempted to apply a singular transform: "));
    EXPECT_EQ(path->nodes()[1]->anchorPoint(), (PX3DPoint { 6, 8, 1 }));
}

TEST(PXPathGeometry, BoundsAreTightAroundCurves)
{
    auto oval = PXPath::pathWithOvalInRect({ 10, 20, 100, 50 });
    gfx::Rect bounds = oval->bounds();
    EXPECT_NEAR(bounds.minX(), 10, 1e-3);
    EXPECT_NEAR(bounds.minY(), 20, 1e-3);
    EXPECT_NEAR(bounds.maxX(), 110, 1e-3);
    EXPECT_NEAR(bounds.maxY(), 70, 1e-3);

    // A bulging handle widens the control bounds, not the outline's as much.
    PXPath curve;
    curve.addNode(PXBezierNode::bezierNodeWithInPoint({ 0, 0, 1 }, { 0, 0, 1 }, { 0, 40, 1 }));
    curve.addNode(PXBezierNode::bezierNodeWithInPoint({ 10, 40, 1 }, { 10, 0, 1 }, { 10, 0, 1 }));
    // At the middle of the curve the two handles at y = 40 weigh 3/8 each, so the outline peaks at
    // 2 × 3/8 × 40 = 30 while the control bounds reach 40.
    EXPECT_NEAR(curve.bounds().maxY(), 30, 1e-3);
    EXPECT_EQ(curve.controlBounds(), gfx::Rect(0, 0, 10, 40));
    // The rectangle spans x 5 to 15 and y -1 to 1. It holds the anchor (10, 0) but not the anchor
    // (0, 0).
    EXPECT_EQ(curve.nodesInRect({ 5, -1, 10, 2 }).size(), 1u);
}

TEST(PXPathCoding, CNodesRoundTripAsBase64Records)
{
    auto path = std::make_shared<PXPath>();
    path->addNode(PXBezierNode::bezierNodeWithInPoint({ 1.5f, -2, 0.25f }, { 3, 4, 0.5f }, { 5, 6.25f, 1 }));
    path->addNode(anchor(100, 200, 0.75f));
    std::string text = PXPath::encodeNodes(path->nodes());
    EXPECT_EQ(text.find('\n'), std::string::npos);
    // A record is 36 bytes: three points of three 4-byte floats. Two nodes make 72.
    EXPECT_EQ(PXBase64DecodeBytes(text).size(), 72u);

    auto nodes = PXPath::decodeNodes(text);
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(*nodes[0], *path->nodes()[0]);
    EXPECT_EQ(*nodes[1], *path->nodes()[1]);

    // A trailing partial record is ignored; text that is not base64 gives nothing.
    auto bytes = PXBase64DecodeBytes(text);
    bytes.resize(50);
    // 50 bytes hold one record of 36 and 14 bytes of a second, so one node comes back instead of a
    // failure for the whole path.
    EXPECT_EQ(PXPath::decodeNodes(PXBase64EncodeBytes(bytes.data(), bytes.size(), false)).size(), 1u);
    EXPECT_TRUE(PXPath::decodeNodes("\xff\xfe garbage").empty());
}

TEST(PXPathCoding, JSONRoundTripKeepsColourScaleAndNodes)
{
    // The shared state is reset before and after the test, so nothing set elsewhere affects the
    // decoding and nothing stays behind for later tests.
    PXActiveState::resetSharedInstance();
    auto path = std::make_shared<PXPath>();
    // The scale is set while the path is still empty, because setting it later would also multiply
    // the nodes already there.
    path->setScale(2);
    path->addNode(anchor(1, 2, 0.5f));
    path->addNode(anchor(3, 4, 1));
    path->setColor(PXColor::colorWithHue(0.5, 0.25, 0.75, 1));

    PXJSONCoder coder;
    coder.encodeObject(path, std::nullopt, true);
    std::string json = coder.json();
    EXPECT_NE(json.find(R"("scale":2)"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("cnodes":")"), std::string::npos) << json;

    auto read = PXJSONCoder().decodeJSON(coder.jsonData()).objectAs<PXPath>();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->scale(), 2);
    ASSERT_EQ(read->nodes().size(), 2u);
    EXPECT_EQ(*read->nodes()[0], *path->nodes()[0]);
    ASSERT_TRUE(read->color());
    EXPECT_EQ(*read->color(), *path->color());
    PXActiveState::resetSharedInstance();
}

// In the offsets form the second and third triples are both added to the first, not to each other:
// 10 + 1 = 11 and 10 - 1 = 9, with pressures 0.5 + 0.25 and 0.5 + 0.5. The absolute form is taken
// as written. The integer form divides positions by 100 and pressure by 1000, so 1050, 2100, 1000
// reads as 10.5, 21, 1.
struct LegacyCase {
    const char* name;
    const char* json;
    PX3DPoint in;
    PX3DPoint anchorPoint;
    PX3DPoint out;
};

class PXPathLegacyNodes : public ::testing::TestWithParam<LegacyCase> { };

TEST_P(PXPathLegacyNodes, OlderFormsDecode)
{
    PXActiveState::resetSharedInstance();
    std::string_view json = GetParam().json;
    auto read = PXJSONCoder().decodeJSON(PXBytes(json.begin(), json.end())).objectAs<PXPath>();
    ASSERT_TRUE(read);
    // Each list ends in a partial group, which is ignored.
    ASSERT_EQ(read->nodes().size(), 1u);
    EXPECT_EQ(read->nodes()[0]->inPoint(), GetParam().in);
    EXPECT_EQ(read->nodes()[0]->anchorPoint(), GetParam().anchorPoint);
    EXPECT_EQ(read->nodes()[0]->outPoint(), GetParam().out);
    PXActiveState::resetSharedInstance();
}

INSTANTIATE_TEST_SUITE_P(Table, PXPathLegacyNodes,
    ::testing::Values(
        LegacyCase { "Offsets", R"({"type":"PXPath","nodes":[10,20,0.5, 1,2,0.25, -1,-2,0.5, 7]})",
            { 10, 20, 0.5f }, { 11, 22, 0.75f }, { 9, 18, 1 } },
        LegacyCase { "Absolute", R"({"type":"PXPath","path":[10,20,0.5, 1,2,0.25, -1,-2,0.5, 7,8]})",
            { 10, 20, 0.5f }, { 1, 2, 0.25f }, { -1, -2, 0.5f } },
        LegacyCase { "Integers", R"({"type":"PXPath","coords":[1000,2000,500, 1000,2000,500, 1050,2100,1000, 3]})",
            { 10, 20, 0.5f }, { 10, 20, 0.5f }, { 10.5f, 21, 1 } }),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

// A 32 × 32 target, the brush program and a stamp texture that covers its
// whole square, as a painting sets them up before it paints a stroke.
class PXPathDrawTest : public gltest::ContextTest {
protected:
    void SetUp() override
    {
        // The base class has to run first, because every GL call below needs a current context.
        gltest::ContextTest::SetUp();
        shader = PXShader::shaderWithVertexShader("brush", "brush", { "inPosition", "inTexcoord", "alpha" },
            { "modelViewProjectionMatrix", "texture" });
        ASSERT_TRUE(shader);
        target = gl::Texture::create({ 32, 32 });
        framebuffer = gl::Framebuffer::create();
        framebuffer.attachTexture(target);
        ASSERT_TRUE(framebuffer.isComplete());
        glViewport(0, 0, 32, 32);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);

        std::vector<uint8_t> full(16, 255);
        stamp = PXTexture::alphaTextureWithImage(gfx::Image::fromGrey8(4, 4, full.data(), 4));
        // `glUniform` calls act on the program in use, so this must come before the uniforms are
        // set.
        shader->use();
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, stamp->textureName());
        glUniform1i(shader->locationForUniform("texture"), 0);
        // The projection maps one path unit to one pixel of the 32 × 32 viewport, so the tests can
        // read back pixels at the coordinates they paint.
        PXMatrix projection = PXMakeOrthoMatrix(0, 32, 0, 32, -1, 1);
        glUniformMatrix4fv(shader->locationForUniform("modelViewProjectionMatrix"), 1, GL_FALSE, projection.data());
    }

    uint8_t alphaAt(int x, int y)
    {
        uint8_t rgba[4] {};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return rgba[3];
    }

    PXShader::Ptr shader;
    gl::Texture target;
    gl::Framebuffer framebuffer;
    PXTexture::Ptr stamp;
};

}

TEST_F(PXPathDrawTest, OneStripDrawPaintsTheStampsAndReturnsTheirRect)
{
    // The step is 0.5 × 4 = 2 over a length of 16, which gives 9 stamps. Half a stamp extends past
    // each end, so the painted area runs from x 6 to 26 and y 14 to 18.
    auto path = straightPath({ { 8, 16, 1 }, { 24, 16, 1 } }, makeBrush({ .weight = 4, .spacing = 0.5f }));
    auto randomizer = path->newRandomizer();
    gfx::Rect painted = path->paint(randomizer);
    EXPECT_EQ(path->stamps().size(), 9u);
    EXPECT_EQ(painted, gfx::Rect(6, 14, 20, 4));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    EXPECT_EQ(alphaAt(16, 16), 255);
    EXPECT_EQ(alphaAt(7, 15), 255);
    EXPECT_EQ(alphaAt(16, 20), 0);
    EXPECT_EQ(alphaAt(4, 16), 0);
    EXPECT_EQ(alphaAt(27, 16), 0);

    // The client-side arrays are gone once paint returns: no attribute may
    // still point at them.
    for (GLuint index : { 0u, 1u, 2u }) {
        // Starting from 1 makes the check fail if the query writes nothing.
        GLint enabled = 1;
        glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
        EXPECT_EQ(enabled, 0) << index;
    }
}

TEST_F(PXPathDrawTest, NoStampsDrawNothing)
{
    // The line is 1 long and the first stamp is due at 5, so the list stays empty. Painting must
    // then return an empty rectangle and leave the cleared target untouched.
    auto path = straightPath({ { 8, 16, 1 }, { 9, 16, 1 } }, makeBrush({}));
    path->setRemainder(5);
    auto randomizer = path->newRandomizer();
    EXPECT_EQ(path->paint(randomizer), gfx::Rect());
    EXPECT_EQ(alphaAt(8, 16), 0);
}

namespace {

// A 64 × 64 disc whose rim fades over many grey levels, so filtering it
// between texels and mip levels gives coverages of every size.
gfx::Image gradedDisc()
{
    constexpr int size = 64;
    std::vector<uint8_t> grey(size * size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            double r = std::hypot(x + 0.5 - size / 2.0, y + 0.5 - size / 2.0);
            // Grey is full up to a radius of about 18.9 and falls to 0 at 30. Clamping comes
            // before the cast because converting a negative or too large double to `uint8_t` is
            // undefined.
            grey[static_cast<size_t>(y * size + x)] = static_cast<uint8_t>(std::clamp((30 - r) * 23, 0.0, 255.0));
        }
    }
    return gfx::Image::fromGrey8(size, size, grey.data(), size);
}

struct CoverageCase {
    const char* name;
    float weight;
    float intensity;
    float rotationalScatter;
};

// Stamps filtered from the four-channel coverage texture lay down the same
// coverage, to the bit, as from the one-channel alpha texture it stands in
// for: minified across mip levels, magnified, turned and faint.
class PXStampCoverage : public gltest::ContextTest, public ::testing::WithParamInterface<CoverageCase> {
protected:
    static constexpr int kSide = 96;

    void SetUp() override
    {
        gltest::ContextTest::SetUp();
        shader = PXShader::shaderWithVertexShader("brush", "brush", { "inPosition", "inTexcoord", "alpha" },
            { "modelViewProjectionMatrix", "texture" });
        ASSERT_TRUE(shader);
        // Where deep colour is available the target is half float, so small differences in
        // coverage are not hidden by rounding to 256 levels.
        deep = gl::Capabilities::shared().deepColor;
        gl::TextureOptions options;
        options.type = deep ? gl::TextureType::HalfFloat : gl::TextureType::UnsignedByte;
        target = gl::Texture::create({ kSide, kSide }, nullptr, options);
        framebuffer = gl::Framebuffer::create();
        framebuffer.attachTexture(target);
        ASSERT_TRUE(framebuffer.isComplete());
        glViewport(0, 0, kSide, kSide);
        shader->use();
        glUniform1i(shader->locationForUniform("texture"), 0);
        PXMatrix projection = PXMakeOrthoMatrix(0, kSide, 0, kSide, -1, 1);
        glUniformMatrix4fv(shader->locationForUniform("modelViewProjectionMatrix"), 1, GL_FALSE, projection.data());
    }

    // The alpha channel after one stroke painted with the texture.
    std::vector<float> strokeWith(PXTexture& texture)
    {
        // Both strokes go into the same target, so each has to start from an empty one or the
        // second would blend over the first.
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture.textureName());
        const auto& param = GetParam();
        // The fractional end points put the stamps off the pixel grid, so texels are really
        // filtered. The brush is built anew with the same seed for each call, so two strokes
        // differ in nothing but the texture.
        auto path = straightPath({ { 9.3f, 40.7f, 1 }, { 50.1f, 61.4f, 1 }, { 88.6f, 30.2f, 1 } },
            makeBrush({ .weight = param.weight, .intensity = param.intensity, .spacing = 0.37f,
                .rotationalScatter = param.rotationalScatter }));
        auto randomizer = path->newRandomizer();
        path->paint(randomizer);
        std::vector<float> alpha(kSide * kSide);
        if (deep) {
            std::vector<float> rgba(alpha.size() * 4);
            glReadPixels(0, 0, kSide, kSide, GL_RGBA, GL_FLOAT, rgba.data());
            for (size_t i = 0; i < alpha.size(); ++i)
                alpha[i] = rgba[i * 4 + 3];
        } else {
            std::vector<uint8_t> rgba(alpha.size() * 4);
            glReadPixels(0, 0, kSide, kSide, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
            for (size_t i = 0; i < alpha.size(); ++i)
                alpha[i] = rgba[i * 4 + 3] / 255.0f;
        }
        return alpha;
    }

    PXShader::Ptr shader;
    bool deep { false };
    gl::Texture target;
    gl::Framebuffer framebuffer;
};

}

TEST_P(PXStampCoverage, TheCoverageTextureLaysTheAlphaTexturesCoverage)
{
    auto disc = gradedDisc();
    // The temporary texture pointer lives until the end of the full expression, so the texture
    // still exists while the stroke is painted and read back.
    auto fromAlpha = strokeWith(*PXTexture::alphaTextureWithImage(disc));
    auto fromCoverage = strokeWith(*PXTexture::coverageTextureWithImage(disc));
    // A failed draw or read could leave both results at zero and therefore equal, so errors are
    // ruled out before comparing.
    ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    size_t partial = std::count_if(fromAlpha.begin(), fromAlpha.end(), [](float a) { return a > 0 && a < 1; });
    EXPECT_GT(partial, 100u) << "the stroke has soft edges to compare";
    for (size_t i = 0; i < fromAlpha.size(); ++i)
        ASSERT_EQ(fromCoverage[i], fromAlpha[i]) << "pixel " << i % kSide << "," << i / kSide;
}

INSTANTIATE_TEST_SUITE_P(Table, PXStampCoverage,
    ::testing::Values(CoverageCase { "Minified", 5, 1, 0 }, CoverageCase { "BetweenLevels", 23, 1, 0 },
        CoverageCase { "Magnified", 90, 1, 0 }, CoverageCase { "TurnedAndFaint", 17, 0.35f, 1 }),
    [](const auto& info) { return std::string(info.param.name); });
