#pragma once
#include <string>

namespace tools {

// Writes small vector animation documents (layers of shapes with keyframed
// rotation, scale and opacity) for the animation view.
class AnimationWriter {
public:
    // The JSON text for the named animation; unknown names get a spinner.
    static std::string animationJson(const std::string& name, int width, int height);
};

}
