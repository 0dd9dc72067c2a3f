// The overlay's outlined button, tinted while pressed.
#include "favrel/RoundedButton.h"

#include "platform/ui/Layer.h"

namespace favrel {

namespace {
struct Constructible : RoundedButton {
    explicit Constructible(gfx::Rect frame) : RoundedButton(frame) { }
};
}

std::shared_ptr<RoundedButton> RoundedButton::create(gfx::Rect frame)
{
    return std::make_shared<Constructible>(frame);
}

RoundedButton::RoundedButton(gfx::Rect frame) : Button(ui::ButtonType::Custom, frame)
{
    layer()->setBorderWidth(1);
}

void RoundedButton::setTitleColor(std::optional<gfx::Color> color, ui::ControlState state)
{
    Button::setTitleColor(color, state);
    // The pressed tint reads the selected-state colour, which may just have changed.
    setHighlighted(isHighlighted());
    layer()->setBorderColor(color.value_or(gfx::Color::clear()));
}

void RoundedButton::setHighlighted(bool highlighted)
{
    Button::setHighlighted(highlighted);
    if (highlighted)
        setBackgroundColor(titleColor(ui::ControlState::Selected).withAlpha(0.1));
    else
        setBackgroundColor(gfx::Color::clear());
}

void RoundedButton::layoutSubviews()
{
    Button::layoutSubviews();
    layer()->setCornerRadius(m_roundedCorners.cornerRadius(bounds().height()));
}

gfx::Size RoundedButton::intrinsicContentSize() const
{
    // An untitled or inert button takes no room in the overlay's stack.
    const bool titled = !title(ui::ControlState::Normal).value_or("").empty();
    if (!titled || allTargets().empty())
        return { 0, 0 };
    auto size = Button::intrinsicContentSize();
    return { size.width + 20, size.height };
}

}
