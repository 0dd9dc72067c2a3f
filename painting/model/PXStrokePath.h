#pragma once

#include "painting/model/PXCoding.h"
#include "painting/model/PXRandom.h"
#include "platform/gfx/Rect.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace px {

class PXBezierNode;
class PXColor;
class PXStrokeBrush;

// A stroke path as a painting and its recorded changes see it: nodes with the
// brush, colour, scale and action they are painted with, the stamp phase
// carried between pieces, and the painting itself. The renderer's PXPath is
// the one kind; the model names only this, so it never depends on the renderer.
class PXStrokePath : public PXCoding {
public:
    using Node = std::shared_ptr<PXBezierNode>;
    enum Action : int32_t { Paint = 0, Erase = 1 };

    virtual const std::vector<Node>& nodes() const = 0;
    virtual std::shared_ptr<PXStrokeBrush> strokeBrush() const = 0;
    virtual std::shared_ptr<PXColor> color() const = 0;
    virtual int32_t action() const = 0;
    virtual float scale() const = 0;
    // Scales the nodes about the origin by the ratio to the current scale.
    virtual void setScale(float) = 0;
    // Distance from the start of the next piece to its first stamp.
    virtual float remainder() const = 0;

    // A path of the same brush, colour and scale over some of this path's
    // nodes, whose first stamp lies `remainder` from its start: one piece of
    // a stroke replayed in runs.
    virtual std::shared_ptr<PXStrokePath> pieceWithNodes(std::vector<Node>, float remainder, int32_t action) const = 0;
    // Seeded as the stroke was: one serves a whole stroke, across its pieces.
    virtual PXRandom newRandomizer() const = 0;
    // Lays out the stamps and draws them into the bound framebuffer with the
    // program, texture and blending the caller set; the whole-pixel rectangle
    // painted, or the zero rectangle.
    virtual gfx::Rect paint(PXRandom&) = 0;
};

}
