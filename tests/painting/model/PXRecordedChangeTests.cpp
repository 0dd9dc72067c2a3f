// Tests of recorded changes applied to paintings and undone.
#include "painting/model/PXAddImage.h"
#include "painting/model/PXAddLayer.h"
#include "painting/model/PXChangeHueSaturation.h"
#include "painting/model/PXClearUndoStack.h"
#include "painting/model/PXFillColor.h"
#include "painting/model/PXHueSaturation.h"
#include "painting/model/PXTransformLayer.h"
#include "painting/model/PXAddPath.h"
#include "painting/model/PXChangeOpacity.h"
#include "painting/model/PXColor.h"
#include "painting/model/PXDeleteLayer.h"
#include "painting/model/PXDocument.h"
#include "painting/model/PXJSONCoder.h"
#include "painting/model/PXLayer.h"
#include "painting/model/PXModifyLayer.h"
#include "painting/model/PXNotifications.h"
#include "painting/model/PXPainting.h"
#include "painting/model/PXRecordDocumentChange.h"
#include "painting/model/PXRedoChange.h"
#include "painting/model/PXReorderLayers.h"
#include "painting/model/PXUndoChange.h"
#include "painting/model/PXUpdateLayer.h"
#include "painting/render/PXActiveState.h"
#include "painting/render/PXBrush.h"
#include "painting/render/PXFreehandTool.h"
#include "painting/render/PXPath.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/RunLoop.h"
#include "platform/base/UndoManager.h"
#include "platform/base/UserDefaults.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace px;

namespace {

// Small enough to compare byte for byte: an image of this size is 40 * 30 * 4 = 4800 bytes, four
// to a pixel.
constexpr gfx::Size kSize { 40, 30 };

// A painting held by an open document, whose synchronizer applies what is
// recorded on it; or, when `documentOpen` is false, a painting whose document
// was opened and closed again, as the painting store leaves the ones it makes.
class PXRecordedChangeBase : public ::testing::Test {
protected:
    // Leaves `painting` set in both modes, but `document` is null afterwards when `documentOpen`
    // is false, so tests work through the painting. A failed assertion here makes GoogleTest skip
    // the test body.
    void SetUp() override
    {
        base::RunLoop::main().resetForTesting();
        painting = PXPainting::initWithSize(kSize);
        ASSERT_TRUE(painting->context()) << "no OpenGL ES 2 context from EGL";
        document = openDocument(painting);
        ASSERT_EQ(document->painting(), painting);
        // The loop runs before the reference is dropped, so work queued by the close is done while
        // the document still exists. The painting lives on through the fixture's own pointer.
        if (!documentOpen) {
            document->close(nullptr);
            base::RunLoop::main().runUntilIdle();
            document.reset();
        }
    }
    void TearDown() override
    {
        // The document goes first because it was opened on the painting.
        document.reset();
        painting.reset();
    }

    // Opening is finished on return, because the loop is run until idle; the null argument means
    // no callback reports it. The file lies under the test home directory, and the same name is
    // used for each test.
    static std::shared_ptr<PXDocument> openDocument(const std::shared_ptr<PXPainting>& held)
    {
        auto opened = PXDocument::create(testsupport::homeDirectory() / "changes.pennix_unpacked", held);
        opened->open(nullptr);
        base::RunLoop::main().runUntilIdle();
        return opened;
    }

    // Records a change, then ends the run-loop turn, which closes its undo group.
    void record(const std::shared_ptr<PXDocumentChange>& change)
    {
        PXRecordDocumentChange(*painting, change);
        base::RunLoop::main().runUntilIdle();
    }

    // Passing the current layer count as the index puts the new layer on top. The returned layer
    // is the right one only because the recorded add also makes its layer active.
    std::shared_ptr<PXLayer> addLayer()
    {
        record(PXAddLayer::addLayerAtIndex(painting->layers().size()));
        return painting->activeLayer();
    }

    std::string lastActionName() const { return painting->undoManager()->undoActionName(); }

