#pragma once

#include "components/LAAnimationType.h"
#include "platform/ui/Label.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ornivel {

class LAAnimator;
class LAHollowLabel;

// A label that reveals its text by typewriter, shine, fade or wave. Writing
// the text shows it in the animation's hidden starting state until the next run.
class LAAnimatedLabel : public ui::Label {
public:
    static std::shared_ptr<LAAnimatedLabel> create(gfx::Rect frame = {});

    LAAnimationType animationType() const { return m_animationType; }
    // Makes a fresh animator for the type.
    void setAnimationType(LAAnimationType);
    std::optional<gfx::Color> placeHolderColor;
    std::shared_ptr<ui::View> placeHolderView;
    double duration() const { return m_duration; }
    const std::shared_ptr<LAHollowLabel>& hollowLabel() const { return m_hollowLabel; }
    const std::shared_ptr<LAAnimator>& animator() const { return m_animator; }

    void setText(std::string_view);
    // Plays once over `duration`, first replacing the text when one is given.
    // Nothing happens without an animation type or without any text.
    void playAnimation(std::optional<std::string> text, double duration, std::function<void()> completion = {});

protected:
    explicit LAAnimatedLabel(gfx::Rect frame);

private:
    LAAnimationType m_animationType { LAAnimationType::none };
    double m_duration { 4 };
    std::shared_ptr<LAHollowLabel> m_hollowLabel;
    std::shared_ptr<LAAnimator> m_animator;
};

} // namespace ornivel
