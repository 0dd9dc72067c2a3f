#pragma once

#include "platform/gfx/Point.h"
#include "platform/gfx/Rect.h"

#include <vector>

namespace px {

// One stamp laid out along a stroke: where, how large (full width), turned
// by how much (radians) and how opaque.
struct PXStamp {
    gfx::Point center;
    float size { 0 };
    float angle { 0 };
    float alpha { 0 };

    bool operator==(const PXStamp&) const = default;
};

// The vertex the brush program reads: position at attribute 0, texture
// coordinates at attribute 1 and the stamp's opacity at attribute 2.
struct PXStampVertex {
    float x { 0 };
    float y { 0 };
    float u { 0 };
    float v { 0 };
    float alpha { 0 };

    bool operator==(const PXStampVertex&) const = default;
};
static_assert(sizeof(PXStampVertex) == 20, "the brush program reads 20-byte vertices");

// The stamps of one paint call as one triangle list: each stamp a square
// turned about its centre, drawn as two triangles (corners 0 1 2 and 2 1 3),
// so n stamps make 6n vertices and one draw call. A list rather than a strip
// joined by degenerate triangles: a software rasterizer pays for every
// triangle it sets up, empty or not, and the pixels are the same.
struct PXStampVertices {
    std::vector<PXStampVertex> vertices;
    // Union of the whole-pixel bounds of the turned squares; the zero
    // rectangle when there are no stamps.
    gfx::Rect dirtyRect;

    // Throws std::bad_alloc when the array cannot be had.
    static PXStampVertices build(const std::vector<PXStamp>&);
};

}