    std::shared_ptr<PXPainting> painting;
    std::shared_ptr<PXDocument> document;
    // Read by the base SetUp, so a derived fixture has to set it before calling that. Fixtures
    // that leave it alone run with the document open.
    bool documentOpen { true };
};

// Every recorded change behaves the same with the document open and closed.
class PXRecordedChangeTest : public PXRecordedChangeBase, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        // Has to come before the base SetUp, which decides from this flag whether to close the
        // document again.
        documentOpen = GetParam();
        PXRecordedChangeBase::SetUp();
    }
};

// Bool() yields false and true, so each TEST_P body runs twice, and the lambda ends the test names
// in Closed or Open instead of 0 or 1.
INSTANTIATE_TEST_SUITE_P(Document, PXRecordedChangeTest, ::testing::Bool(),
    [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Open" : "Closed"; });

}

TEST(PXRecordDocumentChange, NumbersChangesFromThePaintingsCount)
{
    auto painting = PXPainting::initWithSize(kSize);
    // A count other than zero shows that numbering continues from the painting: the next two
    // changes get 7 + 1 = 8 and 8 + 1 = 9.
    painting->setChangeCount(7);
    std::vector<int32_t> announced;
    // Passing the painting as the sender limits the observer to this painting's changes. The
    // lambda holds `announced` by reference, so the observer is removed before the test returns.
    auto observer = base::NotificationCenter::defaultCenter().addObserver(PXDocumentChangedNotification, painting.get(),
        [&](const base::Notification& notification) {
            announced.push_back(PXUnboxed(notification, PXDocumentChangeKey).objectAs<PXDocumentChange>()->changeIndex());
        });
    // Both changes are built before either is recorded, so the indexes checked below are given at
    // recording, not at construction.
    auto first = PXAddLayer::addLayerAtIndex(0);
    auto second = PXAddLayer::addLayerAtIndex(0);
    PXRecordDocumentChange(*painting, first);
    PXRecordDocumentChange(*painting, second);
    base::NotificationCenter::defaultCenter().removeObserver(observer);
    EXPECT_EQ(first->changeIndex(), 8);
    EXPECT_EQ(second->changeIndex(), 9);
    EXPECT_EQ(painting->changeCount(), 9);
    EXPECT_EQ(announced, (std::vector<int32_t> { 8, 9 }));
    // No document holds this painting: the record function applied each change once.
    EXPECT_EQ(painting->layers().size(), 2u);
}

TEST_P(PXRecordedChangeTest, AddLayerInsertsAtTheSmallerIndexAndActivates)
{
    addLayer();
    addLayer();
    // Two layers exist, so the requested index 5 is cut to min(5, 2) = 2, the top of the stack.
    auto change = PXAddLayer::addLayerAtIndex(5);
    record(change);
    ASSERT_EQ(painting->layers().size(), 3u);
    EXPECT_EQ(painting->layers()[2]->uuid(), change->layerUUID());
    EXPECT_EQ(painting->indexOfActiveLayer(), 2u);
    EXPECT_EQ(lastActionName(), "Add Layer");
}

TEST_P(PXRecordedChangeTest, ChangesOfAnotherPaintingLeaveThisOneAlone)
{
    // No document is ever opened on this second painting, yet it must still receive its own layer
    // while the fixture's painting stays empty.
    auto other = PXPainting::initWithSize(kSize);
    PXRecordDocumentChange(*other, PXAddLayer::addLayerAtIndex(0));
    EXPECT_EQ(other->layers().size(), 1u) << "a change lands on its own painting";
    EXPECT_TRUE(painting->layers().empty());
}

TEST_P(PXRecordedChangeTest, DeleteFadesInStepsAndItsUndoBringsBackAVisibleLayer)
{
    addLayer();
    auto layer = addLayer();
    // The fade scales the layer's own opacity rather than starting from 1: step 1 of 3 leaves 0.9
    // * (1 - 1/3) = 0.6, and step 3 of 3 leaves 0.
    layer->setLayerOpacity(0.9f);
    auto change = PXDeleteLayer::deleteLayer(*layer);
    EXPECT_EQ(change->animationSteps(*painting), 30);

    // The animation is driven by hand instead of through record(), so that the opacity between
    // steps can be read. The order is begin, then the steps, then end.
    change->beginAnimation(*painting);
    EXPECT_TRUE(change->applyToPaintingAnimated(*painting, 1, 3, true));
    EXPECT_FLOAT_EQ(layer->layerOpacity(), 0.6f);
    EXPECT_TRUE(change->applyToPaintingAnimated(*painting, 3, 3, true));
    EXPECT_FLOAT_EQ(layer->layerOpacity(), 0.0f);
    change->endAnimation(*painting);
    // Ends the run-loop turn, which closes the undo group; the undo below then has a complete
    // group to take back.
    base::RunLoop::main().runUntilIdle();
    ASSERT_EQ(painting->layers().size(), 1u);
    EXPECT_EQ(lastActionName(), "Delete Layer");

    painting->undoManager()->undo();
    ASSERT_EQ(painting->layers().size(), 2u);
    // Compares pointers: undo brings back the same layer object, not a copy. Its opacity has to be
    // 0.9 again although the fade left it at 0, or the restored layer would be invisible.
    EXPECT_EQ(painting->layers()[1], layer);
    EXPECT_FLOAT_EQ(layer->layerOpacity(), 0.9f);
}

TEST_P(PXRecordedChangeTest, DeleteOfAHiddenLayerTakesNoSteps)
{
    auto layer = addLayer();
    layer->setVisible(false);
    // With nothing visible to fade, the step count is 0 instead of the 30 that a visible layer
    // gets.
    EXPECT_EQ(PXDeleteLayer::deleteLayer(*layer)->animationSteps(*painting), 0);
}

TEST_P(PXRecordedChangeTest, DeletingTheOnlyLayerLeavesAnEmptyActiveLayer)
{
    auto layer = addLayer();
    record(PXDeleteLayer::deleteLayer(*layer));
    ASSERT_EQ(painting->layers().size(), 1u);
    // The count is still 1 after the delete, so only the pointer comparison shows that the old
    // layer was replaced by another one.
    EXPECT_NE(painting->layers()[0], layer);
    EXPECT_EQ(painting->activeLayer(), painting->layers()[0]);
}

TEST_P(PXRecordedChangeTest, OpacityChangeFadesNamesAndUndoes)
{
    auto layer = addLayer();
    layer->setLayerOpacity(0.2f);
    auto change = PXChangeOpacity::changeOpacity(0.8f, *layer);
    EXPECT_EQ(change->animationSteps(*painting), 20);
    record(change);
    EXPECT_FLOAT_EQ(layer->layerOpacity(), 0.8f);
    // The action name carries the new opacity as a percentage, so 0.8 reads as 80%.
    EXPECT_EQ(lastActionName(), "Layer Opacity: 80%");
    painting->undoManager()->undo();
    EXPECT_FLOAT_EQ(layer->layerOpacity(), 0.2f);
    painting->undoManager()->redo();
    EXPECT_FLOAT_EQ(layer->layerOpacity(), 0.8f);
}

TEST_P(PXRecordedChangeTest, UnknownModifyOperationChangesNothing)
{
    auto layer = addLayer();
    auto before = layer->imageData();
    // Taken after the layer was added, so an equal count later means that the modify change
    // registered no undo step. The action name likewise stays that of the add.
    auto undoCount = painting->undoManager()->undoCount();
    record(PXModifyLayer::modifyLayer(*layer, 7));
    EXPECT_EQ(painting->undoManager()->undoCount(), undoCount);
    EXPECT_EQ(lastActionName(), "Add Layer");
    EXPECT_EQ(layer->imageData(), before);
}

TEST_P(PXRecordedChangeTest, InvertIsUndoneAndRedoneThroughRecordedUndoAndRedo)
{
    auto layer = addLayer();
    PXBytes pixels(size_t(kSize.width * kSize.height) * 4, 0);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        // The red byte varies along the image, so misplaced pixels would show in the comparison.
        // The remainder keeps it between 0 and 250: at i = 252, the 64th pixel, it is 1.
        pixels[i] = uint8_t(i % 251);
        pixels[i + 1] = 10;
        pixels[i + 2] = 200;
        pixels[i + 3] = 255;
    }
    ASSERT_TRUE(layer->setImageData(pixels));
    ASSERT_EQ(layer->imageData(), pixels);
    // Ends the turn before the invert is recorded, so that nothing from the setup shares an undo
    // group with it.
    base::RunLoop::main().runUntilIdle();

    record(PXModifyLayer::modifyLayer(*layer, 3));
    EXPECT_EQ(lastActionName(), "Invert Color");
    auto inverted = layer->imageData();
    ASSERT_TRUE(inverted);
    // Inverting turns green 10 into 255 - 10 = 245, while alpha stays at 255 and the pixel remains
    // opaque.
    EXPECT_EQ((*inverted)[1], 245);
    EXPECT_EQ((*inverted)[3], 255);

    // Undo and redo are recorded here as changes of their own, not called on the undo manager. The
    // record() before has already closed the invert's group, so there is a finished step to undo.
    record(PXUndoChange::undoChange());
    EXPECT_EQ(layer->imageData(), pixels);
    record(PXRedoChange::redoChange());
    EXPECT_EQ(layer->imageData(), inverted);
}

