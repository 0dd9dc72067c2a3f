#pragma once

#include "components/SettingsTableViewController.h"
#include "platform/sys/MailComposeViewController.h"
#include "platform/ui/Button.h"

#include <memory>
#include <string>

// The settings screen: rate the app, send feedback or report a problem,
// the maker's other apps, the credits and the version. Shown over the
// gallery in its navigation controller, with the bar visible while it shows.
namespace ornivel {

class AppSettingsViewController : public SettingsTableViewController, public sys::MailComposeViewControllerDelegate {
public:
    static std::shared_ptr<AppSettingsViewController> create();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    virtual void rateApp();
    virtual void sendFeedback();
    virtual void showCredits();
    void openMoreApps();

    void mailComposeControllerDidFinish(sys::MailComposeViewController&, sys::MailComposeResult,
        std::optional<base::Error>) override;

    static std::string creditsText();
    static constexpr const char* versionSuffix = " v1.47";

protected:
    AppSettingsViewController() = default;

private:
    std::shared_ptr<ui::Button> m_backButton;
};

} // namespace ornivel
