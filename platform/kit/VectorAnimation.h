#pragma once

#include "platform/gfx/Image.h"
#include "platform/gfx/Size.h"

#include <memory>
#include <string>

namespace rlottie {
class Animation;
}

namespace kit {

// A parsed vector animation document (rlottie): its frames, rate and size,
// and pictures of single frames.
class VectorAnimation {
public:
    // Null when the text is not an animation document.
    static std::shared_ptr<VectorAnimation> fromJson(std::string json, const std::string& cacheKey);
    ~VectorAnimation();

    double frameRate() const { return m_frameRate; }
    size_t totalFrames() const { return m_totalFrames; }
    double duration() const { return m_frameRate > 0 ? double(m_totalFrames) / m_frameRate : 0; }
    // The document's own size, in points.
    gfx::Size size() const { return m_size; }

    // The frame at `progress` (0 the first, 1 the last) drawn into `width` ×
    // `height` pixels, stretched to fill them.
    gfx::Image render(double progress, int width, int height, double scale = 1) const;

    explicit VectorAnimation(std::unique_ptr<rlottie::Animation>);

private:
    std::unique_ptr<rlottie::Animation> m_animation;
    double m_frameRate { 0 };
    size_t m_totalFrames { 0 };
    gfx::Size m_size {};
};

}