TEST_P(PXRecordedChangeTest, ReorderMovesOnlyToAnExistingIndex)
{
    auto bottom = addLayer();
    addLayer();
    auto top = addLayer();
    // Three layers give the valid indexes 0 to 2, so -1 and 3 fall just outside at either end.
    // Both moves are ignored, not clamped: clamping -1 would have sent the layer to the bottom.
    record(PXReorderLayers::moveLayer(*top, -1));
    record(PXReorderLayers::moveLayer(*top, 3));
    EXPECT_EQ(painting->layers()[2], top);
    record(PXReorderLayers::moveLayer(*top, 0));
    EXPECT_EQ(painting->layers()[0], top);
    // Moving the top layer to index 0 pushes the others up by one, so the former bottom layer is
    // now at 1.
    EXPECT_EQ(painting->layers()[1], bottom);
    EXPECT_EQ(lastActionName(), "Rearrange Layers");
}

TEST_P(PXRecordedChangeTest, UpdateLayerTakesTheHeldSettings)
{
    auto layer = addLayer();
    // A separate object made through the coder, so the edits below do not touch the painting's
    // layer until the update is recorded.
    auto wanted = std::dynamic_pointer_cast<PXLayer>(PXJSONCoder().copy(*layer, false));
    ASSERT_TRUE(wanted);
    wanted->setLayerOpacity(0.5f);
    wanted->setAlphaLocked(true);
    record(PXUpdateLayer::updateLayer(wanted));
    EXPECT_FLOAT_EQ(layer->layerOpacity(), 0.5f);
    EXPECT_TRUE(layer->alphaLocked());
}

