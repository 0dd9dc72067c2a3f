// The brush tool: smooths the finger's track into a cubic path and paints it piece by piece.
#include "painting/render/PXFreehandTool.h"

#include "painting/model/PXAddPath.h"
#include "painting/model/PXColor.h"
#include "painting/model/PXEngineFunctions.h"
#include "painting/model/PXLayer.h"
#include "painting/model/PXPainting.h"
#include "painting/model/PXRecordDocumentChange.h"
#include "painting/render/PXActiveState.h"
#include "painting/render/PXEraserTool.h"
#include "painting/render/PXPath.h"
#include "platform/base/Log.h"
#include "platform/base/NumberFormat.h"

#include <cmath>
#include <numbers>

namespace px {

namespace {

// Above this speed (view points per second) a stroke paints at full pressure.
constexpr float kFullPressureSpeed = 3000;

// Pressure travels as the third coordinate, so the smoothing of anchor points evens it out
// together with the position.
std::shared_ptr<PXBezierNode> anchorNode(gfx::Point point, float pressure)
{
    return PXBezierNode::bezierNodeWithAnchorPoint(
        { static_cast<float>(point.x), static_cast<float>(point.y), pressure });
}

}

gfx::Point PXFreehandTool::documentLocation(const PXToolGesture& gesture) const
{
    return gesture.canvas ? gesture.canvas->convertPointToDocument(gesture.location) : gesture.location;
}

// Starts the stroke with one anchor in slot 0; m_pointsIndex is the next free slot. The pressure
// of 1 is provisional, since the first real movement replaces it. m_clearBuffer stays set until
// the first piece is painted.
void PXFreehandTool::gestureBegan(const PXToolGesture& gesture)
{
    PXTool::gestureBegan(gesture);
    m_firstEver = true;
    m_strokeBounds = {};
    m_strokePieces.clear();
    m_accumulatedStrokePoints.clear();
    m_lastLocation = documentLocation(gesture);
    m_realPressure = false;
    m_pointsToFit = {};
    m_pointsToFit[0] = anchorNode(m_lastLocation, 1);
    m_pointsIndex = 1;
    m_clearBuffer = true;
}

// Faster movement presses harder. The speed is scaled to thousands of points per second and turned
// into an ease from 1 at rest to 0 at full speed: 1500 gives 0.5, so the pressure is 1 -
// PXSineEase(0.5). Speeds over the limit are held at 0, and a gesture without a velocity gets
// pressure 1.
float PXFreehandTool::pressureForGesture(const PXToolGesture& gesture) const
{
    float pressure = 1;
    if (gesture.velocity) {
        float speed = static_cast<float>(std::hypot(gesture.velocity->x, gesture.velocity->y)) / 1000;
        float ease = speed > kFullPressureSpeed / 1000 ? 0 : 1 - speed / (kFullPressureSpeed / 1000);
        pressure = 1 - PXSineEase(ease);
    }
    base::log(base::format("pressure1111 %f", pressure));
    if (gesture.touchType == ui::TouchType::Pencil) {
        // Diagnostics only: the pencil's force and angle do not change the pressure.
        base::log(base::format("pressure1 %f", pressure));
        for (const char* line : { "pressure2", "pressure3", "pressure4", "pressure5" })
            base::log(line);
        if (gesture.altitudeAngle < std::numbers::pi / 6)
            base::log(base::format("pressurenormalizedAlpha %f", gesture.force / 5));
    }
    return pressure;
}

void PXFreehandTool::gestureMoved(const PXToolGesture& gesture)
{
    PXTool::gestureMoved(gesture);
    if (!gesture.canvas || m_pointsIndex < 1)
        return;
    gfx::Point location = documentLocation(gesture);
    float dx = static_cast<float>(location.x - m_lastLocation.x);
    float dy = static_cast<float>(location.y - m_lastLocation.y);
    // Distances here are in document units, so dividing by the zoom keeps the threshold the same
    // on screen: at scale 2 half the document distance is enough. m_lastLocation is left alone on
    // return, so slow small movements add up until they count.
    if (std::sqrt(dx * dx + dy * dy) < kMinimumMovement / gesture.canvas->scale())
        return;

    float pressure = pressureForGesture(gesture);
    if (m_firstEver) {
        // The starting anchor had no speed to go by, so it takes the pressure of the first
        // movement on its point and both handles.
        auto& first = *m_pointsToFit[0];
        first.setInPressure(pressure);
        first.setAnchorPressure(pressure);
        first.setOutPressure(pressure);
        m_firstEver = false;
    } else {
        // Averaging with the previous anchor damps sudden changes: after 1, a measured 0.5 is
        // stored as 0.75.
        pressure = (pressure + m_pointsToFit[static_cast<size_t>(m_pointsIndex - 1)]->anchorPressure()) / 2;
    }
    m_pointsToFit[static_cast<size_t>(m_pointsIndex)] = anchorNode(location, pressure);
    ++m_pointsIndex;
    // Slot 1 is smoothed here only at the start of a stroke. Once a window has been painted the
    // index restarts at 3 and the next point makes it 4, so this case does not come up again.
    if (m_pointsIndex == 3)
        averagePointsFrom(1, 2);
    else if (m_pointsIndex == kWindowSize)
        paintFittedPoints(*gesture.canvas);
    m_lastLocation = location;
}

// Smooths the slots from `from` up to but not including `to`, weighing each anchor ½ and its
// neighbours ¼ each: 8 between 0 and 4 becomes 4 + 0 + 1 = 5. It works in place, so the left
// neighbour may already be smoothed, and both neighbours must exist.
void PXFreehandTool::averagePointsFrom(int from, int to)
{
    for (int i = from; i < to; ++i) {
        auto anchor = [&](int index) { return m_pointsToFit[static_cast<size_t>(index)]->anchorPoint(); };
        PX3DPoint smoothed = anchor(i).multiplyByScalar(0.5f).add(anchor(i - 1).multiplyByScalar(0.25f)).add(anchor(i + 1).multiplyByScalar(0.25f));
        m_pointsToFit[static_cast<size_t>(i)]->setAnchorPoint(smoothed);
    }
}

// Lays both handles along the line from the previous anchor to the next, so the curve passes
// without a kink. Each reaches a third of the way to its neighbour: with anchors at 0, 3 and 9 on
// a line of equal pressure, the handles lie at 2 and 5.
void PXFreehandTool::fitHandles(int index)
{
    auto& node = *m_pointsToFit[static_cast<size_t>(index)];
    PX3DPoint previous = m_pointsToFit[static_cast<size_t>(index - 1)]->anchorPoint();
    PX3DPoint next = m_pointsToFit[static_cast<size_t>(index + 1)]->anchorPoint();
    PX3DPoint anchor = node.anchorPoint();
    PX3DPoint direction = next.subtract(previous);
    if (direction.isZero()) {
        // Neighbours in one place give no tangent: the node stays a corner.
        node.setInPoint(anchor);
        node.setOutPoint(anchor);
        return;
    }
    PX3DPoint tangent = direction.normalize();
    float before = previous.distanceTo(anchor);
    float after = next.distanceTo(anchor);
    node.setInPoint(anchor.subtract(tangent.multiplyByScalar(before / 3)));
    node.setOutPoint(anchor.add(tangent.multiplyByScalar(after / 3)));
}

// Smooths and fits what the window holds, paints it as one piece and slides the window on. It runs
// each time the window fills and once more from gestureEnded for the remainder. With two points
// both loops are empty and the piece has just its two anchors.
void PXFreehandTool::paintFittedPoints(PXToolCanvas& canvas)
{
    int count = m_pointsIndex;
    averagePointsFrom(2, count - 1);
    for (int i = 1; i <= count - 2; ++i)
        fitHandles(i);

    // In a full window only the first three nodes are final: the handles of slot 3 are fitted
    // again once slot 4 has been smoothed. A shorter window means the stroke is ending, so
    // everything left is painted.
    int settled = count == kWindowSize ? 3 : count;
    std::vector<Node> nodes(m_pointsToFit.begin(), m_pointsToFit.begin() + settled);
    // The first node of a piece is the last of the one before, carried over by the window.
    if (!m_accumulatedStrokePoints.empty())
        m_accumulatedStrokePoints.pop_back();
    m_accumulatedStrokePoints.insert(m_accumulatedStrokePoints.end(), nodes.begin(), nodes.end());

    auto path = std::make_shared<PXPath>();
    path->setNodes(std::move(nodes));
    paintPath(path, canvas);

    if (count == kWindowSize) {
        // The last painted node becomes slot 0, so the next piece begins exactly where this one
        // stopped. Later passes smooth from slot 2 and fit from slot 1, which leaves that shared
        // node unchanged.
        m_pointsToFit = { m_pointsToFit[2], m_pointsToFit[3], m_pointsToFit[4], nullptr, nullptr };
        m_pointsIndex = 3;
    }
}

// Paints one piece with the current brush and colour. The randomizer and the remainder carry over
// from piece to piece, so that the pieces continue one stroke instead of each starting afresh;
// only the first piece resets them.
void PXFreehandTool::paintPath(const std::shared_ptr<PXPath>& path, PXToolCanvas& canvas)
{
    auto& state = PXActiveState::sharedInstance();
    path->setBrush(state.brush());
    path->setColor(state.paintColor());
    path->setAction(m_eraseMode ? PXPath::Erase : PXPath::Paint);
    if (m_clearBuffer || !m_randomizer) {
        m_randomizer = path->newRandomizer();
        m_lastRemainder = 0;
        path->setRemainder(0);
    } else {
        path->setRemainder(m_lastRemainder);
    }
    if (auto painting = canvas.painting()) {
        gfx::Rect touched = painting->paintStroke(path, *m_randomizer, m_clearBuffer);
        // The union decides later whether the stroke touched the painting, while the separate
        // rectangles are kept for commitStroke.
        m_strokeBounds = PXUnionRect(m_strokeBounds, touched);
        if (!touched.isEmpty())
            m_strokePieces.push_back(touched);
    }
    m_lastRemainder = path->remainder();
    m_clearBuffer = false;
}

void PXFreehandTool::gestureEnded(const PXToolGesture& gesture)
{
    if (gesture.canvas && m_pointsIndex >= 1) {
        // A touch that never moved becomes a dot: a path of a single node at full pressure, also
        // added to the accumulated points so that it is recorded like any stroke.
        if (moved()) {
            paintFittedPoints(*gesture.canvas);
        } else {
            auto tap = anchorNode(documentLocation(gesture), 1);
            m_accumulatedStrokePoints.push_back(tap);
            paintPath(std::make_shared<PXPath>(tap), *gesture.canvas);
        }
        recordAndCommitStroke(*gesture.canvas);
    }
    PXTool::gestureEnded(gesture);
}

// Keeps the finished stroke in two ways: as a path with its brush and colour for the document's
// record of changes, and as painted pixels committed to the active layer.
void PXFreehandTool::recordAndCommitStroke(PXToolCanvas& canvas)
{
    auto& state = PXActiveState::sharedInstance();
    auto color = state.paintColor();
    auto brush = state.brush();
    auto painting = canvas.painting();
    if (!painting)
        return;
    // Nothing painted (no brush yet, or every stamp outside) is nothing to keep.
    bool touched = !m_strokeBounds.isEmpty() && m_strokeBounds.intersects(painting->bounds());
    auto layer = painting->activeLayer();
    if (touched && layer && !m_accumulatedStrokePoints.empty()) {
        auto stroke = std::make_shared<PXPath>();
        std::vector<Node> nodes;
        nodes.reserve(m_accumulatedStrokePoints.size());
        // The recorded path gets its own nodes, apart from those the tool still holds in its
        // window.
        for (auto& node : m_accumulatedStrokePoints)
            nodes.push_back(node->copy());
        stroke->setNodes(std::move(nodes));
        stroke->setColor(color);
        stroke->setBrush(brush ? brush->copy() : nullptr);
        PXRecordDocumentChange(*painting, PXAddPath::addPath(stroke, m_eraseMode, layer, painting));
    }
    // The colour is dereferenced here, so a stroke without one is not committed.
    if (touched && layer && color)
        layer->commitStroke(m_strokeBounds, m_strokePieces, *color, m_eraseMode, true);
    // Cleared even when nothing was kept, so that the live stroke does not remain as the
    // painting's active path.
    painting->setActivePath(nullptr);
}

// Drops the live path and redraws without recording or committing anything. The collected points
// stay behind until the next gestureBegan resets them.
void PXFreehandTool::gestureCanceled(const PXToolGesture& gesture)
{
    if (gesture.canvas) {
        if (auto painting = gesture.canvas->painting())
            painting->setActivePath(nullptr);
        gesture.canvas->drawView();
    }
    PXTool::gestureCanceled(gesture);
}

}
