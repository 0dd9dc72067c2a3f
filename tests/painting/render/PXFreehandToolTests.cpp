// Tests of the freehand tool: its sliding window of nodes and its pressure.
#include "painting/render/PXFreehandTool.h"

#include "painting/model/PXAddPath.h"
#include "painting/model/PXColor.h"
#include "painting/model/PXLayer.h"
#include "painting/model/PXNotifications.h"
#include "painting/model/PXPainting.h"
#include "painting/model/PXRecordDocumentChange.h"
#include "painting/render/PXActiveState.h"
#include "painting/render/PXEraserTool.h"
#include "painting/render/PXPath.h"
#include "platform/base/Log.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/RunLoop.h"
#include "platform/base/UndoManager.h"
#include "platform/base/UserDefaults.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace px;

namespace {

// The canvas as the tools see it: document points are view points, zoomed
// by `zoom` device pixels per document pixel.
class TestCanvas final : public PXToolCanvas {
public:
    std::shared_ptr<PXPainting> painting() const override { return m_painting; }
    gfx::Point convertPointToDocument(gfx::Point point) const override { return point; }
    float scale() const override { return zoom; }
    void drawView() override { ++redraws; }

    std::shared_ptr<PXPainting> m_painting;
    float zoom { 1 };
    int redraws { 0 };
};

// The default velocity of 3000 is the speed at which pressure reaches 1, so gestures press fully
// unless a test passes something slower.
PXToolGesture at(TestCanvas& canvas, gfx::Point point, std::optional<gfx::Point> velocity = gfx::Point(3000, 0))
{
    PXToolGesture gesture;
    gesture.canvas = &canvas;
    gesture.location = point;
    gesture.velocity = velocity;
    return gesture;
}

// Starts the shared state afresh with the painting tools and a small, hard,
// evenly spaced brush for both painting and erasing.
class PXToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The old state goes first, then the defaults and the run loop are reset, so that the
        // sharedInstance() call below builds the new state on top of them.
        PXActiveState::resetSharedInstance();
        base::UserDefaults::resetStandard();
        base::RunLoop::main().resetForTesting();
        auto& state = PXActiveState::sharedInstance();
        base::RunLoop::main().runUntilIdle();
        for (auto brush : { state.paintBrush(), state.eraseBrush() }) {
            ASSERT_TRUE(brush);
            // Whatever brushes earlier tests left in the defaults, paint with a hard round tip.
            auto generator = PXStampGenerator::generatorOfKind("PXRoundGeneratorHard");
            ASSERT_TRUE(generator);
            // A fixed seed keeps the generated tip the same from run to run.
            generator->setSeed(77);
            brush->setGenerator(generator);
            brush->weight()->setValue(6);
            brush->intensity()->setValue(1);
            brush->spacing()->setValue(0.1f);
            // With scatter and dynamics at zero the stamps stay on the path and keep their size,
            // so the painting tests can name the pixels that must or must not change.
            for (auto property : { brush->rotationalScatter(), brush->positionalScatter(), brush->weightDynamics(),
                     brush->intensityDynamics(), brush->angleDynamics() })
                property->setValue(0);
        }
        state.setPaintColor(PXColor::colorWithRed(1, 0, 0, 1));
    }
    void TearDown() override
    {
        // Drops the tools and brushes this test changed, so the next one can't pick them up.
        PXActiveState::resetSharedInstance();
    }

    // The tools are found by position, 0 for painting and 1 for erasing. The cast gives null if
    // the order ever changes, which the first test below would report.
    std::shared_ptr<PXFreehandTool> freehand() { return std::dynamic_pointer_cast<PXFreehandTool>(PXActiveState::sharedInstance().tools()[0]); }
    std::shared_ptr<PXFreehandTool> eraser() { return std::dynamic_pointer_cast<PXFreehandTool>(PXActiveState::sharedInstance().tools()[1]); }

    // Plays a whole stroke. It needs at least one point, because front() and back() are read
    // unchecked. The given velocity applies to the movements only; touch-down and touch-up keep
    // the default. The last point is both moved to and lifted from.
    void drag(PXFreehandTool& tool, const std::vector<gfx::Point>& points, std::optional<gfx::Point> velocity = gfx::Point(3000, 0))
    {
        tool.gestureBegan(at(canvas, points.front()));
        for (size_t i = 1; i < points.size(); ++i)
            tool.gestureMoved(at(canvas, points[i], velocity));
        tool.gestureEnded(at(canvas, points.back()));
        // The turn of the run loop ends, and with it the undo group.
        base::RunLoop::main().runUntilIdle();
    }

    static std::vector<gfx::Point> horizontalLine(double y, double fromX, double toX, double step)
    {
        std::vector<gfx::Point> points;
        // The end is included when a step lands on it: from 10 to 54 by 4 gives 12 points, while
        // from 6 to 58 by 3 stops at 57 with 18.
        for (double x = fromX; x <= toX; x += step)
            points.push_back({ x, y });
        return points;
    }

    // Holds no painting in this fixture, so the tests built directly on it look only at nodes and
    // pressures. PXToolPaintingTest gives it one.
    TestCanvas canvas;
};

}

