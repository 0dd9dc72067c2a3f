// One brush stroke: bezier nodes flattened and laid with stamps along the line, and how a
// stroke path is stored.
#include "painting/render/PXPath.h"

#include "platform/base/Log.h"
#include "platform/base/NumberFormat.h"
#include "painting/model/PXCoder.h"
#include "painting/model/PXColor.h"
#include "painting/model/PXDataAdditions.h"
#include "painting/model/PXDecoder.h"
#include "painting/render/PXActiveState.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <bit>
#include <cstring>

namespace px {

namespace {

// Handle length as a share of the half-axis that makes one cubic follow a quarter of an ellipse
// closely: a half-width of 50 gives handles about 27.6 long.
constexpr float kOvalHandleFactor = 0.5522848f;

// Corner points carry z = 1, which is full pressure, so paths built from them have anchors of even
// weight.
PX3DPoint corner(double x, double y)
{
    return { static_cast<float>(x), static_cast<float>(y), 1 };
}

// The extremes of one coordinate of a cubic between its end points: where the
// derivative is zero inside (0, 1).
void extendByCubic(double p0, double p1, double p2, double p3, double& low, double& high)
{
    // The end points belong to the range whatever the curve does between them, so later steps need
    // only look inside (0, 1).
    low = std::min({ low, p0, p3 });
    high = std::max({ high, p0, p3 });
    // a, b and c are the coefficients of a third of the derivative, a*t^2 + b*t + c; dropping the
    // common factor 3 leaves its zeros where they are. For 0, 10, 10, 0 they are 0, -20 and 10.
    double a = -p0 + 3 * p1 - 3 * p2 + p3;
    double b = 2 * (p0 - 2 * p1 + p2);
    double c = p1 - p0;
    auto consider = [&](double t) {
        // Written as a negated test so that a NaN parameter is turned away along with values
        // outside the interval.
        if (!(t > 0 && t < 1))
            return;
        double u = 1 - t;
        double value = u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
        low = std::min(low, value);
        high = std::max(high, value);
    };
    // With a near zero the quadratic formula would divide by almost nothing, so the linear
    // equation is solved instead. For 0, 10, 10, 0 this gives t = 0.5 and the value 7.5, well
    // short of the handles at 10. If b vanishes too, the slope is constant and the ends are the
    // extremes.
    if (std::fabs(a) < 1e-12) {
        if (std::fabs(b) > 1e-12)
            consider(-c / b);
        return;
    }
    double discriminant = b * b - 4 * a * c;
    // No real zero means the coordinate runs one way only, and the ends already cover it.
    if (discriminant < 0)
        return;
    double root = std::sqrt(discriminant);
    consider((-b + root) / (2 * a));
    consider((-b - root) / (2 * a));
}

}

// A path of one node has no segments; flattenedPoints() and layoutStamps() treat that case
// separately, the latter as a single stamp.
PXPath::PXPath(Node node)
{
    m_nodes.push_back(std::move(node));
}

std::shared_ptr<PXPath> PXPath::pathWithRect(const gfx::Rect& rect)
{
    auto path = std::make_shared<PXPath>();
    for (auto point : { corner(rect.minX(), rect.minY()), corner(rect.maxX(), rect.minY()), corner(rect.maxX(), rect.maxY()),
             corner(rect.minX(), rect.maxY()) })
        path->addNode(PXBezierNode::bezierNodeWithAnchorPoint(point));
    // The flag is set directly: the corners are listed once each, so there is no repeated end node
    // for setClosedQuiet() to merge.
    path->m_closed = true;
    return path;
}

std::shared_ptr<PXPath> PXPath::pathWithOvalInRect(const gfx::Rect& rect)
{
    auto path = std::make_shared<PXPath>();
    float minX = float(rect.minX()), minY = float(rect.minY());
    float maxX = float(rect.maxX()), maxY = float(rect.maxY());
    float midX = float(rect.midX()), midY = float(rect.midY());
    // Handle lengths per axis. A 100 by 50 rectangle has half-axes 50 and 25, giving kx of about
    // 27.6 and ky of about 13.8.
    float kx = (maxX - midX) * kOvalHandleFactor;
    float ky = (maxY - midY) * kOvalHandleFactor;
    auto node = [&](PX3DPoint in, PX3DPoint anchor, PX3DPoint out) {
        anchor.z = 1;
        path->addNode(PXBezierNode::bezierNodeWithInPoint(in, anchor, out));
    };
    // The nodes run left, minimum y, right, maximum y. Each in handle points back to the node
    // before and each out handle on to the next, so changing the order means swapping the handles
    // as well.
    node({ minX, midY + ky, 0 }, { minX, midY, 1 }, { minX, midY - ky, 0 });
    node({ midX - kx, minY, 0 }, { midX, minY, 1 }, { midX + kx, minY, 0 });
    node({ maxX, midY - ky, 0 }, { maxX, midY, 1 }, { maxX, midY + ky, 0 });
    node({ midX + kx, maxY, 0 }, { midX, maxY, 1 }, { midX - kx, maxY, 0 });
    path->m_closed = true;
    return path;
}

std::shared_ptr<PXPath> PXPath::pathWithStart(gfx::Point start, gfx::Point end)
{
    auto path = std::make_shared<PXPath>();
    path->addNode(PXBezierNode::bezierNodeWithAnchorPoint(corner(start.x, start.y)));
    path->addNode(PXBezierNode::bezierNodeWithAnchorPoint(corner(end.x, end.y)));
    return path;
}

// Compares nodes by value, not by pointer, so every entry must be non-null. When all are equal the
// path keeps its present node objects as well as its cached bounds.
void PXPath::setNodes(std::vector<Node> nodes)
{
    bool same = nodes.size() == m_nodes.size()
        && std::equal(nodes.begin(), nodes.end(), m_nodes.begin(), [](const Node& a, const Node& b) { return *a == *b; });
    if (same)
        return;
    m_nodes = std::move(nodes);
    invalidatePath();
}

void PXPath::addNode(Node node)
{
    m_nodes.push_back(std::move(node));
    invalidatePath();
}

PXPath::Node PXPath::firstNode() const
{
    return m_nodes.empty() ? nullptr : m_nodes.front();
}

PXPath::Node PXPath::lastNode() const
{
    if (m_nodes.empty())
        return nullptr;
    // A closed outline ends where it began, so its end is the first node; paintStamp() takes its
    // position from here.
    return m_closed ? m_nodes.front() : m_nodes.back();
}

// Opening is accepted for any number of nodes. The cached bounds are dropped because the closing
// curve counts towards them.
void PXPath::setClosed(bool closed)
{
    if (closed && m_nodes.size() < 2)
        return;
    setClosedQuiet(closed);
    invalidatePath();
}

// Does the closing for setClosed() but leaves the cached bounds untouched; a caller that goes on
// to read bounds() has to call invalidatePath() itself.
void PXPath::setClosedQuiet(bool closed)
{
    if (!closed) {
        m_closed = false;
        return;
    }
    if (m_nodes.size() < 2)
        return;
    auto& first = m_nodes.front();
    auto& last = m_nodes.back();
    // A stroke drawn back to its start has two nodes at one place, which would leave an empty
    // closing segment. The merged node arrives as the last one did and leaves as the first one
    // did: anchors A, B, C, A become A, B, C.
    if (first->anchorPoint() == last->anchorPoint()) {
        // The front node is replaced rather than changed, since copy() shares node objects between
        // paths.
        m_nodes.front() = PXBezierNode::bezierNodeWithInPoint(last->inPoint(), first->anchorPoint(), first->outPoint());
        m_nodes.pop_back();
    }
    m_closed = true;
}

// Walking a path backwards turns each node's incoming side into its outgoing side, so the nodes
// are flipped as well as listed in reverse. The path itself is unchanged.
std::vector<PXPath::Node> PXPath::reversedNodes() const
{
    std::vector<Node> reversed;
    reversed.reserve(m_nodes.size());
    for (auto it = m_nodes.rbegin(); it != m_nodes.rend(); ++it)
        reversed.push_back((*it)->flippedNode());
    return reversed;
}

// Moves every node but leaves m_scale alone, even for a scaling matrix; setScale() is the method
// that keeps the two in step.
void PXPath::transform(const gfx::AffineTransform& t)
{
    auto text = base::format("[%g, %g, %g, %g, %g, %g]", t.a, t.b, t.c, t.d, t.tx, t.ty);
    base::log("Transform being applied: " + text);
    // A zero determinant squashes the plane onto a line or a point, which no later transform could
    // undo. Scaling by (0, 1), for example, gives 0 * 1 - 0 * 0 = 0.
    if (t.a * t.d - t.b * t.c == 0) {
        base::log("Attempted to apply a singular transform: " + text);
        return;
    }
    std::vector<Node> moved;
    moved.reserve(m_nodes.size());
    for (auto& node : m_nodes)
        moved.push_back(node->transform(t));
    // Going through setNodes() lets a transform that changes nothing, such as the identity, keep
    // the cached bounds.
    setNodes(std::move(moved));
}

void PXPath::setScale(float scale)
{
    // Checked before the division below; a scale of zero would also make every later ratio
    // meaningless.
    if (scale == 0 || m_scale == 0) {
        base::log("Error: Cannot scale to or from zero.");
        return;
    }
    // Nodes already carry the current scale, so only the ratio is applied: going from 2 to 3
    // multiplies coordinates by 1.5. On a path without nodes only m_scale changes, which
    // pieceWithNodes() and the decoder rely on.
    float factor = scale / m_scale;
    transform(gfx::AffineTransform::scale(factor, factor));
    m_scale = scale;
}

std::vector<PXBezierSegment> PXPath::segments() const
{
    std::vector<PXBezierSegment> segments;
    size_t count = m_nodes.size();
    if (count < 2)
        return segments;
    // An open path of n nodes has n - 1 segments, a closed one n. With four closed nodes, i
    // reaches 4 and i % count wraps to 0, joining the last node to the first.
    size_t last = m_closed ? count : count - 1;
    for (size_t i = 1; i <= last; ++i)
        segments.push_back(PXBezierSegment::segmentWithStart(*m_nodes[i - 1], *m_nodes[i % count]));
    return segments;
}

// Splits each segment at its parameter midpoint, which need not be the middle of its length, and
// rebuilds the nodes from the halves. Three open nodes give four halves and five nodes; three
// closed nodes give six of each.
void PXPath::addAnchors()
{
    auto pieces = segments();
    if (pieces.empty())
        return;
    std::vector<PXBezierSegment> halves;
    for (auto& segment : pieces) {
        PXBezierSegment left, right;
        segment.splitAtT(0.5f, &left, &right);
        halves.push_back(left);
        halves.push_back(right);
    }
    std::vector<Node> nodes;
    for (size_t i = 0; i < halves.size(); ++i) {
        // A node's in handle belongs to the half that ends there, its out handle to the half that
        // starts there. The first node has no half before it: a closed path wraps to the last
        // half, an open one keeps its original in point.
        PX3DPoint in = i > 0 ? halves[i - 1].inHandle : (m_closed ? halves.back().inHandle : m_nodes.front()->inPoint());
        nodes.push_back(PXBezierNode::bezierNodeWithInPoint(in, halves[i].start, halves[i].outHandle));
    }
    // Halves supply only their start anchors above, so the far end of an open path is added here.
    // In a closed path that point is the first node again.
    if (!m_closed)
        nodes.push_back(PXBezierNode::bezierNodeWithInPoint(halves.back().inHandle, halves.back().end, m_nodes.back()->outPoint()));
    m_nodes = std::move(nodes);
    invalidatePath();
}

std::vector<PX3DPoint> PXPath::flattenedPoints() const
{
    std::vector<PX3DPoint> points;
    // A single node yields no segments, so its anchor is returned directly; otherwise a dot would
    // flatten to nothing.
    if (m_nodes.size() == 1) {
        points.push_back(m_nodes.front()->anchorPoint());
        return points;
    }
    for (auto& segment : segments())
        segment.flattenIntoArray(points);
    return points;
}

// The new list is complete before setNodes() replaces the old one, because the flattening reads
// the current nodes and handles.
void PXPath::flatten()
{
    std::vector<Node> nodes;
    for (auto& point : flattenedPoints())
        nodes.push_back(PXBezierNode::bezierNodeWithAnchorPoint(point));
    setNodes(std::move(nodes));
}

// The copy starts at scale 1 with no brush or colour, whatever the source has, and measures its
// own bounds on first use.
std::shared_ptr<PXPath> PXPath::copy() const
{
    auto path = std::make_shared<PXPath>();
    path->m_nodes = m_nodes;
    path->m_closed = m_closed;
    return path;
}

// Appends to whatever path the context already holds and neither strokes nor fills it. An empty
// path adds nothing.
void PXPath::addToContext(cairo_t* context) const
{
    if (m_nodes.empty())
        return;
    cairo_move_to(context, m_nodes.front()->anchorPoint().x, m_nodes.front()->anchorPoint().y);
    auto join = [&](const PXBezierNode& previous, const PXBezierNode& node) {
        // One handle at either end is enough to bend the piece; a line is used only when both are
        // missing. computeBounds() makes the same choice and must stay in agreement.
        if (previous.hasOutPoint() || node.hasInPoint()) {
            cairo_curve_to(context, previous.outPoint().x, previous.outPoint().y, node.inPoint().x, node.inPoint().y,
                node.anchorPoint().x, node.anchorPoint().y);
        } else {
            cairo_line_to(context, node.anchorPoint().x, node.anchorPoint().y);
        }
    };
    for (size_t i = 1; i < m_nodes.size(); ++i)
        join(*m_nodes[i - 1], *m_nodes[i]);
    if (m_closed) {
        auto& last = *m_nodes.back();
        auto& first = *m_nodes.front();
        cairo_curve_to(context, last.outPoint().x, last.outPoint().y, first.inPoint().x, first.inPoint().y,
            first.anchorPoint().x, first.anchorPoint().y);
        // The curve above already returns to the start; closing the subpath makes Cairo join the
        // two ends there instead of capping them.
        cairo_close_path(context);
    }
}

// Measured on demand and cached in mutable members, so even this const call can write to the path.
gfx::Rect PXPath::bounds() const
{
    if (m_boundsDirty)
        computeBounds();
    return m_bounds;
}

void PXPath::computeBounds() const
{
    m_boundsDirty = false;
    m_bounds = {};
    if (m_nodes.empty())
        return;
    // Starting from a real anchor keeps the origin out of the result when the path lies elsewhere.
    PX3DPoint start = m_nodes.front()->anchorPoint();
    double minX = start.x, maxX = start.x, minY = start.y, maxY = start.y;
    auto addCubic = [&](const PX3DPoint& p0, const PX3DPoint& p1, const PX3DPoint& p2, const PX3DPoint& p3) {
        extendByCubic(p0.x, p1.x, p2.x, p3.x, minX, maxX);
        extendByCubic(p0.y, p1.y, p2.y, p3.y, minY, maxY);
    };
    for (size_t i = 1; i < m_nodes.size(); ++i) {
        const auto& previous = *m_nodes[i - 1];
        const auto& node = *m_nodes[i];
        if (previous.hasOutPoint() || node.hasInPoint()) {
            addCubic(previous.anchorPoint(), previous.outPoint(), node.inPoint(), node.anchorPoint());
        } else {
            // A straight piece is passed as a cubic with its handles on its own anchors. Its
            // derivative is zero only at t = 0 and 1, so just the end points count.
            addCubic(previous.anchorPoint(), previous.anchorPoint(), node.anchorPoint(), node.anchorPoint());
        }
    }
    if (m_closed) {
        const auto& last = *m_nodes.back();
        const auto& first = *m_nodes.front();
        addCubic(last.anchorPoint(), last.outPoint(), first.inPoint(), first.anchorPoint());
    }
    m_bounds = gfx::Rect::fromEdges(minX, minY, maxX, maxY);
}

gfx::Rect PXPath::controlBounds() const
{
    if (m_nodes.empty())
        return {};
    // Any anchor would do as the start, since the loop visits them all. Curves stay within the
    // hull of their control points, so this box is cheaper than bounds() but can be larger.
    PX3DPoint start = m_nodes.back()->anchorPoint();
    double minX = start.x, maxX = start.x, minY = start.y, maxY = start.y;
    for (auto& node : m_nodes) {
        for (const PX3DPoint* point : { &node->inPoint(), &node->anchorPoint(), &node->outPoint() }) {
            minX = std::min<double>(minX, point->x);
            maxX = std::max<double>(maxX, point->x);
            minY = std::min<double>(minY, point->y);
            maxY = std::max<double>(maxY, point->y);
        }
    }
    return gfx::Rect::fromEdges(minX, minY, maxX, maxY);
}

std::vector<PXPath::Node> PXPath::nodesInRect(const gfx::Rect& rect) const
{
    std::vector<Node> inside;
    for (auto& node : m_nodes) {
        // Only the anchor is tested; a handle reaching into the rectangle does not select its
        // node. The result shares the path's node objects, in path order.
        if (rect.contains(node->anchorPoint().CGPoint()))
            inside.push_back(node);
    }
    return inside;
}

// ----
// How a stroke path is stored: its colour, the id of its brush, its scale
// and its nodes as base64 records ("cnodes"), with the three older node
// forms still read.

namespace {

// Constructed during static initialisation. The name has to match codingTypeName().
const PXCodingRegistration<PXPath> registration("PXPath");

// Three points of x, y and z each: in point, anchor, out point. A record is therefore 36 bytes.
constexpr size_t kFloatsPerNode = 9;
constexpr size_t kNodeRecordSize = kFloatsPerNode * 4;

void appendBigEndian(PXBytes& bytes, float value)
{
    // Works on the bit pattern and shifts the highest byte out first, so the stored form does not
    // depend on the machine: 1.0f becomes 3F 80 00 00.
    uint32_t bits = std::bit_cast<uint32_t>(value);
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<uint8_t>(bits >> shift));
}

float readBigEndian(const uint8_t* bytes)
{
    // Each byte is widened to unsigned before shifting; a plain int could overflow its sign bit at
    // 24.
    uint32_t bits = uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | uint32_t(bytes[3]);
    return std::bit_cast<float>(bits);
}

PXPath::Node nodeFromNumbers(const float (&v)[kFloatsPerNode])
{
    return PXBezierNode::bezierNodeWithInPoint({ v[0], v[1], v[2] }, { v[3], v[4], v[5] }, { v[6], v[7], v[8] });
}

}

