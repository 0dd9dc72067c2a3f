// What contexts sharing objects have in common: the renderbuffer-to-drawable bindings.
#include "platform/gl/ShareGroup.h"

#include <iterator>

namespace gl {

// Keeps a table from renderbuffer names to drawables, with one mutex guarding each access.
// Drawables are held weakly, so a binding does not keep one alive, and entries whose drawable has
// died are swept out at the next bind().
void ShareGroup::bind(GLuint renderbuffer, const std::shared_ptr<Drawable>& drawable, PixelSize size,
    DrawableProperties properties)
{
    std::lock_guard lock(m_mutex);
    for (auto it = m_bindings.begin(); it != m_bindings.end();) {
        auto bound = it->second.drawable.lock();
        // Moving a drawable from renderbuffer 3 to 5 drops entry 3 here.
        if (!bound || bound == drawable)
            it = m_bindings.erase(it);
        else
            ++it;
    }
    m_bindings[renderbuffer] = { drawable, size, properties };
}

void ShareGroup::unbind(GLuint renderbuffer)
{
    std::lock_guard lock(m_mutex);
    m_bindings.erase(renderbuffer);
}

std::optional<ShareGroup::DrawableBinding> ShareGroup::binding(GLuint renderbuffer) const
{
    std::lock_guard lock(m_mutex);
    auto it = m_bindings.find(renderbuffer);
    if (it == m_bindings.end())
        return std::nullopt;
    // A copy, so it stays usable after the lock is released.
    return it->second;
}

}