TEST_F(PXToolTest, TheStateMakesTheFreehandAndEraserTools)
{
    ASSERT_TRUE(freehand());
    ASSERT_TRUE(eraser());
    EXPECT_FALSE(freehand()->eraseMode());
    EXPECT_TRUE(eraser()->eraseMode());
    EXPECT_TRUE(std::dynamic_pointer_cast<PXEraserTool>(eraser()));
    EXPECT_EQ(freehand()->iconName(), "brush.png");
    EXPECT_EQ(eraser()->landscapeIconName(), "eraser_landscape.png");
}

TEST_F(PXToolTest, WindowPaintsAPieceAtTheFifthNodeThenEverySecondMovement)
{
    auto tool = freehand();
    tool->gestureBegan(at(canvas, { 0, 0 }));
    std::vector<size_t> accumulated;
    for (int i = 1; i <= 8; ++i) {
        tool->gestureMoved(at(canvas, { 5.0 * i, 0 }));
        accumulated.push_back(tool->accumulatedStrokePoints().size());
    }
    // Pieces after movements 4, 6 and 8: three nodes, then two more each
    // (the first of every later piece is the last of the one before).
    EXPECT_EQ(accumulated, (std::vector<size_t> { 0, 0, 0, 3, 3, 5, 5, 7 }));
    // The touch-down fills slot 0 and movement 4 fills the fifth slot. Painting a piece then
    // brings the index back from 5 to 3, so two more movements fill the window again. Movement 8
    // has just done so for the third time.
    EXPECT_EQ(tool->pointsIndex(), 3);
    EXPECT_TRUE(tool->moved());
}

TEST_F(PXToolTest, ShortMovementsAreIgnoredAtTheCanvasZoom)
{
    auto tool = freehand();
    canvas.zoom = 2;
    tool->gestureBegan(at(canvas, { 10, 10 }));
    tool->gestureMoved(at(canvas, { 11.4, 10 }));
    EXPECT_EQ(tool->pointsIndex(), 1) << "1.4 document pixels are 2.8 device pixels";
    // 1.6 document pixels are 3.2 device pixels, enough for a node. The distance is taken from the
    // last kept node at 10, not from the ignored point at 11.4, which would give only 0.4.
    tool->gestureMoved(at(canvas, { 11.6, 10 }));
    EXPECT_EQ(tool->pointsIndex(), 2);
}

// One row of the pressure table: the name becomes the test's suffix, the speed is the length of
// the velocity vector, and the pressure is what both first nodes must get.
struct PressureCase {
    const char* name;
    double speed;
    float pressure;
};

class PXToolPressure : public PXToolTest, public ::testing::WithParamInterface<PressureCase> { };

TEST_P(PXToolPressure, FollowsTheFingersSpeed)
{
    auto tool = freehand();
    tool->gestureBegan(at(canvas, { 0, 0 }));
    // (0.6, 0.8) has length 1, so the vector is exactly as long as the speed: 1500 becomes (900,
    // 1200). Using just one component, or their sum, would give the wrong pressure.
    tool->gestureMoved(at(canvas, { 10, 0 }, gfx::Point(GetParam().speed * 0.6, GetParam().speed * 0.8)));
    // The first movement also gives the touch-down node its pressure.
    EXPECT_NEAR(tool->pointsToFit()[0]->anchorPressure(), GetParam().pressure, 1e-5);
    EXPECT_NEAR(tool->pointsToFit()[1]->anchorPressure(), GetParam().pressure, 1e-5);
}