// The point order here is the order nodeFromNumbers() expects. One node takes 36 bytes, or 48
// base64 characters.
std::string PXPath::encodeNodes(const std::vector<Node>& nodes)
{
    PXBytes bytes;
    bytes.reserve(nodes.size() * kNodeRecordSize);
    for (auto& node : nodes) {
        for (const PX3DPoint* point : { &node->inPoint(), &node->anchorPoint(), &node->outPoint() }) {
            appendBigEndian(bytes, point->x);
            appendBigEndian(bytes, point->y);
            appendBigEndian(bytes, point->z);
        }
    }
    return PXBase64EncodeBytes(bytes.data(), bytes.size(), false);
}

std::vector<PXPath::Node> PXPath::decodeNodes(std::string_view text)
{
    PXBytes bytes = PXBase64DecodeBytes(text);
    std::vector<Node> nodes;
    // Integer division drops an incomplete tail: 80 bytes give two nodes and the last 8 are
    // ignored.
    size_t count = bytes.size() / kNodeRecordSize;
    nodes.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        float values[kFloatsPerNode];
        for (size_t k = 0; k < kFloatsPerNode; ++k)
            values[k] = readBigEndian(bytes.data() + i * kNodeRecordSize + k * 4);
        nodes.push_back(nodeFromNumbers(values));
    }
    return nodes;
}

