#pragma once
// What every step of the new-card wizard reaches: the wizard that owns it,
// the views of the wizard's screens and the card in the making (the
// wizard's own, by reference), and the host's view and presenter.

#include "wizard/WizardScreens.h"

#include <memory>
#include <optional>
#include <string>

namespace sys {
class MailComposeViewControllerDelegate;
}

namespace ui {
class Storyboard;
class View;
class ViewController;
}

namespace ornivel {

class NewCardWizard;
class QVDrawingViewController;

// A step lives as long as the wizard that owns it, so it holds the wizard
// by reference. The references below name the wizard's own records, so a
// step reads `form` or `newCard` as the wizard does.
class WizardStep {
public:
    explicit WizardStep(NewCardWizard&);

protected:
    // The wizard, for delayed work to hold weakly.
    std::shared_ptr<NewCardWizard> self() const;
    std::shared_ptr<ui::View> view() const;
    std::shared_ptr<ui::ViewController> presenter() const;
    std::shared_ptr<ui::Storyboard> storyboard() const;
    void present(std::shared_ptr<ui::ViewController>, bool animated);
    // What the wizard asks of its host, and its own success animation.
    std::optional<std::string> shownProjectPath() const;
    std::weak_ptr<sys::MailComposeViewControllerDelegate> cardMailDelegate() const;
    void setGalleryTouchesEnabled(bool);
    void playTopAnimation();
    void stopTopAnimation();
    void hideLoadingAnimation();
    void layoutMockupButtons();
    void showSuccessHUD();
    // The size of the card the wizard's editor makes.
    void setProjectWidthValue(double);
    void setProjectHeightValue(double);

    NewCardWizard& m_wizard;
    CardFormViews& form;
    TemplatePickerViews& templatePicker;
    MockupViews& mockup;
    FinalScreenViews& finalScreen;
    TemplatePickerState& pickerState;
    NewCardState& newCard;
    std::string& lastVCardText;
    bool& forceSwapCompany;
    std::shared_ptr<QVDrawingViewController>& editScreen;
    bool& instagramExport;
    bool& loadOldProject;
};

} // namespace ornivel
