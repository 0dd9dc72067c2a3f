#pragma once
// What the new-card wizard asks of the screen that presents it (the home
// screen): the view its screens lie in, the gallery around it and the
// overlays the two share.

#include "platform/sys/MailComposeViewController.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <optional>
#include <string>

// The presenting screen answers this; the wizard holds it weakly.
namespace ornivel {

class NewCardWizardHost {
public:
    virtual ~NewCardWizardHost() = default;

    // The view the wizard's screens and the card editor lie in.
    virtual std::shared_ptr<ui::View> wizardContainerView() = 0;
    // The controller the wizard's sheets, alerts and mails are presented
    // from, whose storyboard makes the card editor; and who hears how a mail ended.
    virtual std::shared_ptr<ui::ViewController> wizardPresenter() = 0;
    virtual std::weak_ptr<sys::MailComposeViewControllerDelegate> cardMailDelegate() = 0;
    // The folder of the user's card projects, and the folder of the project
    // the gallery shows now (none when it shows none).
    virtual std::string drawingsDirectoryURL() const = 0;
    virtual std::optional<std::string> shownProjectPath() const = 0;

    // The gallery: read again once a card was made or given up, its
    // unfinished project removed, its touches off while the form is typed in.
    virtual void populateDrawings() = 0;
    virtual void scheduleUnfinishedProjectRemoval() = 0;
    virtual void setGalleryTouchesEnabled(bool) = 0;
    // The looping animation over the gallery, stopped while a wizard screen covers it.
    virtual void playTopAnimation() = 0;
    virtual void stopTopAnimation() = 0;
    // The loading overlay the gallery and the wizard share.
    virtual void showLoadingAnimation() = 0;
    virtual void hideLoadingAnimation() = 0;
    // Lays the mockup's two cards and their buttons out for the front picture's shape.
    virtual void layoutMockupButtons() = 0;
};

} // namespace ornivel
