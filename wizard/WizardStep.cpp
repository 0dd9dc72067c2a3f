// A wizard step's reach into the wizard that owns it.
#include "wizard/WizardStep.h"

#include "wizard/NewCardWizard.h"

namespace ornivel {

// Ties a wizard step to its wizard: records are bound by reference and calls are forwarded, so a
// step keeps no state of its own here. Nothing is copied, so a value one step writes to `newCard`
// is what the wizard and its other steps read next. `editScreen` refers to the wizard's shared
// pointer itself, so assigning it replaces the wizard's editor too.
WizardStep::WizardStep(NewCardWizard& wizard)
    : m_wizard(wizard)
    , form(wizard.form)
    , templatePicker(wizard.templatePicker)
    , mockup(wizard.mockup)
    , finalScreen(wizard.finalScreen)
    , pickerState(wizard.pickerState)
    , newCard(wizard.newCard)
    , lastVCardText(wizard.lastVCardText)
    , forceSwapCompany(wizard.forceSwapCompany)
    , editScreen(wizard.editScreen)
    , instagramExport(wizard.instagramExport)
    , loadOldProject(wizard.loadOldProject)
{
}

// The step's plain reference keeps nothing alive, so work that may outlast the wizard needs a weak
// pointer taken from this result.
std::shared_ptr<NewCardWizard> WizardStep::self() const { return m_wizard.self(); }
std::shared_ptr<ui::View> WizardStep::view() const { return m_wizard.view(); }
std::shared_ptr<ui::ViewController> WizardStep::presenter() const { return m_wizard.presenter(); }
std::shared_ptr<ui::Storyboard> WizardStep::storyboard() const { return m_wizard.storyboard(); }
void WizardStep::present(std::shared_ptr<ui::ViewController> controller, bool animated) { m_wizard.present(std::move(controller), animated); }
std::optional<std::string> WizardStep::shownProjectPath() const { return m_wizard.shownProjectPath(); }
std::weak_ptr<sys::MailComposeViewControllerDelegate> WizardStep::cardMailDelegate() const { return m_wizard.cardMailDelegate(); }
void WizardStep::setGalleryTouchesEnabled(bool enabled) { m_wizard.setGalleryTouchesEnabled(enabled); }
void WizardStep::playTopAnimation() { m_wizard.playTopAnimation(); }
void WizardStep::stopTopAnimation() { m_wizard.stopTopAnimation(); }
void WizardStep::hideLoadingAnimation() { m_wizard.hideLoadingAnimation(); }
// A resize runs this same wizard method after placing the mockup frame.
void WizardStep::layoutMockupButtons() { m_wizard.layoutMockupButtons(); }
void WizardStep::showSuccessHUD() { m_wizard.showSuccessHUD(); }
// Forwards one dimension only; a new card shape needs the height call as well.
void WizardStep::setProjectWidthValue(double value) { m_wizard.setProjectWidthValue(value); }
void WizardStep::setProjectHeightValue(double value) { m_wizard.setProjectHeightValue(value); }

} // namespace ornivel
