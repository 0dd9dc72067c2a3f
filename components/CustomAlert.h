/*
 * Puts a titled panel with buttons on screen as a modal controller, leaving the work to two
 * helpers it creates with itself. The presentation manager supplies the transitions that move the
 * panel and dim the root view, while the body view lays out title, custom view and buttons. Most
 * setters just pass a value on to one of the two. A button tap runs the action's block and then
 * comes back through didTapOnAction, which may dismiss the alert. Looks that a button takes on
 * when it is made, such as its height, need setting before addAction.
 */
#pragma once

#include "components/BaseCustomAlertViewController.h"
#include "components/CustomAlertActionCallbackProtocol.h"
#include "components/CustomAlertPresentationManager.h"
#include "components/CustomAlertView.h"

#include <memory>
#include <optional>
#include <string>

// The custom alert screen: a modal, full-screen controller that dims what is
// behind it and centres its body in the part of the screen the keyboard
// leaves free. It dismisses itself on a background tap or after an action
// when asked to. A host creates it, adds actions and presents it animated.
namespace ornivel {

// Instances must live in a shared_ptr, since addAction and viewDidLoad call shared_from_this().
class CustomAlert : public BaseCustomAlertViewController, public CustomAlertActionCallbackProtocol {
public:
    // A null customView is ignored by the body, which leaves an alert with title and buttons
    // alone; an empty title shows no label.
    static std::shared_ptr<CustomAlert> create(std::optional<std::string> title, std::shared_ptr<ui::View> customView,
        bool tapToDismiss = true, bool dismissOnActionTapped = true);
    ~CustomAlert() override;

    const std::shared_ptr<CustomAlertPresentationManager>& customAlertPresentationManager() const { return m_presentationManager; }
    const std::shared_ptr<CustomAlertView>& customAlertView() const { return m_customAlertView; }
    // The sets from the latest layout pass. makeConstraints replaces them, so constraints added to
    // or altered in them do not last beyond the next pass.
    const CustomAlertView::Constraints& customAlertConstraints() const { return m_customAlertConstraints; }
    const CustomAlertView::Constraints& visibleViewConstraints() const { return m_visibleViewConstraints; }
    const std::shared_ptr<ui::View>& visibleView();
    // Read at the moment of the tap, so it can be changed while the alert is showing.
    bool tapToDismiss;
    // Read after the action's block has run, so a block can clear it to keep the alert open for
    // that tap.
    bool dismissOnActionTapped;

    // Forwarded to the presentation manager.
    CustomAlertAnimationType animationType() const { return m_presentationManager->animationType; }
    // The manager reads the type when it makes a transition. Changed between presenting and
    // dismissing, it affects just the way out, so an alert can rise from below and then fade.
    void setAnimationType(CustomAlertAnimationType type) { m_presentationManager->animationType = type; }
    double presentDuration() const { return m_presentationManager->presentDuration; }
    // Counts from the next presentation; a transition already made keeps the duration it was
    // given.
    void setPresentDuration(double duration) { m_presentationManager->presentDuration = duration; }
    double dismissDuration() const { return m_presentationManager->dismissDuration; }
    void setDismissDuration(double duration) { m_presentationManager->dismissDuration = duration; }
    // Forwarded to the body.
    double margin() const { return m_customAlertView->margin(); }
    // The gap around the title and custom view and above the buttons. The buttons' side and bottom
    // gaps have their own setters.
    void setMargin(double margin) { m_customAlertView->setMargin(margin); }
    double cornerRadius() const { return m_customAlertView->cornerRadius(); }
    void setCornerRadius(double radius) { m_customAlertView->setCornerRadius(radius); }
    std::optional<gfx::Color> backgroundColor() const { return m_customAlertView->backgroundColor(); }
    void setBackgroundColor(std::optional<gfx::Color> color) { m_customAlertView->setBackgroundColor(color); }
    gfx::Color textColor() const { return m_customAlertView->textColor(); }
    void setTextColor(gfx::Color color) { m_customAlertView->setTextColor(color); }
    gfx::TextAlignment textAlign() const { return m_customAlertView->textAlign(); }
    void setTextAlign(gfx::TextAlignment alignment) { m_customAlertView->setTextAlign(alignment); }
    const gfx::Font& titleFont() const { return m_customAlertView->titleFont(); }
    void setTitleFont(gfx::Font font) { m_customAlertView->setTitleFont(std::move(font)); }
    double buttonsHeight() const { return m_customAlertView->buttonsHeight(); }
    void setButtonsHeight(double height) { m_customAlertView->setButtonsHeight(height); }
    gfx::Color separetorColor() const { return m_customAlertView->separetorColor(); }
    void setSeparetorColor(gfx::Color color) { m_customAlertView->setSeparetorColor(color); }
    double buttonsSpace() const { return m_customAlertView->buttonsSpace(); }
    // Set this before adding actions: addButton looks at the spacing to decide whether the new
    // button gets separator lines, and does so once per button.
    void setButtonsSpace(double space) { m_customAlertView->setButtonsSpace(space); }
    double buttonsSideMargin() const { return m_customAlertView->buttonsSideMargin(); }
    void setButtonsSideMargin(double margin) { m_customAlertView->setButtonsSideMargin(margin); }
    double buttonsBottomMargin() const { return m_customAlertView->buttonsBottomMargin(); }
    void setButtonsBottomMargin(double margin) { m_customAlertView->setButtonsBottomMargin(margin); }
    ui::LayoutAxis buttonsAxis() const { return m_customAlertView->buttonsAxis(); }
    // Like the spacing, the axis is read as a button is added, to decide on its leading line, so
    // choose it before the first addAction.
    void setButtonsAxis(ui::LayoutAxis axis) { m_customAlertView->setButtonsAxis(axis); }

    // Buttons appear in the order their actions are added; each holds the alert weakly.
    void addAction(const std::shared_ptr<CustomAlertAction>&);

    void loadView() override;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    // Both keyboard overrides lay the alert out again at once, so the body recentres without
    // waiting for another layout pass.
    void keyboardWillShow(const base::Notification&) override;
    void keyboardWillHide(const base::Notification&) override;
    // The background tap: hides the keyboard, or dismisses when the tap missed the body.
    void tapOnView(gfx::Point locationInRoot);
    void didTapOnAction() override;

protected:
    // Protected so that hosts go through create(), which also sets the modal style and the
    // transitioning delegate.
    CustomAlert(bool tapToDismiss, bool dismissOnActionTapped);

private:
    // Safe to repeat: it deactivates the sets it made before and activates new ones.
    void makeConstraints();
    void dismissItself();

    // Created in the constructor and not replaced afterwards, as is the body view, so the
    // forwarding accessors use both without a null check.
    std::shared_ptr<CustomAlertPresentationManager> m_presentationManager;
    std::shared_ptr<CustomAlertView> m_customAlertView;
    CustomAlertView::Constraints m_customAlertConstraints;
    CustomAlertView::Constraints m_visibleViewConstraints;
    // Null until visibleView() is first called; use that accessor instead of the field.
    std::shared_ptr<ui::View> m_visibleView;
};

} // namespace ornivel
