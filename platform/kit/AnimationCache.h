#pragma once

#include "platform/base/Forward.h"
#include "platform/kit/VectorAnimation.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace kit {

// Parsed animations by name, shared by every animation view, so that a file
// shown often (a spinner, a confirmation) is read and parsed once. A
// documented singleton; tests clear it.
class AnimationCache {
public:
    static AnimationCache& shared();

    // "<name>.json" from the bundle, parsed once; null when missing or invalid.
    std::shared_ptr<VectorAnimation> animationNamed(const std::string& name, const base::Bundle&);
    std::shared_ptr<VectorAnimation> animationNamed(const std::string& name);
    void setAnimation(const std::string& name, std::shared_ptr<VectorAnimation>);
    size_t count() const;
    void clear();

private:
    mutable std::mutex m_mutex;
    std::map<std::string, std::shared_ptr<VectorAnimation>, std::less<>> m_animations;
};

}
