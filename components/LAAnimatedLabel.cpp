// A label that reveals its text by typewriter, shine, fade or wave.
#include "components/LAAnimatedLabel.h"

#include "components/LAAnimator.h"
#include "components/LAHollowLabel.h"

namespace ornivel {

// Connects a label to an LAAnimator that owns the timing and rewrites the label's attributed text.
// An animation type has to be set before playing, because that is what creates the animator. Each
// text change goes to the animator again, which prepares the new characters.
std::shared_ptr<LAAnimatedLabel> LAAnimatedLabel::create(gfx::Rect frame)
{
    struct Made : LAAnimatedLabel {
        explicit Made(gfx::Rect f) : LAAnimatedLabel(f) { }
    };
    return std::make_shared<Made>(frame);
}

LAAnimatedLabel::LAAnimatedLabel(gfx::Rect frame)
    : ui::Label(frame)
{
}

void LAAnimatedLabel::setAnimationType(LAAnimationType type)
{
    m_animationType = type;
    m_animator = LAAnimator::create(type, m_duration);
    m_animator->setLabel(std::static_pointer_cast<LAAnimatedLabel>(sharedView()));
}

void LAAnimatedLabel::setText(std::string_view text)
{
    ui::Label::setText(text);
    if (m_animator)
        m_animator->setLabel(std::static_pointer_cast<LAAnimatedLabel>(sharedView()));
}

void LAAnimatedLabel::playAnimation(std::optional<std::string> text, double duration, std::function<void()> completion)
{
    if (!m_animator)
        return;
    if (ui::Label::text().empty() && !text)
        return;
    if (text)
        setText(*text);
    if (m_animationType == LAAnimationType::wave) {
        // The placeholder must exist before setLabel runs below, because the animator hangs its
        // wave layer on it. The hollow label goes on top, so the wave shows only through the open
        // letters.
        placeHolderView = ui::View::create(bounds());
        placeHolderView->setBackgroundColor(placeHolderColor.value_or(gfx::Color::lightGray()));
        placeHolderView->layer()->setMasksToBounds(true);
        addSubview(placeHolderView);
        m_hollowLabel = LAHollowLabel::create(bounds());
        m_hollowLabel->setText(ui::Label::text());
        m_hollowLabel->setTextAlignment(textAlignment());
        m_hollowLabel->setFont(font());
        m_hollowLabel->fillColor = backgroundColor().value_or(gfx::Color::white());
        addSubview(m_hollowLabel);
    }
    m_duration = duration;
    // Set before setLabel, which works out the characters' delays from the animator's duration.
    m_animator->duration = duration;
    m_animator->setLabel(std::static_pointer_cast<LAAnimatedLabel>(sharedView()));
    m_animator->startAnimation(std::move(completion));
}

} // namespace ornivel
