// The app's general pasteboard of copied pictures and texts; a documented singleton.
#include "platform/sys/Pasteboard.h"

namespace sys {

// Keeps the last copied pictures and texts in memory behind one mutex. Both setters for a single
// kind go through setItems, so copying texts drops the earlier pictures and the other way round.
// Readers get copies, which a later change does not touch.
Pasteboard& Pasteboard::general()
{
    static Pasteboard pasteboard;
    return pasteboard;
}

void Pasteboard::setImages(std::vector<gfx::Image> images)
{
    setItems(std::move(images), {});
}

void Pasteboard::setStrings(std::vector<std::string> strings)
{
    setItems({}, std::move(strings));
}

// Both lists and the count change under one lock, so no reader sees a half-made change. Setting
// empty lists counts as a change too.
void Pasteboard::setItems(std::vector<gfx::Image> images, std::vector<std::string> strings)
{
    std::lock_guard lock(m_mutex);
    m_images = std::move(images);
    m_strings = std::move(strings);
    ++m_changeCount;
}

std::vector<gfx::Image> Pasteboard::images() const
{
    std::lock_guard lock(m_mutex);
    return m_images;
}

std::vector<std::string> Pasteboard::strings() const
{
    std::lock_guard lock(m_mutex);
    return m_strings;
}

std::optional<std::string> Pasteboard::string() const
{
    std::lock_guard lock(m_mutex);
    if (m_strings.empty())
        return std::nullopt;
    return m_strings.front();
}

// An empty pasteboard gives a default-constructed image.
gfx::Image Pasteboard::image() const
{
    std::lock_guard lock(m_mutex);
    return m_images.empty() ? gfx::Image() : m_images.front();
}

int Pasteboard::changeCount() const
{
    std::lock_guard lock(m_mutex);
    return m_changeCount;
}

void Pasteboard::resetForTesting()
{
    std::lock_guard lock(m_mutex);
    m_images.clear();
    m_strings.clear();
    m_changeCount = 0;
}

}
