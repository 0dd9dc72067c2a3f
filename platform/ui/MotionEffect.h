#pragma once

#include "platform/gfx/GraphicsTypes.h"

#include <algorithm>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ui {

// Moves a view's properties with the tilt of the device. `viewerOffset` is
// the viewer's offset from straight ahead, each axis from −1 to 1; the answer
// maps key paths ("center.x") to values relative to the model value. The
// desktop hosts have no tilt sensor, so they never call it: installed
// effects leave the view where its model puts it.
class MotionEffect {
public:
    virtual ~MotionEffect() = default;
    virtual std::map<std::string, double> keyPathsAndRelativeValues(gfx::Point viewerOffset) const = 0;
};

enum class InterpolatingMotionEffectType { TiltAlongHorizontalAxis, TiltAlongVerticalAxis };

// One key path moved linearly between two relative values as the viewer's
// offset along one axis runs from −1 to 1.
class InterpolatingMotionEffect : public MotionEffect {
public:
    static std::shared_ptr<InterpolatingMotionEffect> create(std::string keyPath, InterpolatingMotionEffectType type)
    {
        return std::make_shared<InterpolatingMotionEffect>(std::move(keyPath), type);
    }
    InterpolatingMotionEffect(std::string keyPath, InterpolatingMotionEffectType type)
        : m_keyPath(std::move(keyPath))
        , m_type(type)
    {
    }

    const std::string& keyPath() const { return m_keyPath; }
    InterpolatingMotionEffectType type() const { return m_type; }
    double minimumRelativeValue() const { return m_minimum; }
    void setMinimumRelativeValue(double value) { m_minimum = value; }
    double maximumRelativeValue() const { return m_maximum; }
    void setMaximumRelativeValue(double value) { m_maximum = value; }

    std::map<std::string, double> keyPathsAndRelativeValues(gfx::Point viewerOffset) const override
    {
        double t = m_type == InterpolatingMotionEffectType::TiltAlongHorizontalAxis ? viewerOffset.x : viewerOffset.y;
        t = (std::clamp(t, -1.0, 1.0) + 1) / 2;
        return { { m_keyPath, m_minimum + (m_maximum - m_minimum) * t } };
    }

private:
    std::string m_keyPath;
    InterpolatingMotionEffectType m_type;
    double m_minimum { 0 };
    double m_maximum { 0 };
};

// Several effects applied together; later effects win on a shared key path.
class MotionEffectGroup : public MotionEffect {
public:
    static std::shared_ptr<MotionEffectGroup> create() { return std::make_shared<MotionEffectGroup>(); }

    const std::vector<std::shared_ptr<MotionEffect>>& motionEffects() const { return m_effects; }
    void setMotionEffects(std::vector<std::shared_ptr<MotionEffect>> effects) { m_effects = std::move(effects); }

    std::map<std::string, double> keyPathsAndRelativeValues(gfx::Point viewerOffset) const override
    {
        std::map<std::string, double> values;
        for (const auto& effect : m_effects)
            for (auto& [keyPath, value] : effect->keyPathsAndRelativeValues(viewerOffset))
                values[keyPath] = value;
        return values;
    }

private:
    std::vector<std::shared_ptr<MotionEffect>> m_effects;
};

}
