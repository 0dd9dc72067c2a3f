#pragma once

#include "platform/gfx/AffineTransform.h"
#include "platform/gfx/Rect.h"
#include "platform/gl/Buffer.h"
#include "platform/gl/VertexArray.h"

#include <array>

namespace px {

// The vertices of a textured quad: four (x, y, u, v) in triangle-strip
// order — (min x, min y; 0, 0), (max x, min y; 1, 0), (min x, max y; 0, 1),
// (max x, max y; 1, 1) — with the positions mapped through the transform.
// Attribute 0 reads (x, y), attribute 1 reads (u, v); 16 bytes a vertex.
using PXQuadVertices = std::array<float, 16>;
PXQuadVertices PXTransformedQuadVertices(const gfx::AffineTransform&, const gfx::Rect&);

// A quad kept for many draws: its buffer and the vertex array that reads it.
struct PXQuadBuffers {
    gl::Buffer buffer;
    gl::VertexArray vertexArray;

    explicit operator bool() const { return static_cast<bool>(buffer); }
    // Binds the array and draws the four vertices as a triangle strip.
    void draw() const;
};

// Builds a quad in the current context; unbinds the buffer and the array.
PXQuadBuffers PXBuildTransformedQuad(const gfx::AffineTransform&, const gfx::Rect&);

// Draws a quad once through a temporary buffer, for quads whose transform
// changes every frame. The program, uniforms and textures are set first.
void PXDrawTransformedQuad(const gfx::AffineTransform&, const gfx::Rect&);

}
