// The custom alert's body: a rounded white panel with title, custom view and buttons.
#include "components/CustomAlertView.h"

#include "components/CustomAlertButtonView.h"

namespace ornivel {

std::shared_ptr<CustomAlertView> CustomAlertView::create()
{
    // Opens the protected constructor to std::make_shared.
    struct Made : CustomAlertView { };
    return std::make_shared<Made>();
}

CustomAlertView::CustomAlertView()
    : ui::View(gfx::Rect {})
    , m_titleLabel(ui::Label::create())
    , m_buttonsStackView(ui::StackView::create())
{
    m_titleLabel->setNumberOfLines(0);
    m_titleLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
    // Equal shares keep all buttons the same size along the axis, whatever the length of their
    // titles.
    m_buttonsStackView->setDistribution(ui::StackViewDistribution::FillEqually);
    m_buttonsStackView->setAlignment(ui::StackViewAlignment::Fill);
    m_buttonsStackView->setAxis(ui::LayoutAxis::Vertical);
    m_buttonsStackView->setSpacing(0);
    m_buttonsStackView->setTranslatesAutoresizingMaskIntoConstraints(false);
    setClipsToBounds(true);
    // Assigned directly, since setMargin would also rebuild constraints while there is nothing to
    // lay out.
    m_inset = 0;
    setCornerRadius(6);
    setBackgroundColor(gfx::Color::white());
    setTextColor(gfx::Color::black());
    setTextAlign(gfx::TextAlignment::Left);
    setTitleFont(gfx::Font::systemFont(14));
}

void CustomAlertView::setMargin(double margin)
{
    m_inset = margin;
    updateAll();
}

// Affects the button stack alone, so the title's and custom view's constraints are left as they
// are.
void CustomAlertView::setButtonsSideMargin(double margin)
{
    m_stackSideInset = margin;
    updateButtonsStackViewConstraints();
}

void CustomAlertView::setButtonsBottomMargin(double margin)
{
    m_stackBottomInset = margin;
    updateButtonsStackViewConstraints();
}

// The three parts form a chain from top to bottom, each pinned to the one above it that is
// present. Adding or removing one part changes its neighbours' pins, so all three are rebuilt.
void CustomAlertView::updateAll()
{
    updateTitleLabelConstraints();
    updateCustomViewConstraints();
    updateButtonsStackViewConstraints();
}

void CustomAlertView::setTitle(std::optional<std::string> title)
{
    if (title) {
        m_titleLabel->setText(*title);
        // With the label already in place its constraints still hold, so a new text needs no
        // rebuild.
        if (shows(m_titleLabel))
            return;
        addSubview(m_titleLabel);
    } else {
        m_titleLabel->removeFromSuperview();
    }
    // Reached when the label was just added or removed, which moves the custom view's top between
    // the label and the panel's edge.
    updateAll();
}

void CustomAlertView::setCustomView(std::shared_ptr<ui::View> view)
{
    // Null leaves the present custom view where it is; it does not clear it.
    if (!view)
        return;
    if (m_customView)
        m_customView->removeFromSuperview();
    m_customView = std::move(view);
    addSubview(m_customView);
    updateAll();
}

void CustomAlertView::addButton(const CustomAlertAction& action, std::weak_ptr<CustomAlertActionCallbackProtocol> callback)
{
    auto button = CustomAlertButtonView::create();
    // Height, line colour and callback come from the body, not from the action, and are fixed on
    // the button before it joins the stack.
    button->setButtonHeight(m_buttonsHeight);
    button->applySeparetorColor(m_buttonsSeparetorColor);
    button->callback = std::move(callback);
    button->configure(action);
    // Counted before the button is added, so it is the button's own position: 0 for the first, 1
    // for the second.
    int index = static_cast<int>(m_buttonsStackView->arrangedSubviews().size());
    button->setUpSeparetors(index, buttonsSpace() > 0, buttonsAxis() == ui::LayoutAxis::Horizontal);
    m_buttonsStackView->addArrangedSubview(button);
    // The stack joins the panel with its first button. The rebuild then frees the custom view from
    // the panel's bottom and pins the stack there; later buttons just extend the stack.
    if (!shows(m_buttonsStackView)) {
        addSubview(m_buttonsStackView);
        updateAll();
    }
}

void CustomAlertView::updateTitleLabelConstraints()
{
    // Done before the check below, so a title that was removed does not leave its old constraints
    // active.
    ui::LayoutConstraint::deactivate(m_titleLabelConstraints);
    if (!shows(m_titleLabel))
        return;
    m_titleLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_titleLabelConstraints = {
        m_titleLabel->topAnchor().constraintEqualTo(topAnchor(), m_inset),
        m_titleLabel->trailingAnchor().constraintEqualTo(trailingAnchor(), -m_inset),
        m_titleLabel->leadingAnchor().constraintEqualTo(leadingAnchor(), m_inset),
    };
    ui::LayoutConstraint::activate(m_titleLabelConstraints);
}

void CustomAlertView::updateCustomViewConstraints()
{
    if (!m_customView)
        return;
    ui::LayoutConstraint::deactivate(m_customViewConstraints);
    m_customView->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_customViewConstraints = {
        m_customView->trailingAnchor().constraintEqualTo(trailingAnchor(), -m_inset),
        m_customView->leadingAnchor().constraintEqualTo(leadingAnchor(), m_inset),
    };
    // Without a title the custom view moves up to the panel's top, at the same margin.
    if (shows(m_titleLabel))
        m_customViewConstraints.push_back(m_customView->topAnchor().constraintEqualTo(m_titleLabel->bottomAnchor(), m_inset));
    else
        m_customViewConstraints.push_back(m_customView->topAnchor().constraintEqualTo(topAnchor(), m_inset));
    // The bottom pin belongs to the last part of the chain. If the custom view kept it while
    // buttons are shown, it and the stack would both claim the panel's bottom.
    if (!shows(m_buttonsStackView) || m_buttonsStackView->arrangedSubviews().empty())
        m_customViewConstraints.push_back(m_customView->bottomAnchor().constraintEqualTo(bottomAnchor(), -m_inset));
    ui::LayoutConstraint::activate(m_customViewConstraints);
}

void CustomAlertView::updateButtonsStackViewConstraints()
{
    if (!shows(m_buttonsStackView) || m_buttonsStackView->arrangedSubviews().empty())
        return;
    ui::LayoutConstraint::deactivate(m_stackConstraints);
    m_buttonsStackView->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_stackConstraints = {
        m_buttonsStackView->trailingAnchor().constraintEqualTo(trailingAnchor(), -m_stackSideInset),
        m_buttonsStackView->leadingAnchor().constraintEqualTo(leadingAnchor(), m_stackSideInset),
        m_buttonsStackView->bottomAnchor().constraintEqualTo(bottomAnchor(), -m_stackBottomInset),
    };
    // The top hangs from the nearest part above. With a margin of 16, a title and a custom view,
    // the gaps of 16 fall above the title, between title and custom view, and between custom view
    // and buttons.
    if (m_customView)
        m_stackConstraints.push_back(m_buttonsStackView->topAnchor().constraintEqualTo(m_customView->bottomAnchor(), m_inset));
    else if (shows(m_titleLabel))
        m_stackConstraints.push_back(m_buttonsStackView->topAnchor().constraintEqualTo(m_titleLabel->bottomAnchor(), m_inset));
    else
        m_stackConstraints.push_back(m_buttonsStackView->topAnchor().constraintEqualTo(topAnchor(), m_inset));
    ui::LayoutConstraint::activate(m_stackConstraints);
}

} // namespace ornivel
