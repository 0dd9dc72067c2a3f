#include "painting/render/PXPath.h"

#include <cairo.h>

namespace px {

namespace {

constexpr float kOvalHandleFactor = 0.5522848f;

}

std::shared_ptr<PXPath> PXPath::pathWithRect(const gfx::Rect& rect)
{
    auto path = std::make_shared<PXPath>();
    float minX = float(rect.origin.x), minY = float(rect.origin.y);
    float maxX = float(rect.origin.x + rect.size.width), maxY = float(rect.origin.y + rect.size.height);
    for (auto corner : { PX3DPoint { minX, minY, 1 }, PX3DPoint { maxX, minY, 1 }, PX3DPoint { maxX, maxY, 1 }, PX3DPoint { minX, maxY, 1 } })
        path->addNode(PXBezierNode::bezierNodeWithAnchorPoint(corner));
    path->m_closed = true;
    return path;
}

std::shared_ptr<PXPath> PXPath::pathWithOvalInRect(const gfx::Rect& rect)
{
    auto path = std::make_shared<PXPath>();
    float minX = float(rect.origin.x), minY = float(rect.origin.y);
    float maxX = float(rect.origin.x + rect.size.width), maxY = float(rect.origin.y + rect.size.height);
    float midX = float(rect.origin.x + rect.size.width / 2), midY = float(rect.origin.y + rect.size.height / 2);
    float kx = (maxX - midX) * kOvalHandleFactor;
    float ky = (maxY - midY) * kOvalHandleFactor;
    auto node = [&](PX3DPoint in, PX3DPoint anchor, PX3DPoint out) {
        anchor.z = 1;
        path->addNode(PXBezierNode::bezierNodeWithInPoint(in, anchor, out));
    };
    node({ minX, midY + ky, 0 }, { minX, midY, 1 }, { minX, midY - ky, 0 });
    node({ midX - kx, minY, 0 }, { midX, minY, 1 }, { midX + kx, minY, 0 });
    node({ maxX, midY - ky, 0 }, { maxX, midY, 1 }, { maxX, midY + ky, 0 });
    node({ midX + kx, maxY, 0 }, { midX, maxY, 1 }, { midX - kx, maxY, 0 });
    path->m_closed = true;
    return path;
}

void PXPath::setClosed(bool closed)
{
    if (!closed) {
        m_closed = false;
        return;
    }
    if (m_nodes.size() < 2)
        return;
    auto& first = m_nodes.front();
    auto& last = m_nodes.back();
    if (first->anchorPoint() == last->anchorPoint()) {
        m_nodes.front() = PXBezierNode::bezierNodeWithInPoint(last->inPoint(), first->anchorPoint(), first->outPoint());
        m_nodes.pop_back();
    }
    m_closed = true;
}

std::vector<PXBezierSegment> PXPath::segments() const
{
    std::vector<PXBezierSegment> segments;
    size_t count = m_nodes.size();
    if (count < 2)
        return segments;
    size_t last = m_closed ? count : count - 1;
    for (size_t i = 1; i <= last; ++i)
        segments.push_back(PXBezierSegment::segmentWithStart(*m_nodes[i - 1], *m_nodes[i % count]));
    return segments;
}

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
        PX3DPoint in = i > 0 ? halves[i - 1].inHandle : (m_closed ? halves.back().inHandle : m_nodes.front()->inPoint());
        nodes.push_back(PXBezierNode::bezierNodeWithInPoint(in, halves[i].start, halves[i].outHandle));
    }
    if (!m_closed)
        nodes.push_back(PXBezierNode::bezierNodeWithInPoint(halves.back().inHandle, halves.back().end, m_nodes.back()->outPoint()));
    m_nodes = std::move(nodes);
}

std::vector<PX3DPoint> PXPath::flattenedPoints() const
{
    std::vector<PX3DPoint> points;
    if (m_nodes.size() == 1) {
        points.push_back(m_nodes.front()->anchorPoint());
        return points;
    }
    for (auto& segment : segments())
        segment.flattenIntoArray(points);
    return points;
}

void PXPath::addToContext(cairo_t* context) const
{
    if (m_nodes.empty())
        return;
    cairo_move_to(context, m_nodes.front()->anchorPoint().x, m_nodes.front()->anchorPoint().y);
    auto join = [&](const PXBezierNode& previous, const PXBezierNode& node) {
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
        cairo_close_path(context);
    }
}

}