// Strokes painted live with the freehand tool, then replayed from their
// coded form on another painting.
class PXStrokeReplayTest : public PXRecordedChangeBase {
protected:
    // Stands in for the view that the tool paints through. Points are passed on unchanged at scale
    // 1, so gesture locations are painting coordinates, and nothing is drawn on screen. `held` has
    // to be set before a gesture is sent.
    class Canvas final : public PXToolCanvas {
    public:
        std::shared_ptr<PXPainting> painting() const override { return held; }
        gfx::Point convertPointToDocument(gfx::Point point) const override { return point; }
        float scale() const override { return 1; }
        void drawView() override { }
        std::shared_ptr<PXPainting> held;
    };

    void SetUp() override
    {
        // The shared state and the user defaults are reset before the state is first used, so tool
        // and brush settings from an earlier test do not carry over.
        PXActiveState::resetSharedInstance();
        base::UserDefaults::resetStandard();
        PXRecordedChangeBase::SetUp();
        auto& state = PXActiveState::sharedInstance();
        base::RunLoop::main().runUntilIdle();
        auto brush = state.paintBrush();
        ASSERT_TRUE(brush);
        // The brush values that matter here are set explicitly, so the strokes do not depend on
        // the defaults.
        brush->weight()->setValue(5);
        brush->intensity()->setValue(1);
        brush->spacing()->setValue(0.1f);
        state.setPaintColor(PXColor::colorWithRed(0, 0, 1, 1));
        canvas.held = painting;
        observer = base::NotificationCenter::defaultCenter().addObserver(PXDocumentChangedNotification, painting.get(),
            [this](const base::Notification& notification) {
                // Layer additions are announced on the same notification; the cast gives null for
                // them, so only strokes are collected.
                if (auto stroke = PXUnboxed(notification, PXDocumentChangeKey).objectAs<PXAddPath>())
                    strokes.push_back(stroke);
            });
    }
    void TearDown() override
    {
        // The observer's lambda holds `this`, so it must be gone before the fixture is destroyed.
        base::NotificationCenter::defaultCenter().removeObserver(observer);
        // The canvas shares ownership of the painting; without this, the base TearDown would not
        // release the last reference.
        canvas.held.reset();
        PXRecordedChangeBase::TearDown();
        PXActiveState::resetSharedInstance();
    }