std::vector<PXPath::Node> PXPath::decodeLegacyNodesA(const PXArray& numbers, bool offsets)
{
    std::vector<Node> nodes;
    for (size_t i = 0; i + kFloatsPerNode <= numbers.size(); i += kFloatsPerNode) {
        float values[kFloatsPerNode];
        for (size_t k = 0; k < kFloatsPerNode; ++k)
            values[k] = static_cast<float>(numbers[i + k].floatReading().value_or(0));
        if (offsets) {
            // k % 3 picks the in point's matching coordinate, which this loop never alters. In x
            // 10 with offsets 1 and 4 gives anchor x 11 and out x 14.
            for (size_t k = 3; k < kFloatsPerNode; ++k)
                values[k] += values[k % 3];
        }
        nodes.push_back(nodeFromNumbers(values));
    }
    return nodes;
}

std::vector<PXPath::Node> PXPath::decodeLegacyNodesB(const PXArray& numbers)
{
    std::vector<Node> nodes;
    for (size_t i = 0; i + kFloatsPerNode <= numbers.size(); i += kFloatsPerNode) {
        float values[kFloatsPerNode];
        for (size_t k = 0; k < kFloatsPerNode; ++k) {
            // Positions 2, 5 and 8 are pressures. A stored 1250 reads as 12.5 units, a stored 500
            // as pressure 0.5.
            float divisor = k % 3 == 2 ? 1000.0f : 100.0f;
            values[k] = static_cast<float>(numbers[i + k].integerReading().value_or(0)) / divisor;
        }
        nodes.push_back(nodeFromNumbers(values));
    }
    return nodes;
}

