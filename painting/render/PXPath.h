#pragma once

#include "painting/model/PXStrokePath.h"
#include "painting/model/PXValue.h"
#include "painting/render/PXBezierNode.h"
#include "painting/render/PXBezierSegment.h"
#include "painting/render/PXStampVertices.h"
#include "platform/gfx/AffineTransform.h"
#include "platform/gfx/Rect.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;

namespace px {

class PXBrush;
class PXColor;

// One brush stroke: bezier nodes with the brush, colour and scale they are
// painted with. Painting flattens the nodes into a polyline that carries
// pressure, lays stamps along it at a spacing that follows the stamp size,
// and draws all stamps of the call as one triangle strip into whatever
// framebuffer the caller has bound. The stamp generators also use paths as
// the outlines of their shapes.
class PXPath final : public PXStrokePath {
public:
    // The stamp size of a path whose brush size is limited (the brush preview).
    static constexpr float kLimitedBrushWeight = 50;
    // A bound on the stamps of one paint call, so that a path read from a
    // damaged file cannot exhaust memory or time; real strokes stay far below it.
    static constexpr size_t kMaximumStampsPerCall = size_t(1) << 18;

    PXPath() = default;
    explicit PXPath(Node node);
    static std::shared_ptr<PXPath> pathWithRect(const gfx::Rect&);
    static std::shared_ptr<PXPath> pathWithOvalInRect(const gfx::Rect&);
    // Two anchor-only nodes of pressure 1, open.
    static std::shared_ptr<PXPath> pathWithStart(gfx::Point start, gfx::Point end);

    // Nodes.
    const std::vector<Node>& nodes() const override { return m_nodes; }
    // Keeps the cached outline when the nodes are equal to the current ones.
    void setNodes(std::vector<Node>);
    void addNode(Node);
    Node firstNode() const;
    // The first node when closed, else the last.
    Node lastNode() const;
    bool closed() const { return m_closed; }
    // Closing needs two nodes; first and last nodes at one anchor merge.
    void setClosed(bool);
    void setClosedQuiet(bool);
    std::vector<Node> reversedNodes() const;
    // A singular transform is refused (and logged).
    void transform(const gfx::AffineTransform&);
    float scale() const override { return m_scale; }
    // Scales the nodes about the origin by the ratio to the current scale;
    // scaling to or from zero is refused.
    void setScale(float) override;
    // A node in the middle of every segment.
    void addAnchors();
    std::vector<PX3DPoint> flattenedPoints() const;
    // The nodes become anchor-only nodes at the flattened points.
    void flatten();
    // The same node objects in a new list and the closed flag; nothing else.
    std::shared_ptr<PXPath> copy() const;

    // Outline.
    // The outline as a Cairo path (x and y only).
    void addToContext(cairo_t*) const;
    void invalidatePath() { m_boundsDirty = true; }
    // Tight bounds of the outline (curves, not their handles).
    gfx::Rect bounds() const;
    // Spanned by every anchor and handle; zero for no nodes.
    gfx::Rect controlBounds() const;
    std::vector<Node> nodesInRect(const gfx::Rect&) const;

    // Painting.
    std::shared_ptr<PXBrush> brush() const { return m_brush; }
    std::shared_ptr<PXStrokeBrush> strokeBrush() const override;
    void setBrush(std::shared_ptr<PXBrush> brush) { m_brush = std::move(brush); }
    std::shared_ptr<PXColor> color() const override { return m_color; }
    void setColor(std::shared_ptr<PXColor> color) { m_color = std::move(color); }
    // Distance from the start of the next piece to its first stamp: carries
    // the stamp phase from one paint call of a stroke to the next.
    float remainder() const override { return m_remainder; }
    void setRemainder(float remainder) { m_remainder = remainder; }
    int32_t action() const override { return m_action; }
    void setAction(int32_t action) { m_action = action; }
    bool limitBrushSize() const { return m_limitBrushSize; }
    void setLimitBrushSize(bool limit) { m_limitBrushSize = limit; }

    // Seeded with the brush generator's seed (0 without one): one serves a
    // whole stroke, across all its paint calls.
    PXRandom newRandomizer() const override;
    // Lays out the stamps and draws them in the current context with the
    // program, texture and blending the caller set. Returns the whole-pixel
    // rectangle painted, or the zero rectangle.
    gfx::Rect paint(PXRandom&) override;
    std::shared_ptr<PXStrokePath> pieceWithNodes(std::vector<Node>, float remainder, int32_t action) const override;
    // The layout alone: the stamps paint() would draw, kept in stamps().
    void layoutStamps(PXRandom&);
    // One stamp at the last node's anchor (one random draw).
    void paintStamp(PXRandom&);
    // Stamps along one polyline piece, two random draws each.
    void paintFromPoint(const PX3DPoint& from, const PX3DPoint& to, PXRandom&);
    // One triangle-strip draw of the laid-out stamps.
    gfx::Rect drawData();
    const std::vector<PXStamp>& stamps() const { return m_stamps; }
    float baseWeight() const;

    // Coding: colour, brush id, scale and the nodes as "cnodes".
    std::string codingTypeName() const override { return "PXPath"; }
    void updateWithPXDecoder(PXDecoder&, bool deep) override;
    void encodeWithPXCoder(PXCoder&, bool deep) const override;

    // Nine big-endian floats per node, base64 without line breaks.
    static std::string encodeNodes(const std::vector<Node>&);
    // Whole 36-byte records only.
    static std::vector<Node> decodeNodes(std::string_view text);
    // The older stored forms: nine floats per node, the anchor and out point
    // given as offsets from the in point when `offsets` is set.
    static std::vector<Node> decodeLegacyNodesA(const PXArray&, bool offsets);
    // Nine integers per node: hundredths of a unit and thousandths of pressure.
    static std::vector<Node> decodeLegacyNodesB(const PXArray&);

private:
    std::vector<PXBezierSegment> segments() const;
    // Measures the outline into m_bounds and clears the dirty flag.
    void computeBounds() const;

    std::vector<Node> m_nodes;
    bool m_closed { false };
    mutable gfx::Rect m_bounds;
    mutable bool m_boundsDirty { true };
    float m_remainder { 0 };
    std::vector<PXStamp> m_stamps;
    bool m_limitBrushSize { false };
    int32_t m_action { Paint };
    float m_scale { 1 };
    std::shared_ptr<PXBrush> m_brush;
    std::shared_ptr<PXColor> m_color;
};

}
