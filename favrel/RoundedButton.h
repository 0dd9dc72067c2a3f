#pragma once

#include "favrel/HUDEnum.h"
#include "platform/ui/Button.h"

#include <memory>
#include <optional>

namespace favrel {

// The overlay's outlined button: its border follows the title colour, it
// tints its background faintly while pressed, and it asks for no room until
// it has both a title and an action.
class FAVREL_EXPORT RoundedButton : public ui::Button {
public:
    static std::shared_ptr<RoundedButton> create(gfx::Rect frame = {});

    const RoundedCorners& roundedCorners() const { return m_roundedCorners; }
    // Applied at the next layout pass.
    void setRoundedCorners(const RoundedCorners& corners) { m_roundedCorners = corners; setNeedsLayout(); }

    // Also outlines the button in the colour, whatever the state.
    void setTitleColor(std::optional<gfx::Color>, ui::ControlState = ui::ControlState::Normal) override;
    void setHighlighted(bool) override;

    void layoutSubviews() override;
    gfx::Size intrinsicContentSize() const override;

protected:
    explicit RoundedButton(gfx::Rect frame);

private:
    RoundedCorners m_roundedCorners { RoundedCorners::fully() };
};

}
