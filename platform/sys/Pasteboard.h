#pragma once

#include "platform/gfx/Image.h"

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace sys {

// The app's general pasteboard: the last copied pictures or texts. A
// documented singleton; tests clear it with resetForTesting().
class Pasteboard {
public:
    static Pasteboard& general();

    void setImages(std::vector<gfx::Image>);
    void setStrings(std::vector<std::string>);
    // Pictures and texts copied together, as a share sheet copies its items.
    void setItems(std::vector<gfx::Image>, std::vector<std::string>);

    std::vector<gfx::Image> images() const;
    std::vector<std::string> strings() const;
    std::optional<std::string> string() const;
    gfx::Image image() const;
    // Goes up by one with every change.
    int changeCount() const;

    void resetForTesting();

private:
    mutable std::mutex m_mutex;
    std::vector<gfx::Image> m_images;
    std::vector<std::string> m_strings;
    int m_changeCount { 0 };
};

}
