// Parsed animations by name, shared by every animation view; a documented singleton.
#include "platform/kit/AnimationCache.h"

#include "platform/base/Bundle.h"
#include "platform/base/NoDestructor.h"

#include <fstream>
#include <sstream>

namespace kit {

// Looks a name up in a map behind a mutex and, on a miss, reads the JSON file from a bundle,
// parses it and stores the result. Callers share one parsed object through shared_ptr. The lock
// covers map access only, not reading or parsing.
AnimationCache& AnimationCache::shared()
{
    static base::NoDestructor<AnimationCache> cache;
    return *cache;
}

std::shared_ptr<VectorAnimation> AnimationCache::animationNamed(const std::string& name)
{
    return animationNamed(name, base::Bundle::main());
}

std::shared_ptr<VectorAnimation> AnimationCache::animationNamed(const std::string& name, const base::Bundle& bundle)
{
    {
        // The lock ends with this block: setAnimation() below takes the same non-recursive mutex.
        // Two threads that miss together may both parse the file, and the later store stays in the
        // map.
        std::lock_guard lock(m_mutex);
        if (auto found = m_animations.find(name); found != m_animations.end())
            return found->second;
    }
    auto path = bundle.pathForResource(name, "json");
    if (!path)
        return nullptr;
    std::ifstream file(*path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    auto animation = VectorAnimation::fromJson(text.str(), path->string());
    // Missing and broken files are not remembered: a later call may find them fixed.
    if (animation)
        setAnimation(name, animation);
    return animation;
}

void AnimationCache::setAnimation(const std::string& name, std::shared_ptr<VectorAnimation> animation)
{
    std::lock_guard lock(m_mutex);
    m_animations[name] = std::move(animation);
}

size_t AnimationCache::count() const
{
    std::lock_guard lock(m_mutex);
    return m_animations.size();
}

void AnimationCache::clear()
{
    std::lock_guard lock(m_mutex);
    // Only the cache's references go; views that hold an animation keep it.
    m_animations.clear();
}

}
