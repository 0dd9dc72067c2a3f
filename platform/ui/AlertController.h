#pragma once

#include "platform/ui/PopoverPresentation.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class Button;

enum class AlertActionStyle { Default, Cancel, Destructive };
enum class AlertControllerStyle { ActionSheet, Alert };

// A button of an alert: its handler runs after the alert is dismissed.
class AlertAction {
public:
    using Handler = std::function<void(AlertAction&)>;
    static std::shared_ptr<AlertAction> create(std::string title, AlertActionStyle, Handler = {});

    const std::string& title() const { return m_title; }
    AlertActionStyle style() const { return m_style; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    void run() { if (m_handler) m_handler(*this); }

private:
    AlertAction(std::string title, AlertActionStyle style, Handler handler)
        : m_title(std::move(title)), m_style(style), m_handler(std::move(handler)) { }
    std::string m_title;
    AlertActionStyle m_style;
    Handler m_handler;
    bool m_enabled { true };
};

// A message with buttons over a dimmed screen: centred (alert) or at the
// bottom (action sheet; a popover on a pad when given a source). Alerts may
// hold text fields. Tapping a button dismisses, then runs its handler.
class AlertController : public ViewController {
public:
    static std::shared_ptr<AlertController> create(std::string title, std::string message, AlertControllerStyle);

    const std::string& title() const { return m_title; }
    const std::string& message() const { return m_message; }
    AlertControllerStyle preferredStyle() const { return m_style; }

    void addAction(std::shared_ptr<AlertAction>);
    const std::vector<std::shared_ptr<AlertAction>>& actions() const { return m_actions; }
    std::shared_ptr<AlertAction> preferredAction() const { return m_preferred; }
    void setPreferredAction(std::shared_ptr<AlertAction> action) { m_preferred = std::move(action); }
    // Alerts only (action sheets cannot hold fields).
    void addTextField(const std::function<void(TextField&)>& configure = {});
    const std::vector<std::shared_ptr<TextField>>& textFields() const { return m_textFields; }

    PopoverPresentation& popoverPresentation() { return popoverPresentationController(); }
    bool hasPopoverSource() const { return !popoverPresentationController().sourceView.expired(); }
    gfx::Size preferredContentSize() const override;

    // The button of an action, once the view is loaded.
    std::shared_ptr<Button> buttonForAction(const AlertAction&) const;
    // Taps the action in code, as a tap on its button does. The responder's
    // named actions stay callable beside it.
    void performAction(const std::shared_ptr<AlertAction>&);
    using Responder::performAction;

    void loadView() override;
    void viewDidLayoutSubviews() override;

protected:
    AlertController(std::string title, std::string message, AlertControllerStyle);

private:
    std::string m_title;
    std::string m_message;
    AlertControllerStyle m_style;
    std::vector<std::shared_ptr<AlertAction>> m_actions;
    std::shared_ptr<AlertAction> m_preferred;
    std::vector<std::shared_ptr<TextField>> m_textFields;
    std::vector<std::shared_ptr<Button>> m_buttons;
    std::shared_ptr<View> m_panel;
    bool m_acting { false };
};

}
