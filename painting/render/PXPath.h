#pragma once

#include "painting/render/PXBezierNode.h"
#include "painting/render/PXBezierSegment.h"

#include <memory>
#include <vector>

typedef struct _cairo cairo_t;

namespace px {

// A path of bezier nodes: the outline part of the stroke path. The stamp
// generators build their splat shapes with it; stroke painting adds the
// brush, colour, stamp layout and coding on top.
class PXPath {
public:
    using Node = std::shared_ptr<PXBezierNode>;

    PXPath() = default;
    static std::shared_ptr<PXPath> pathWithRect(const gfx::Rect&);
    static std::shared_ptr<PXPath> pathWithOvalInRect(const gfx::Rect&);

    const std::vector<Node>& nodes() const { return m_nodes; }
    void setNodes(std::vector<Node> nodes) { m_nodes = std::move(nodes); }
    void addNode(Node node) { m_nodes.push_back(std::move(node)); }
    bool closed() const { return m_closed; }
    void setClosed(bool);

    // A node in the middle of every segment.
    void addAnchors();
    std::vector<PX3DPoint> flattenedPoints() const;
    // The outline as a Cairo path (x and y only).
    void addToContext(cairo_t*) const;

private:
    std::vector<PXBezierSegment> segments() const;

    std::vector<Node> m_nodes;
    bool m_closed { false };
};

}
