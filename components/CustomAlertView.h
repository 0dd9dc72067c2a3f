/*
 * Declares the alert panel and keeps the few layout numbers that its child views do not hold
 * themselves. The accessors for title font, colour and alignment go straight to the label, and
 * those for axis, spacing, distribution and alignment go to the buttons stack, so the panel keeps
 * no second copy that could drift. Margins, button height and separator colour are members here
 * instead. Constraints sit in three separate lists, for the title, the custom view and the
 * buttons, and an update method is declared for each part. Callers fill the panel through
 * setTitle(), setCustomView() and addButton().
 */
#pragma once

#include "components/CustomAlertAction.h"
#include "components/CustomAlertActionCallbackProtocol.h"
#include "platform/gfx/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/StackView.h"
#include "platform/ui/layout/LayoutConstraint.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The alert body: a white panel with curved corners stacking an optional
// title, an optional custom view and a row or column of buttons.
namespace ornivel {

class CustomAlertView : public ui::View {
public:
    using Constraints = std::vector<std::shared_ptr<ui::LayoutConstraint>>;

    // The constructor is protected, so outside code gets a panel here, already owned by a
    // shared_ptr.
    static std::shared_ptr<CustomAlertView> create();

    const std::shared_ptr<ui::Label>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<ui::StackView>& buttonsStackView() const { return m_buttonsStackView; }
    const Constraints& stackConstraints() const { return m_stackConstraints; }
    const Constraints& titleLabelConstraints() const { return m_titleLabelConstraints; }
    const Constraints& customViewConstraints() const { return m_customViewConstraints; }
    const std::shared_ptr<ui::View>& customView() const { return m_customView; }

    double margin() const { return m_inset; }
    void setMargin(double);
    // The layer stores the radius, so a change made directly on the layer shows up here too.
    double cornerRadius() const { return layer()->cornerRadius(); }
    void setCornerRadius(double radius) { layer()->setCornerRadius(radius); }
    // The title accessors dereference the label without a check, so m_titleLabel must exist before
    // any of them is called.
    gfx::Color textColor() const { return m_titleLabel->textColor(); }
    void setTextColor(gfx::Color color) { m_titleLabel->setTextColor(color); }
    gfx::TextAlignment textAlign() const { return m_titleLabel->textAlignment(); }
    void setTextAlign(gfx::TextAlignment alignment) { m_titleLabel->setTextAlignment(alignment); }
    const gfx::Font& titleFont() const { return m_titleLabel->font(); }
    void setTitleFont(gfx::Font font) { m_titleLabel->setFont(std::move(font)); }
    // The same holds for m_buttonsStackView and the accessors that forward to it.
    ui::StackViewDistribution buttonsDistribution() const { return m_buttonsStackView->distribution(); }
    void setButtonsDistribution(ui::StackViewDistribution value) { m_buttonsStackView->setDistribution(value); }
    ui::StackViewAlignment buttonsAligment() const { return m_buttonsStackView->alignment(); }
    void setButtonsAligment(ui::StackViewAlignment value) { m_buttonsStackView->setAlignment(value); }
    ui::LayoutAxis buttonsAxis() const { return m_buttonsStackView->axis(); }
    void setButtonsAxis(ui::LayoutAxis axis) { m_buttonsStackView->setAxis(axis); }
    double buttonsSpace() const { return m_buttonsStackView->spacing(); }
    void setButtonsSpace(double space) { m_buttonsStackView->setSpacing(space); }
    double buttonsSideMargin() const { return m_stackSideInset; }
    void setButtonsSideMargin(double);
    double buttonsBottomMargin() const { return m_stackBottomInset; }
    void setButtonsBottomMargin(double);
    // Buttons added from now on get these.
    double buttonsHeight() const { return m_buttonsHeight; }
    // Only the number is stored; the stack view is not touched, whereas setButtonsSpace() and
    // setButtonsAxis() act on it at once.
    void setButtonsHeight(double height) { m_buttonsHeight = height; }
    gfx::Color separetorColor() const { return m_buttonsSeparetorColor; }
    void setSeparetorColor(gfx::Color color) { m_buttonsSeparetorColor = color; }

    void setTitle(std::optional<std::string>);
    // An absent view keeps the current one.
    void setCustomView(std::shared_ptr<ui::View>);
    // The callback is held weakly by the caller's argument, so passing it here does not by itself
    // keep its owner alive.
    void addButton(const CustomAlertAction&, std::weak_ptr<CustomAlertActionCallbackProtocol> callback);

    void updateTitleLabelConstraints();
    void updateCustomViewConstraints();
    void updateButtonsStackViewConstraints();

protected:
    CustomAlertView();

private:
    // True only while the part is a direct child of this panel. A null part, a detached one or one
    // that sits in another parent gives false, so a set m_customView is not proof that it is on
    // show.
    bool shows(const std::shared_ptr<ui::View>& part) const { return part && part->superview().get() == this; }
    void updateAll();

    std::shared_ptr<ui::Label> m_titleLabel;
    std::shared_ptr<ui::StackView> m_buttonsStackView;
    Constraints m_stackConstraints;
    Constraints m_titleLabelConstraints;
    Constraints m_customViewConstraints;
    double m_buttonsHeight { 44 };
    gfx::Color m_buttonsSeparetorColor { gfx::Color::grey(0.8, 1) };
    // With all three insets at zero, a fresh panel starts without margins.
    double m_inset { 0 };
    double m_stackSideInset { 0 };
    double m_stackBottomInset { 0 };
    std::shared_ptr<ui::View> m_customView;
};

} // namespace ornivel
