// A button of the custom alert's body with its separator lines.
#include "components/CustomAlertButtonView.h"

#include "platform/ui/layout/LayoutConstraint.h"

namespace ornivel {
namespace {

// The starting colour of both lines; addButton replaces it with the body's separator colour.
const gfx::Color kSeparatorColor = gfx::Color::grey(0.8, 1);

std::shared_ptr<ui::View> makeSeparator()
{
    auto line = ui::View::create();
    line->setBackgroundColor(kSeparatorColor);
    line->setTranslatesAutoresizingMaskIntoConstraints(false);
    return line;
}

}

std::shared_ptr<CustomAlertButtonView> CustomAlertButtonView::create()
{
    // Gives std::make_shared a public constructor, as the class's own is protected.
    struct Made : CustomAlertButtonView { };
    return std::make_shared<Made>();
}

CustomAlertButtonView::CustomAlertButtonView()
    : ui::Button(ui::ButtonType::System, {})
    , m_separetor(makeSeparator())
    , m_leftSeparetor(makeSeparator())
{
}

// Needs a button already owned by a shared_ptr, because it takes a weak pointer to itself; that is
// why this work is not in the constructor.
void CustomAlertButtonView::configure(const CustomAlertAction& action)
{
    actionBlock = action.actionBlock;
    // Looks the action leaves unset are skipped, not reset, so values the button already has stay
    // in place.
    if (action.tintColor)
        setTintColor(*action.tintColor);
    if (action.backgroundColor)
        setBackgroundColor(*action.backgroundColor);
    if (action.cornerRadius)
        layer()->setCornerRadius(*action.cornerRadius);
    if (action.borderColor)
        layer()->setBorderColor(*action.borderColor);
    if (action.borderWidth)
        layer()->setBorderWidth(*action.borderWidth);
    setTitle(action.title, ui::ControlState::Normal);
    // The button stores this handler, so capturing itself strongly would keep it alive for good.
    // The lock also holds the button for the length of the call, even if the block lets go of the
    // alert.
    std::weak_ptr<CustomAlertButtonView> weak = std::static_pointer_cast<CustomAlertButtonView>(sharedView());
    addTarget(this, ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
        if (auto self = weak.lock())
            self->buttonPressedAction();
    });
}

void CustomAlertButtonView::setButtonHeight(double height)
{
    ui::LayoutConstraint::activate({ heightAnchor().constraintEqualToConstant(height) });
}

void CustomAlertButtonView::applySeparetorColor(gfx::Color color)
{
    m_separetor->setBackgroundColor(color);
    m_leftSeparetor->setBackgroundColor(color);
}

// The index is the button's place in the stack before it is added, so the first button gets 0.
// Index and axis are stored even when the button is spaced and gets no lines.
void CustomAlertButtonView::setUpSeparetors(int newIndex, bool hasMargin, bool horizontal)
{
    index = newIndex;
    isHorizontalAxis = horizontal;
    if (hasMargin)
        return;
    setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(m_separetor);
    addSubview(m_leftSeparetor);
    // The top line is added for the first button too, where it divides the buttons from the
    // content above.
    ui::LayoutConstraint::activate({
        m_separetor->topAnchor().constraintEqualTo(topAnchor()),
        m_separetor->trailingAnchor().constraintEqualTo(trailingAnchor()),
        m_separetor->leadingAnchor().constraintEqualTo(leadingAnchor()),
        m_separetor->heightAnchor().constraintEqualToConstant(1),
    });
    // In a horizontal row of three, buttons 1 and 2 draw a line on their leading edge and button 0
    // does not, which gives two dividers and none at the row's outer edge.
    if (isHorizontalAxis && index != 0)
        ui::LayoutConstraint::activate({
            m_leftSeparetor->topAnchor().constraintEqualTo(topAnchor()),
            m_leftSeparetor->bottomAnchor().constraintEqualTo(bottomAnchor()),
            m_leftSeparetor->leadingAnchor().constraintEqualTo(leadingAnchor()),
            m_leftSeparetor->widthAnchor().constraintEqualToConstant(1),
        });
}

void CustomAlertButtonView::buttonPressedAction()
{
    // The block goes first, so it can still change the alert before the listener decides whether
    // to dismiss.
    if (actionBlock)
        actionBlock();
    // Held weakly, so if the alert is already gone nobody is told.
    if (auto listener = callback.lock())
        listener->didTapOnAction();
}

} // namespace ornivel