    // Sends a whole gesture: began at the first point, moved through the rest, then ended at the
    // last point, which is thus sent twice. `points` must not be empty. A failed assertion in here
    // leaves only this function, so callers check afterwards that exactly one stroke was
    // collected.
    void drag(const std::vector<gfx::Point>& points)
    {
        auto tool = std::dynamic_pointer_cast<PXFreehandTool>(PXActiveState::sharedInstance().tools()[0]);
        ASSERT_TRUE(tool);
        auto at = [this](gfx::Point point) {
            PXToolGesture gesture;
            gesture.canvas = &canvas;
            gesture.location = point;
            // The same velocity goes with each event, so it does not vary with the spacing of the
            // points.
            gesture.velocity = gfx::Point(3000, 0);
            return gesture;
        };
        tool->gestureBegan(at(points.front()));
        for (size_t i = 1; i < points.size(); ++i)
            tool->gestureMoved(at(points[i]));
        tool->gestureEnded(at(points.back()));
        base::RunLoop::main().runUntilIdle();
    }

    Canvas canvas;
    base::NotificationCenter::ObserverId observer {};
    std::vector<std::shared_ptr<PXAddPath>> strokes;
};

TEST_F(PXStrokeReplayTest, ReplayOfARecordedStrokeReproducesThePaintedPixels)
{
    auto layer = addLayer();
    auto strokeCount = painting->strokeCount();
    // A zigzag long enough for several replay steps.
    std::vector<gfx::Point> points;
    // Each row has ten points, with x from 3 to 34.5, as the next would be 38. The middle row runs
    // backwards through 40 - x, from 37 to 5.5, which joins the rows into one zigzag of 30 points.
    // The x / 10 term tilts the rows.
    for (double y : { 6.0, 15.0, 24.0 }) {
        for (double x = 3; x <= 37; x += 3.5)
            points.push_back({ int(y) == 15 ? 40 - x : x, y + x / 10 });
    }
    drag(points);
    ASSERT_EQ(strokes.size(), 1u);
    EXPECT_EQ(painting->strokeCount(), strokeCount + 1);
    EXPECT_EQ(lastActionName(), "Brush");
    auto painted = layer->imageData();
    ASSERT_TRUE(painted);
    size_t touched = 0;
    // Starts at 3 and moves by 4 to look at alpha bytes only, counting pixels that the stroke
    // reached. Without this check, two blank images would pass the comparison below.
    for (size_t i = 3; i < painted->size(); i += 4)
        touched += (*painted)[i] != 0;
    EXPECT_GT(touched, 50u);

    // The stroke as a history would keep it: coded, then read back with no source.
    PXJSONCoder writer;
    writer.encodeObject(strokes[0].get(), std::nullopt, true);
    auto replay = std::dynamic_pointer_cast<PXAddPath>(PXJSONCoder().decodeJSON(writer.jsonData()).object());
    ASSERT_TRUE(replay);
    // One step covers eight nodes, so 16 nodes guarantee at least two steps and the replay really
    // is split up.
    ASSERT_GE(replay->path()->nodes().size(), 16u);

    auto other = PXPainting::initWithSize(kSize);
    ASSERT_TRUE(other->context());
    // The stroke finds its layer by UUID, so the blank layer on the other painting takes the UUID
    // of the original.
    auto target = PXLayer::layerWithUUID(layer->uuid());
    target->setPainting(other);
    other->addLayer(target);
    other->setActiveLayer(target);
    int32_t steps = replay->animationSteps(*other);
    // Whole-number division: 20 nodes, for example, give 20 / 8 = 2 steps.
    EXPECT_EQ(steps, int32_t(replay->path()->nodes().size() / 8));
    replay->beginAnimation(*other);
    // Steps count from 1 up to and including `steps`; the last one completes the stroke.
    for (int32_t step = 1; step <= steps; ++step)
        EXPECT_TRUE(replay->applyToPaintingAnimated(*other, step, steps, true));
    replay->endAnimation(*other);
    base::RunLoop::main().runUntilIdle();

    auto replayed = target->imageData();
    ASSERT_TRUE(replayed);
    ASSERT_EQ(replayed->size(), painted->size());
    size_t differing = 0;
    int largest = 0;
    for (size_t i = 0; i < painted->size(); ++i) {
        int difference = std::abs(int((*painted)[i]) - int((*replayed)[i]));
        // Counts bytes, not pixels, and tolerates a difference of up to 2 in each. The largest
        // difference is kept only for the failure message.
        differing += difference > 2;
        largest = std::max(largest, difference);
    }
    EXPECT_EQ(differing, 0u) << "largest difference " << largest;
    EXPECT_EQ(other->strokeCount(), 1u);

    other->undoManager()->undo();
    auto undone = target->imageData();
    ASSERT_TRUE(undone);
    // The target layer was blank before the replay, so undoing the stroke has to bring back zeros
    // throughout, colour bytes included.
    EXPECT_TRUE(std::all_of(undone->begin(), undone->end(), [](uint8_t byte) { return byte == 0; }));
}

