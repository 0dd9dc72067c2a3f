/*
 * Holds an anchor and its two handles, each with its own pressure as z. Two neighbouring nodes
 * supply a cubic segment's control points: the first one's anchor and out handle, then the second
 * one's in handle and anchor. The methods that transform, flip or copy return a new node, while
 * the setters and the decoder change this one in place.
 */
#pragma once

#include "painting/model/PXCoding.h"
#include "painting/render/PX3DPoint.h"

#include <memory>
#include <string>

namespace px {

// One node of a cubic path: an anchor with an incoming and an outgoing
// handle. A handle equal to its anchor counts as absent.
class PXBezierNode final : public PXCoding {
public:
    PXBezierNode() = default;
    explicit PXBezierNode(const PX3DPoint& anchor);
    PXBezierNode(const PX3DPoint& in, const PX3DPoint& anchor, const PX3DPoint& out);

    static std::shared_ptr<PXBezierNode> bezierNodeWithAnchorPoint(const PX3DPoint&);
    static std::shared_ptr<PXBezierNode> bezierNodeWithInPoint(const PX3DPoint& in, const PX3DPoint& anchor, const PX3DPoint& out);

    const PX3DPoint& inPoint() const { return m_in; }
    const PX3DPoint& anchorPoint() const { return m_anchor; }
    const PX3DPoint& outPoint() const { return m_out; }
    void setInPoint(const PX3DPoint& point) { m_in = point; }
    // The handles do not follow: moving the anchor away from an absent handle makes that handle
    // count as present.
    void setAnchorPoint(const PX3DPoint& point) { m_anchor = point; }
    void setOutPoint(const PX3DPoint& point) { m_out = point; }

    float inPressure() const { return m_in.z; }
    float anchorPressure() const { return m_anchor.z; }
    float outPressure() const { return m_out.z; }
    void setInPressure(float pressure) { m_in.z = pressure; }
    // Handles keep their pressure, so this too can make an absent one count as present.
    void setAnchorPressure(float pressure) { m_anchor.z = pressure; }
    void setOutPressure(float pressure) { m_out.z = pressure; }

    // Pressure is compared as well: a handle at the anchor's x and y but with another pressure is
    // present.
    bool hasInPoint() const { return !(m_anchor == m_in); }
    bool hasOutPoint() const { return !(m_anchor == m_out); }
    bool isCorner() const;
    std::shared_ptr<PXBezierNode> transform(const gfx::AffineTransform&) const;
    std::shared_ptr<PXBezierNode> flippedNode() const;
    std::shared_ptr<PXBezierNode> copy() const;
    bool operator==(const PXBezierNode&) const;
    std::string description() const;

    std::string codingTypeName() const override { return "PXBezierNode"; }
    void updateWithPXDecoder(PXDecoder&, bool deep) override;
    void encodeWithPXCoder(PXCoder&, bool deep) const override;
    bool isEqualToObject(const PXCoding& other) const override;

private:
    PX3DPoint m_in;
    PX3DPoint m_anchor;
    PX3DPoint m_out;
};

}
