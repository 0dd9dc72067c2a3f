// The stamp layout and drawing of a stroke path. A stroke replayed with a
// randomizer of the same seed must lay out the same stamps, so the number
// and order of random draws here never change: one for a single stamp, two
// per stamp along a piece.

#include "painting/render/PXPath.h"

#include "painting/render/PXBrush.h"
#include "platform/base/Log.h"
#include "platform/gl/GLES2.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>
#include <string>

namespace px {

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180;
constexpr float kMinimumOpacity = 0.01f;
// Far more than any context leaves pending; stops a broken context that
// never reports "no error" from holding the loop.
constexpr int kMaximumReportedErrors = 64;

void logPendingGLErrors()
{
    for (int i = 0; i < kMaximumReportedErrors; ++i) {
        GLenum error = glGetError();
        if (error == GL_NO_ERROR)
            return;
        base::log("OpenGL error: " + std::to_string(error));
    }
}

}

std::shared_ptr<PXStrokeBrush> PXPath::strokeBrush() const
{
    return m_brush;
}

std::shared_ptr<PXStrokePath> PXPath::pieceWithNodes(std::vector<Node> nodes, float remainder, int32_t action) const
{
    auto piece = std::make_shared<PXPath>();
    piece->setBrush(m_brush);
    piece->setColor(m_color);
    // The scale is set before the nodes, which already carry it.
    piece->setScale(m_scale);
    piece->setNodes(std::move(nodes));
    piece->setRemainder(remainder);
    piece->setAction(action);
    return piece;
}

PXRandom PXPath::newRandomizer() const
{
    auto generator = m_brush ? m_brush->generator() : nullptr;
    return PXRandom(generator ? generator->seed() : 0);
}

float PXPath::baseWeight() const
{
    if (m_limitBrushSize)
        return m_scale * kLimitedBrushWeight;
    return m_brush ? m_scale * m_brush->weight()->value() : 0;
}

gfx::Rect PXPath::paint(PXRandom& randomizer)
{
    layoutStamps(randomizer);
    return drawData();
}

void PXPath::layoutStamps(PXRandom& randomizer)
{
    m_stamps.clear();
    if (m_nodes.size() == 1) {
        paintStamp(randomizer);
        return;
    }
    auto points = flattenedPoints();
    for (size_t i = 1; i < points.size(); ++i)
        paintFromPoint(points[i - 1], points[i], randomizer);
}

void PXPath::paintStamp(PXRandom& randomizer)
{
    auto node = lastNode();
    if (!m_brush || !node)
        return;
    float angle = kTwoPi * randomizer.nextFloat() * m_brush->rotationalScatter()->value()
        + m_brush->angle()->value() * kRadiansPerDegree;
    m_stamps.push_back({ node->anchorPoint().CGPoint(), baseWeight(), angle,
        std::max(m_brush->intensity()->value(), kMinimumOpacity) });
}

void PXPath::paintFromPoint(const PX3DPoint& from, const PX3DPoint& to, PXRandom& randomizer)
{
    if (!m_brush)
        return;
    float dx = to.x - from.x;
    float dy = to.y - from.y;
    float length = std::sqrt(dx * dx + dy * dy);
    if (!std::isfinite(length))
        return;
    double theta = std::atan2(double(dy), double(dx));
    float ux = 1, uy = 1;
    if (length != 0) {
        ux = dx / length;
        uy = dy / length;
    }

    const PXBrush& brush = *m_brush;
    const float weight = baseWeight();
    const float weightDynamics = brush.weightDynamics()->value();
    const float intensity = brush.intensity()->value();
    const float intensityDynamics = brush.intensityDynamics()->value();
    const float spacing = brush.spacing()->value();
    const float rotationalScatter = brush.rotationalScatter()->value();
    const float positionalScatter = brush.positionalScatter()->value();
    const float angleDynamics = brush.angleDynamics()->value();
    const float fixedAngle = brush.angle()->value() * kRadiansPerDegree;

    float f = m_remainder;
    float pressure = from.z;
    float x = from.x + f * ux;
    float y = from.y + f * uy;
    while (f <= length && m_stamps.size() < kMaximumStampsPerCall) {
        // A positive dynamics value makes the stamp grow with pressure, a
        // negative one makes it shrink.
        float w = weightDynamics >= 0 ? 1 - pressure : pressure;
        float size = std::max(weight * (1 - std::fabs(weightDynamics) * w), 1.0f);
        float scatterAngle = kTwoPi * randomizer.nextFloat() * rotationalScatter;
        float offset = (weight / 2) * randomizer.nextFloatMin(-1, 1) * positionalScatter;
        float w2 = intensityDynamics >= 0 ? 1 - pressure : pressure;
        float opacity = std::max(intensity * (1 - std::fabs(intensityDynamics) * w2), kMinimumOpacity);
        float angle = static_cast<float>(theta * angleDynamics) + scatterAngle + fixedAngle;
        m_stamps.push_back({ gfx::Point(x + uy * offset, y - ux * offset), size, angle, opacity });

        float step = std::max(spacing * size, 1.0f);
        // Far from the origin a float stops growing by small steps.
        if (!(f + step > f))
            break;
        f += step;
        if (length != 0)
            pressure += (to.z - from.z) / (length / step);
        x += step * ux;
        y += step * uy;
    }
    m_remainder = f - length;
}

gfx::Rect PXPath::drawData()
{
    if (m_stamps.empty())
        return {};
    PXStampVertices stamps;
    try {
        stamps = PXStampVertices::build(m_stamps);
    } catch (const std::bad_alloc&) {
        base::log("Failed to allocate memory for vertex data.");
        return {};
    }

    // Stamps are premultiplied coverage; they pile up over each other.
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Client-side arrays: no buffer may be bound, and the caller's vertex
    // array object must not take these pointers into its state.
    gl::bindVertexArrayOES(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    constexpr GLsizei stride = sizeof(PXStampVertex);
    const auto* base = reinterpret_cast<const char*>(stamps.vertices.data());
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, base + offsetof(PXStampVertex, x));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, base + offsetof(PXStampVertex, u));
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride, base + offsetof(PXStampVertex, alpha));
    for (GLuint index : { 0u, 1u, 2u })
        glEnableVertexAttribArray(index);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(stamps.vertices.size()));
    // The array is freed on return: no enabled attribute may keep pointing at it.
    for (GLuint index : { 0u, 1u, 2u })
        glDisableVertexAttribArray(index);
    logPendingGLErrors();
    return stamps.dirtyRect;
}

}