TEST_F(PXStrokeReplayTest, AStrokeOnAMissingLayerPaintsNothingButIsBooked)
{
    auto layer = addLayer();
    std::vector<gfx::Point> points;
    for (double x = 4; x <= 36; x += 2)
        points.push_back({ x, 15 });
    drag(points);
    ASSERT_EQ(strokes.size(), 1u);
    // Reuses the path of a real stroke but aims it at a UUID that no layer of the other painting
    // has.
    auto replay = PXAddPath::addPath(strokes[0]->path(), false, PXLayer::layerWithUUID("missing"), nullptr);
    auto other = PXPainting::initWithSize(kSize);
    // Gives the painting a layer, so the stroke fails because its UUID has no match and not
    // because the stack is empty.
    auto kept = PXLayer::layer();
    kept->setPainting(other);
    other->addLayer(kept);
    replay->beginAnimation(*other);
    // Returns false because nothing was painted, and the path bounds stay empty. The stroke count
    // and the undo action name are still updated when the animation ends.
    EXPECT_FALSE(replay->applyToPaintingAnimated(*other, 1, 1, true));
    replay->endAnimation(*other);
    EXPECT_TRUE(replay->pathBounds().size.width == 0);
    EXPECT_EQ(other->strokeCount(), 1u);
    EXPECT_EQ(other->undoManager()->undoActionName(), "Brush");
}