// The pressure is the speed divided by 3000 and capped at 1, so 1500 gives 0.5 and 9000 gives no
// more than 3000 does.
INSTANTIATE_TEST_SUITE_P(Table, PXToolPressure,
    ::testing::Values(PressureCase { "Still", 0, 0 }, PressureCase { "Half", 1500, 0.5f },
        PressureCase { "Limit", 3000, 1 }, PressureCase { "Faster", 9000, 1 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PXToolTest, LaterPressuresAverageWithThePreviousNode)
{
    auto tool = freehand();
    tool->gestureBegan(at(canvas, { 0, 0 }));
    tool->gestureMoved(at(canvas, { 10, 0 }, gfx::Point(3000, 0)));
    // A finger at rest has a pressure of 0 by itself; what node 2 gets comes from averaging with
    // node 1.
    tool->gestureMoved(at(canvas, { 20, 0 }, gfx::Point(0, 0)));
    // (0 + 1) / 2, then slot 1 is smoothed with its neighbours: 0.5·1 + 0.25·1 + 0.25·0.5.
    EXPECT_FLOAT_EQ(tool->pointsToFit()[2]->anchorPressure(), 0.5f);
    EXPECT_FLOAT_EQ(tool->pointsToFit()[1]->anchorPressure(), 0.875f);
}

TEST_F(PXToolTest, CoincidentNeighboursLeaveAFiniteCorner)
{
    // After smoothing, slots 0 and 2 meet at the origin: slot 1 has no tangent.
    auto tool = freehand();
    // With the weights ½, ¼, ¼, slot 1 becomes 0.5·10 = 5 once slot 2 arrives. Slot 2 then becomes
    // 0.5·0 + 0.25·5 + 0.25·(-5) = 0, back on the origin. The fourth movement fills the window,
    // which hands over the three nodes checked here.
    tool->gestureBegan(at(canvas, { 0, 0 }));
    for (gfx::Point p : { gfx::Point(10, 0), gfx::Point(0, 0), gfx::Point(-5, 0), gfx::Point(5, 0) })
        tool->gestureMoved(at(canvas, p));
    const auto& nodes = tool->accumulatedStrokePoints();
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(nodes[2]->anchorPoint(), nodes[0]->anchorPoint());
    // Both handles fall back onto the anchor. The line from slot 0 to slot 2 has no length, and
    // dividing by that length to get a direction would put NaN into the path.
    EXPECT_EQ(nodes[1]->inPoint(), nodes[1]->anchorPoint());
    EXPECT_EQ(nodes[1]->outPoint(), nodes[1]->anchorPoint());
    for (auto& node : nodes)
        EXPECT_TRUE(std::isfinite(node->inPoint().x) && std::isfinite(node->outPoint().x));
}

// Adds a real 64 × 48 painting with one active layer, and keeps the changes that painting
// announces in `recorded`, in the order they arrive.
class PXToolPaintingTest : public PXToolTest {
protected:
    void SetUp() override
    {
        PXToolTest::SetUp();
        painting = PXPainting::initWithSize({ 64, 48 });
        ASSERT_TRUE(painting->context()) << "no OpenGL ES 2 context from EGL";
        layer = PXLayer::layer();
        painting->addLayer(layer);
        painting->setActiveLayer(layer);
        canvas.m_painting = painting;
        // The callback writes into this fixture, so it must be removed before the fixture is
        // destroyed; TearDown does that first.
        observer = base::NotificationCenter::defaultCenter().addObserver(PXDocumentChangedNotification, painting.get(),
            [this](const base::Notification& notification) {
                recorded.push_back(PXUnboxed(notification, PXDocumentChangeKey).objectAs<PXAddPath>());
            });
        // Closes any undo group opened by adding the layer. Otherwise undo() after a stroke could
        // take back the layer along with it.
        base::RunLoop::main().runUntilIdle();
    }
    void TearDown() override
    {
        base::NotificationCenter::defaultCenter().removeObserver(observer);
        // The canvas shares ownership of the painting, so it has to let go as well before the
        // shared state is reset.
        canvas.m_painting.reset();
        layer.reset();
        painting.reset();
        PXToolTest::TearDown();
    }

    // A layer without image data gives an empty vector, and pixel() doesn't check its index, so
    // the tests compare sizes before trusting single pixels.
    PXBytes pixels() { return layer->imageData().value_or(PXBytes {}); }
    // Straight RGBA of a layer pixel, rows from y = 0 upwards.
    std::array<uint8_t, 4> pixel(const PXBytes& data, int x, int y)
    {
        // The row length is the fixture's width of 64: pixel (32, 24) starts at byte (24·64 +
        // 32)·4 = 6272. Only data from a painting of the same width can be read this way.
        size_t at = (static_cast<size_t>(y) * 64 + x) * 4;
        return { data[at], data[at + 1], data[at + 2], data[at + 3] };
    }

    std::shared_ptr<PXPainting> painting;
    std::shared_ptr<PXLayer> layer;
    base::NotificationCenter::ObserverId observer {};
    std::vector<std::shared_ptr<PXAddPath>> recorded;
};

TEST_F(PXToolPaintingTest, StrokePaintsUnderThePathAndUndoRestoresTheLayer)
{
    PXBytes before = pixels();
    ASSERT_EQ(before.size(), 64u * 48 * 4);

    drag(*freehand(), horizontalLine(24, 10, 54, 4));

    PXBytes after = pixels();
    ASSERT_EQ(after.size(), before.size());
    // Near the start, in the middle and near the end of a line from 10 to 54, so a missing first
    // or last piece would show.
    for (int x : { 12, 32, 52 }) {
        auto painted = pixel(after, x, 24);
        EXPECT_GT(painted[3], 200) << x;
        EXPECT_GT(painted[0], 200) << x;
        EXPECT_LT(painted[1], 40) << x;
    }
    // Well above and below the line, then 8 pixels before its start and 8 past its end.
    for (auto [x, y] : { std::pair { 32, 5 }, std::pair { 32, 42 }, std::pair { 2, 24 }, std::pair { 62, 24 } })
        EXPECT_EQ(pixel(after, x, y)[3], 0) << x << ", " << y;
    EXPECT_FALSE(painting->activePath());

    ASSERT_EQ(recorded.size(), 1u);
    ASSERT_TRUE(recorded[0]);
    EXPECT_FALSE(recorded[0]->erase());
    EXPECT_EQ(recorded[0]->layerUUID(), layer->uuid());
    // The change must hold the whole stroke, including the nodes still in the window when the
    // finger lifted.
    EXPECT_EQ(recorded[0]->path()->nodes().size(), freehand()->accumulatedStrokePoints().size());
    EXPECT_NE(recorded[0]->path()->strokeBrush(), PXActiveState::sharedInstance().brush()) << "a copy of the brush";

    // The comparison afterwards is byte for byte, so undo has to bring back the stored pixels and
    // not merely cover the stroke.
    painting->undoManager()->undo();
    base::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(pixels() == before);
}

TEST_F(PXToolPaintingTest, NextStrokeCarriesNothingOfTheLastOne)
{
    // A red line, then a blue corner whose bounds hold the red line but whose
    // stamps stay clear of it: the red must stay red, and only the corner's
    // own pixels change.
    drag(*freehand(), horizontalLine(12, 8, 56, 4));
    PXBytes red = pixels();
    ASSERT_GT(pixel(red, 32, 12)[0], 200);

    PXActiveState::sharedInstance().setPaintColor(PXColor::colorWithRed(0, 0, 1, 1));
    // Runs along y = 40 from x = 4 to 60, then along x = 60 down to y = 4. Its bounds therefore
    // enclose the red line at y = 12 without the path following it.
    auto corner = horizontalLine(40, 4, 60, 4);
    for (double y = 36; y >= 4; y -= 4)
        corner.push_back({ 60, y });
    drag(*freehand(), corner);

    PXBytes both = pixels();
    EXPECT_GT(pixel(both, 32, 40)[2], 200) << "the corner is painted";
    // Stops at x = 50 because the red line's end at 56 comes close to the corner's other arm at x
    // = 60, where the two colours may meet.
    for (int x = 10; x <= 50; x += 4)
        EXPECT_EQ(pixel(both, x, 12), pixel(red, x, 12)) << x;
    // The first point lies inside the corner's bounds but on neither stroke; the other two lie
    // outside both strokes.
    for (auto [x, y] : { std::pair { 32, 26 }, std::pair { 2, 2 }, std::pair { 30, 46 } })
        EXPECT_EQ(pixel(both, x, y)[3], 0) << x << ", " << y;
}

TEST_F(PXToolPaintingTest, RecordedStrokeReplaysToTheSamePixels)
{
    // 900 / 3000 gives a pressure of about 0.3, so the replay has to reproduce nodes that are not
    // at full pressure.
    drag(*freehand(), horizontalLine(20, 6, 58, 3), gfx::Point(900, 0));
    ASSERT_EQ(recorded.size(), 1u);
    auto change = recorded[0];
    ASSERT_GT(change->path()->nodes().size(), 16u) << "replayed in several runs";

    auto other = PXPainting::initWithSize({ 64, 48 });
    // The change names its layer by UUID, so the twin needs the same one to receive the stroke.
    auto twin = PXLayer::layerWithUUID(layer->uuid());
    other->addLayer(twin);
    int32_t steps = change->animationSteps(*other);
    change->beginAnimation(*other);
    // Steps count from 1 up to and including `steps`, between one beginAnimation and one
    // endAnimation.
    for (int32_t step = 1; step <= steps; ++step)
        change->applyToPaintingAnimated(*other, step, steps, true);
    change->endAnimation(*other);

    PXBytes live = pixels();
    PXBytes replayed = twin->imageData().value_or(PXBytes {});
    ASSERT_EQ(replayed.size(), live.size());
    EXPECT_GT(pixel(live, 32, 20)[3], 0);
    // Exact equality also covers the joins between runs: stamps that started afresh at a join
    // would land elsewhere and change the bytes.
    EXPECT_TRUE(replayed == live);
}

TEST_F(PXToolPaintingTest, TapPaintsOneStampAndRecordsOneNode)
{
    auto tool = freehand();
    // Touch-down and touch-up are 10 pixels apart, farther than one stamp reaches, so the two
    // checks can tell which location was used.
    tool->gestureBegan(at(canvas, { 20, 20 }));
    tool->gestureEnded(at(canvas, { 30, 30 }));

    PXBytes after = pixels();
    EXPECT_GT(pixel(after, 30, 30)[3], 200);
    EXPECT_EQ(pixel(after, 20, 20)[3], 0) << "the stamp sits at the touch-up location";
    // The run loop hasn't turned since the tap, so the change must have been announced within
    // gestureEnded itself.
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0]->path()->nodes().size(), 1u);
}

