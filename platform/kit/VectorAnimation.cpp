// A parsed vector animation document (rlottie) and pictures of its frames.
#include "platform/kit/VectorAnimation.h"

#include <rlottie.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kit {

std::shared_ptr<VectorAnimation> VectorAnimation::fromJson(std::string json, const std::string& cacheKey)
{
    // rlottie keeps its own model cache by key; ours holds the parsed object.
    auto animation = rlottie::Animation::loadFromData(std::move(json), cacheKey, "", false);
    if (!animation || animation->totalFrame() == 0)
        return nullptr;
    return std::make_shared<VectorAnimation>(std::move(animation));
}

VectorAnimation::VectorAnimation(std::unique_ptr<rlottie::Animation> animation)
    : m_animation(std::move(animation))
    , m_frameRate(m_animation->frameRate())
    , m_totalFrames(m_animation->totalFrame())
{
    size_t width = 0, height = 0;
    m_animation->size(width, height);
    m_size = { double(width), double(height) };
}

VectorAnimation::~VectorAnimation() = default;

gfx::Image VectorAnimation::render(double progress, int width, int height, double scale) const
{
    if (width <= 0 || height <= 0 || m_totalFrames == 0)
        return {};
    auto last = static_cast<double>(m_totalFrames - 1);
    auto frame = static_cast<size_t>(std::lround(std::clamp(progress, 0.0, 1.0) * last));
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, 0);
    // rlottie writes premultiplied ARGB32, the layout gfx keeps.
    rlottie::Surface surface(pixels.data(), size_t(width), size_t(height), size_t(width) * 4);
    m_animation->renderSync(frame, surface, false);
    return gfx::Image::fromARGB32(width, height, reinterpret_cast<const uint8_t*>(pixels.data()), size_t(width) * 4,
        gfx::AlphaInfo::PremultipliedFirst, scale);
}

}