namespace {

// Fills a buffer of the full canvas size, as setImageData is given elsewhere in these tests, with
// one colour in red, green, blue, alpha order.
PXBytes opaquePixels(uint8_t red, uint8_t green, uint8_t blue)
{
    PXBytes pixels(size_t(kSize.width * kSize.height) * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = red;
        pixels[i + 1] = green;
        pixels[i + 2] = blue;
        pixels[i + 3] = 255;
    }
    return pixels;
}

// Counts pixels whose alpha is not zero, so a partly transparent pixel counts as much as a solid
// one.
size_t opaqueCount(const PXBytes& pixels)
{
    size_t count = 0;
    for (size_t i = 3; i < pixels.size(); i += 4)
        count += pixels[i] != 0;
    return count;
}

}

TEST_P(PXRecordedChangeTest, DuplicatingTheActiveLayerRecordsAnAddAndACopy)
{
    auto source = addLayer();
    ASSERT_TRUE(source->setImageData(opaquePixels(10, 20, 30)));
    source->setLayerOpacity(0.75f);
    // Read after the source layer was added, so the difference of 2 comes from the duplication
    // alone: one change for the new layer and one for the copied content.
    int32_t before = painting->changeCount();
    painting->duplicateActiveLayer();
    // duplicateActiveLayer() records its changes itself, so the turn that record() would otherwise
    // end has to be ended here.
    base::RunLoop::main().runUntilIdle();
    EXPECT_EQ(painting->changeCount(), before + 2);
    ASSERT_EQ(painting->layers().size(), 2u);
    auto copy = painting->layers()[1];
    EXPECT_EQ(painting->activeLayer(), copy);
    EXPECT_NE(copy->uuid(), source->uuid());
    EXPECT_EQ(copy->imageData(), source->imageData());
    EXPECT_FLOAT_EQ(copy->layerOpacity(), 0.75f);
    EXPECT_EQ(lastActionName(), "Duplicate Layer");
}

TEST_P(PXRecordedChangeTest, FillAndAdjustmentsChangePixelsAndUndo)
{
    auto layer = addLayer();
    record(PXFillColor::fillColor(PXColor::colorWithRed(1, 0, 0, 1), *layer));
    EXPECT_EQ(lastActionName(), "Fill Layer");
    auto filled = layer->imageData();
    ASSERT_TRUE(filled);
    EXPECT_EQ((*filled)[0], 255);
    EXPECT_EQ((*filled)[3], 255);

    record(PXChangeHueSaturation::changeHueSaturation(PXHueSaturation::hueSaturationWithHue(0.5f, 0, 0), *layer));
    EXPECT_EQ(lastActionName(), "Hue and Saturation");
    auto shifted = layer->imageData();
    ASSERT_TRUE(shifted);
    EXPECT_NE(shifted, filled);

    // Each record() closed its own undo group, so the first undo takes back only the hue shift and
    // the second takes back the fill, leaving the layer fully transparent.
    painting->undoManager()->undo();
    EXPECT_EQ(layer->imageData(), filled);
    painting->undoManager()->undo();
    EXPECT_EQ(opaqueCount(*layer->imageData()), 0u);
}