TEST_F(PXToolPaintingTest, StrokeOutsideThePaintingIsNeitherRecordedNorCommitted)
{
    PXBytes before = pixels();
    // Both coordinates lie beyond the 64 × 48 painting along the whole line, so no stamp touches
    // it.
    drag(*freehand(), horizontalLine(200, 100, 160, 4));
    EXPECT_TRUE(recorded.empty());
    EXPECT_TRUE(pixels() == before);
}

TEST_F(PXToolPaintingTest, EraserTakesPaintAwayAndRecordsAnErasure)
{
    drag(*freehand(), horizontalLine(24, 4, 60, 4));
    ASSERT_GT(pixel(pixels(), 32, 24)[3], 200);

    PXActiveState::sharedInstance().setEraserTool();
    std::vector<gfx::Point> down;
    // Crosses the painted line at (32, 24), while the pixel at x = 12 stays 20 pixels away.
    for (double y = 4; y <= 44; y += 4)
        down.push_back({ 32, y });
    drag(*eraser(), down);

    PXBytes after = pixels();
    EXPECT_LT(pixel(after, 32, 24)[3], 30);
    EXPECT_GT(pixel(after, 12, 24)[3], 200) << "paint away from the eraser stays";
    // Entry 0 is the painted line and entry 1 the erasure; both go through the same kind of change
    // and differ in erase().
    ASSERT_EQ(recorded.size(), 2u);
    EXPECT_TRUE(recorded[1]->erase());
    EXPECT_EQ(recorded[1]->path()->nodes().size(), eraser()->accumulatedStrokePoints().size());
}

TEST_F(PXToolPaintingTest, CancelDropsTheStrokeInProgress)
{
    PXBytes before = pixels();
    auto tool = freehand();
    tool->gestureBegan(at(canvas, { 10, 24 }));
    // Seven movements, from 14 to 38, are more than the four needed for a first piece, so there is
    // a stroke in progress to drop.
    for (double x = 14; x <= 40; x += 4)
        tool->gestureMoved(at(canvas, { x, 24 }));
    EXPECT_TRUE(painting->activePath());
    tool->gestureCanceled(at(canvas, { 40, 24 }));
    EXPECT_FALSE(painting->activePath());
    // The canvas is new for each test, so this counts every redraw: the movements ask for none
    // through drawView(), and the cancel asks for one.
    EXPECT_EQ(canvas.redraws, 1);
    EXPECT_TRUE(recorded.empty());
    EXPECT_TRUE(pixels() == before);
}
