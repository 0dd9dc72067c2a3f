// One node of a cubic path: an anchor with incoming and outgoing handles.
#include "painting/render/PXBezierNode.h"

#include "painting/model/PXCoder.h"
#include "painting/model/PXDecoder.h"
#include "painting/model/PXEngineFunctions.h"

namespace px {

namespace {

// The same string as codingTypeName() returns, but written separately: change both together.
const PXCodingRegistration<PXBezierNode> registration("PXBezierNode");

}

// Both handles start on the anchor, so the node has neither handle and isCorner() is true.
PXBezierNode::PXBezierNode(const PX3DPoint& anchor)
    : m_in(anchor)
    , m_anchor(anchor)
    , m_out(anchor)
{
}

PXBezierNode::PXBezierNode(const PX3DPoint& in, const PX3DPoint& anchor, const PX3DPoint& out)
    : m_in(in)
    , m_anchor(anchor)
    , m_out(out)
{
}

std::shared_ptr<PXBezierNode> PXBezierNode::bezierNodeWithAnchorPoint(const PX3DPoint& anchor)
{
    return std::make_shared<PXBezierNode>(anchor);
}

std::shared_ptr<PXBezierNode> PXBezierNode::bezierNodeWithInPoint(const PX3DPoint& in, const PX3DPoint& anchor, const PX3DPoint& out)
{
    return std::make_shared<PXBezierNode>(in, anchor, out);
}

// A node lacking either handle, such as a path's end, counts as a corner. The collinearity test
// uses x and y only, so a jump in pressure alone does not make one.
bool PXBezierNode::isCorner() const
{
    if (!hasInPoint() || !hasOutPoint())
        return true;
    return !PXPointsAreCollinear(m_in.CGPoint(), m_anchor.CGPoint(), m_out.CGPoint());
}

std::shared_ptr<PXBezierNode> PXBezierNode::transform(const gfx::AffineTransform& t) const
{
    return bezierNodeWithInPoint(m_in.transform(t), m_anchor.transform(t), m_out.transform(t));
}

// Swapping the handles gives the node as seen when the path is walked backwards; the anchor stays.
std::shared_ptr<PXBezierNode> PXBezierNode::flippedNode() const
{
    return bezierNodeWithInPoint(m_out, m_anchor, m_in);
}

std::shared_ptr<PXBezierNode> PXBezierNode::copy() const
{
    return bezierNodeWithInPoint(m_in, m_anchor, m_out);
}

bool PXBezierNode::operator==(const PXBezierNode& other) const
{
    return m_in == other.m_in && m_anchor == other.m_anchor && m_out == other.m_out;
}

// An object of another type fails the cast and compares unequal.
bool PXBezierNode::isEqualToObject(const PXCoding& other) const
{
    auto node = dynamic_cast<const PXBezierNode*>(&other);
    return node && *this == *node;
}

std::string PXBezierNode::description() const
{
    return "PXBezierNode: (" + m_in.description() + ") -- [" + m_anchor.description() + "] -- (" + m_out.description() + ")";
}

// Position and pressure go under separate keys, since an encoded point has only x and y.
// updateWithPXDecoder() must read the same six keys, or pressure is lost on reloading.
void PXBezierNode::encodeWithPXCoder(PXCoder& coder, bool) const
{
    coder.encodePoint(m_in.CGPoint(), "in");
    coder.encodePoint(m_anchor.CGPoint(), "anchor");
    coder.encodePoint(m_out.CGPoint(), "out");
    coder.encodeFloat(m_in.z, "in-pressure");
    coder.encodeFloat(m_anchor.z, "anchor-pressure");
    coder.encodeFloat(m_out.z, "out-pressure");
}

void PXBezierNode::updateWithPXDecoder(PXDecoder& decoder, bool)
{
    // Joins a position and its pressure into one point again, narrowing the coordinates to float.
    auto point = [&](const char* key, const char* pressureKey) {
        gfx::Point p = decoder.decodePointForKey(key);
        return PX3DPoint { static_cast<float>(p.x), static_cast<float>(p.y), decoder.decodeFloatForKey(pressureKey) };
    };
    m_in = point("in", "in-pressure");
    m_anchor = point("anchor", "anchor-pressure");
    m_out = point("out", "out-pressure");
}

}
