#pragma once

#include "painting/model/PXRandom.h"
#include "painting/render/PXBezierNode.h"
#include "painting/render/PXTool.h"
#include "platform/gfx/Rect.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace px {

class PXPath;

// The brush: smooths the finger's track into a cubic path through a sliding
// window of five nodes, takes the pen pressure from the finger's speed,
// paints every settled piece of the path into the painting's stroke buffer
// at once, and when the finger lifts records the whole stroke as a document
// change and commits the stroke buffer into the active layer.
class PXFreehandTool : public PXTool {
public:
    using Node = std::shared_ptr<PXBezierNode>;
    static constexpr int kWindowSize = 5;
    // How far the finger must travel on the screen, in device pixels.
    static constexpr float kMinimumMovement = 3;

    static std::shared_ptr<PXFreehandTool> tool() { return std::make_shared<PXFreehandTool>(); }

    PXFreehandTool()
        : PXFreehandTool(Kind::Freehand)
    {
    }

    std::optional<std::string> iconName() const override { return "brush.png"; }
    std::optional<std::string> landscapeIconName() const override { return "brush_landscape.png"; }

    using PXTool::gestureBegan;
    using PXTool::gestureCanceled;
    using PXTool::gestureEnded;
    using PXTool::gestureMoved;
    void gestureBegan(const PXToolGesture&) override;
    void gestureMoved(const PXToolGesture&) override;
    void gestureEnded(const PXToolGesture&) override;
    void gestureCanceled(const PXToolGesture&) override;

    // documentLocationFromRecognizer:
    gfx::Point documentLocation(const PXToolGesture&) const;
    // Smooths the window anchors from `from` up to `to` (excluded) in place,
    // each with its already smoothed predecessor.
    void averagePointsFrom(int from, int to);
    // Fits handles, paints the settled part of the window and slides it.
    void paintFittedPoints(PXToolCanvas&);
    // Paints one piece of the stroke into the stroke buffer.
    void paintPath(const std::shared_ptr<PXPath>&, PXToolCanvas&);

    bool eraseMode() const { return m_eraseMode; }
    void setEraseMode(bool erase) { m_eraseMode = erase; }
    bool realPressure() const { return m_realPressure; }
    void setRealPressure(bool real) { m_realPressure = real; }

    // The stroke so far.
    const std::vector<Node>& accumulatedStrokePoints() const { return m_accumulatedStrokePoints; }
    const std::array<Node, kWindowSize>& pointsToFit() const { return m_pointsToFit; }
    int pointsIndex() const { return m_pointsIndex; }
    gfx::Rect strokeBounds() const { return m_strokeBounds; }

protected:
    explicit PXFreehandTool(Kind kind)
        : PXTool(kind)
    {
    }

private:
    // The pressure a movement paints with, from the finger's speed.
    float pressureForGesture(const PXToolGesture&) const;
    void fitHandles(int index);
    void recordAndCommitStroke(PXToolCanvas&);

    bool m_firstEver { false };
    gfx::Point m_lastLocation;
    float m_lastRemainder { 0 };
    bool m_clearBuffer { false };
    gfx::Rect m_strokeBounds;
    // What each piece touched: the commit composites only under these.
    std::vector<gfx::Rect> m_strokePieces;
    std::vector<Node> m_accumulatedStrokePoints;
    std::array<Node, kWindowSize> m_pointsToFit;
    int m_pointsIndex { 0 };
    std::optional<PXRandom> m_randomizer;
    bool m_eraseMode { false };
    bool m_realPressure { false };
};

}
