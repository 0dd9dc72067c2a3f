#pragma once

#include "platform/gfx/Forward.h"
#include "platform/gfx/Rect.h"

#include <memory>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace ui {

// Where a frame that repaints only what changed is drawn: a buffer the size
// of the target, kept with it, into which the frame is drawn as a whole frame
// would be (no clip of its own), and from which only the repainted areas
// reach the target. The pixel library's antialiased edges, scaled pictures
// and gradients come out a level or more apart under another clip or on a
// surface of another size, so a frame clipped to what changed could never
// match a whole one; drawn this way, the repainted pixels are a whole frame's
// byte for byte, and the pixels the frame keeps are left as they were.
class RepaintBuffer {
public:
    // Brings the target's pixels in `areas` (device pixels) into the buffer.
    RepaintBuffer(gfx::Context& target, const std::vector<gfx::Rect>& areas);
    ~RepaintBuffer();
    RepaintBuffer(const RepaintBuffer&) = delete;
    RepaintBuffer& operator=(const RepaintBuffer&) = delete;

    // Draws into the buffer, in the target's space.
    gfx::Context& context() { return *m_context; }
    // Copies the repainted areas onto the target.
    void putOnTarget();

private:
    cairo_surface_t* m_target { nullptr };
    cairo_surface_t* m_buffer { nullptr };
    std::vector<gfx::Rect> m_areas;
    std::unique_ptr<gfx::Context> m_context;
};

}
