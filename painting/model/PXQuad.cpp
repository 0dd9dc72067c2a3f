// The vertices of a textured quad through a transform, and drawing it.
#include "painting/model/PXQuad.h"

namespace px {

namespace {

// Four floats make 16 bytes a vertex: position at byte 0, texture coordinates at byte 8. The
// offsets used with this stride must change together with the layout that
// PXTransformedQuadVertices writes.
constexpr GLsizei kStride = 4 * sizeof(float);

void describeAttributes(gl::VertexArray& array, const gl::Buffer& buffer)
{
    array.setAttribute(buffer, { .index = 0, .components = 2, .type = GL_FLOAT, .normalized = GL_FALSE, .stride = kStride, .offset = 0 });
    array.setAttribute(buffer, { .index = 1, .components = 2, .type = GL_FLOAT, .normalized = GL_FALSE, .stride = kStride, .offset = 2 * sizeof(float) });
}

}

PXQuadVertices PXTransformedQuadVertices(const gfx::AffineTransform& transform, const gfx::Rect& rect)
{
    // The order suits a triangle strip: corners 0, 1, 2 form one triangle and 1, 2, 3 the other,
    // sharing a diagonal. Listing them around the outline would not cover the rectangle. Each row
    // of texcoords belongs to the corner with the same index.
    const gfx::Point corners[4] = {
        { rect.minX(), rect.minY() },
        { rect.maxX(), rect.minY() },
        { rect.minX(), rect.maxY() },
        { rect.maxX(), rect.maxY() },
    };
    const float texcoords[4][2] = { { 0, 0 }, { 1, 0 }, { 0, 1 }, { 1, 1 } };
    PXQuadVertices vertices {};
    // With the identity transform and a rectangle from (10, 20) to (40, 60), i = 2 fills elements
    // 8 to 11 with 10, 60, 0, 1.
    for (int i = 0; i < 4; ++i) {
        gfx::Point p = transform.apply(corners[i]);
        vertices[i * 4 + 0] = static_cast<float>(p.x);
        vertices[i * 4 + 1] = static_cast<float>(p.y);
        vertices[i * 4 + 2] = texcoords[i][0];
        vertices[i * 4 + 3] = texcoords[i][1];
    }
    return vertices;
}

void PXQuadBuffers::draw() const
{
    vertexArray.bind();
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    vertexArray.unbind();
}

PXQuadBuffers PXBuildTransformedQuad(const gfx::AffineTransform& transform, const gfx::Rect& rect)
{
    auto vertices = PXTransformedQuadVertices(transform, rect);
    PXQuadBuffers quad;
    quad.vertexArray = gl::VertexArray::create();
    quad.vertexArray.bind();
    quad.buffer = gl::Buffer::create(GL_ARRAY_BUFFER, vertices.data(), sizeof(vertices));
    describeAttributes(quad.vertexArray, quad.buffer);
    // The array buffer binding is not part of a vertex array's state, so clearing it leaves the
    // recorded attributes intact.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    quad.vertexArray.unbind();
    return quad;
}

void PXDrawTransformedQuad(const gfx::AffineTransform& transform, const gfx::Rect& rect)
{
    auto vertices = PXTransformedQuadVertices(transform, rect);
    // The attribute pointers below are byte offsets into the bound array buffer, so this one must
    // stay bound until they are set, and alive until the draw.
    auto buffer = gl::Buffer::create(GL_ARRAY_BUFFER, vertices.data(), sizeof(vertices));
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, kStride, nullptr);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<const void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(1);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

}
