#pragma once

#include "platform/gl/Drawable.h"
#include "platform/gl/GLES2.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace gl {

// What contexts made to share objects have in common. Renderbuffer names are
// shared between them, so the renderbuffer-to-drawable bindings live here.
class ShareGroup {
public:
    struct DrawableBinding {
        std::weak_ptr<Drawable> drawable;
        PixelSize size;
        DrawableProperties properties;
    };

    // A drawable backs one renderbuffer at a time: binding it again moves it.
    void bind(GLuint renderbuffer, const std::shared_ptr<Drawable>&, PixelSize, DrawableProperties);
    void unbind(GLuint renderbuffer);
    std::optional<DrawableBinding> binding(GLuint renderbuffer) const;

private:
    mutable std::mutex m_mutex;
    std::map<GLuint, DrawableBinding> m_bindings;
};

}