TEST_P(PXRecordedChangeTest, TransformAnimatesTheDisplayTransformThenMovesThePixels)
{
    auto layer = addLayer();
    PXBytes pixels(size_t(kSize.width * kSize.height) * 4, 0);
    for (int y = 0; y < kSize.height; ++y) {
        // Byte offset of column 5 in row y. One opaque red pixel per row makes a vertical line of
        // 30 pixels, whose sideways move is easy to check.
        size_t at = (size_t(y) * kSize.width + 5) * 4;
        pixels[at] = pixels[at + 3] = 255;
    }
    ASSERT_TRUE(layer->setImageData(pixels));
    base::RunLoop::main().runUntilIdle();
    auto change = PXTransformLayer::transformLayer(*layer, gfx::AffineTransform::translation(10, 0));
    EXPECT_EQ(change->animationSteps(*painting), 20);
    change->beginAnimation(*painting);
    // Halfway, at step 10 of 20, the shift of 10 shows as tx = 5 on the layer's display transform,
    // while the stored pixels are still untouched.
    EXPECT_TRUE(change->applyToPaintingAnimated(*painting, 10, 20, true));
    EXPECT_TRUE(layer->clipWhenTransformed());
    EXPECT_NEAR(layer->transform().tx, 5, 1e-4);
    EXPECT_EQ(layer->imageData(), pixels);
    EXPECT_TRUE(change->applyToPaintingAnimated(*painting, 20, 20, true));
    change->endAnimation(*painting);
    base::RunLoop::main().runUntilIdle();
    // The display transform has to be cleared once the pixels themselves have moved, or the layer
    // would appear shifted twice.
    EXPECT_EQ(layer->transform(), gfx::AffineTransform::identity());
    auto moved = layer->imageData();
    ASSERT_TRUE(moved);
    EXPECT_EQ(opaqueCount(*moved), size_t(kSize.height));
    // Column 5 moved by 10 lands in column 15. For row 3 the alpha byte is at (3 * 40 + 15) * 4 +
    // 3 = 543.
    EXPECT_EQ((*moved)[(size_t(3) * kSize.width + 15) * 4 + 3], 255);
    EXPECT_EQ(lastActionName(), "Transform Layer");
    painting->undoManager()->undo();
    EXPECT_EQ(layer->imageData(), pixels);
}

TEST_P(PXRecordedChangeTest, PlacedImageGetsItsOwnLayerAndIsKeptByHash)
{
    addLayer();
    PXBytes red(8 * 8 * 4);
    for (size_t i = 0; i < red.size(); i += 4) {
        red[i] = 255;
        red[i + 3] = 255;
    }
    auto image = PXPainting::imageForData(red, { 8, 8 });
    auto change = PXAddImage::addImage(image, 1, false, gfx::AffineTransform::translation(4, 4));
    EXPECT_EQ(change->imageHash().size(), 40u);
    EXPECT_EQ(change->animationSteps(*painting), 30);
    record(change);
    ASSERT_EQ(painting->layers().size(), 2u);
    auto placed = painting->layers()[1];
    EXPECT_EQ(placed->uuid(), change->layerUUID());
    EXPECT_FLOAT_EQ(placed->layerOpacity(), 1.0f);
    // The painting keeps the image data under the same hash that the change carries, so the change
    // can refer to the image by hash.
    EXPECT_TRUE(painting->imageData().count(change->imageHash()));
    auto pixels = placed->imageData();
    ASSERT_TRUE(pixels);
    // The source has 8 * 8 = 64 opaque pixels; the lower bound avoids demanding an exact count
    // after the image has been drawn into the layer.
    EXPECT_GE(opaqueCount(*pixels), 40u);
    EXPECT_EQ(lastActionName(), "Place Image");
}

TEST_P(PXRecordedChangeTest, ClearUndoStackForgetsEverything)
{
    addLayer();
    addLayer();
    ASSERT_TRUE(painting->undoManager()->canUndo());
    record(PXClearUndoStack::clearUndoStack());
    EXPECT_FALSE(painting->undoManager()->canUndo());
    // With the stack empty, a recorded undo has nothing to act on, so both layers stay.
    record(PXUndoChange::undoChange());
    EXPECT_EQ(painting->layers().size(), 2u);
}

TEST_P(PXRecordedChangeTest, DeletingTheOnlyActiveLayerKeepsAFreshOne)
{
    auto only = addLayer();
    // Goes through the painting's own delete call instead of a change built by the test, and must
    // end the same way, with a replacement layer that is active.
    painting->deleteActiveLayer();
    base::RunLoop::main().runUntilIdle();
    ASSERT_EQ(painting->layers().size(), 1u) << "a painting never has no layers";
    EXPECT_NE(painting->layers()[0], only);
    EXPECT_EQ(painting->activeLayer(), painting->layers()[0]);
}