void PXPath::encodeWithPXCoder(PXCoder& coder, bool deep) const
{
    coder.encodeObject(m_color.get(), "color", deep);
    if (m_brush)
        coder.encodeString(m_brush->uuid(), "brush-id");
    // Left out at 1 because the decoder assumes 1 when the key is missing.
    if (m_scale != 1)
        coder.encodeFloat(m_scale, "scale");
    coder.encodeString(encodeNodes(m_nodes), "cnodes");
}

void PXPath::updateWithPXDecoder(PXDecoder& decoder, bool)
{
    m_color = decoder.decodeObjectForKey<PXColor>("color");
    m_brush = PXActiveState::sharedInstance().brushWithID(decoder.decodeStringForKey("brush-id").value_or(""));
    // Before any node exists, so only the value is taken over.
    setScale(decoder.decodeFloatForKey("scale", 1.0f));
    // The newest form wins if several are present. The list is assigned directly, so the bounds
    // are invalidated once at the end.
    if (auto text = decoder.decodeStringForKey("cnodes")) {
        m_nodes = decodeNodes(*text);
    } else if (auto numbers = decoder.decodeArrayForKey("nodes")) {
        m_nodes = decodeLegacyNodesA(*numbers, true);
    } else if (auto numbers = decoder.decodeArrayForKey("path")) {
        m_nodes = decodeLegacyNodesA(*numbers, false);
    } else if (auto numbers = decoder.decodeArrayForKey("coords")) {
        m_nodes = decodeLegacyNodesB(*numbers);
    }
    invalidatePath();
}

}
