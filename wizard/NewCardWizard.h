#pragma once
// The new-card wizard: the card form, the template picker, the front and
// back mockup and the final screen, with the card in the making and the
// editor it is built in.

#include "editor/QVDrawingViewControllerDelegate.h"
#include "platform/base/Error.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Image.h"
#include "platform/ui/TextField.h"
#include "templates/CardSize.h"
#include "wizard/CardExportActions.h"
#include "wizard/CardForm.h"
#include "wizard/ContactForm.h"
#include "wizard/FinalScreen.h"
#include "wizard/MockupScreen.h"
#include "wizard/NewCardFromTemplate.h"
#include "wizard/NewCardWizardHost.h"
#include "wizard/TemplatePicker.h"
#include "wizard/WizardScreens.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace base {
struct Notification;
}

namespace ui {
class CollectionView;
class Storyboard;
class ScrollView;
}

namespace ornivel {

class QVDrawingViewController;
struct CardExportImages;

// The home screen presents the wizard's screens in its own view (the host's
// wizardContainerView) and keeps the gallery; the wizard reaches the gallery
// only through NewCardWizardHost. The wizard is the card editor's delegate
// and the card form's text field delegate; it owns its steps (the card form,
// the template picker, the mockup, the card made from a layout, the final
// screen and its exports), each a class that holds the wizard.
class NewCardWizard : public std::enable_shared_from_this<NewCardWizard>,
                      public ui::TextFieldDelegate,
                      public QVDrawingViewControllerDelegate {
public:
    static std::shared_ptr<NewCardWizard> create(std::weak_ptr<NewCardWizardHost> host);

    template<typename T = NewCardWizard>
    std::shared_ptr<T> self() { return std::static_pointer_cast<T>(shared_from_this()); }
    // The screen that presents the wizard; none once it has gone.
    std::shared_ptr<NewCardWizardHost> host() const { return m_host.lock(); }
    // The view the wizard's screens lie in: the host's.
    std::shared_ptr<ui::View> view() const;
    // The host's controller, that presents the wizard's sheets and alerts,
    // and its storyboard.
    std::shared_ptr<ui::ViewController> presenter() const;
    std::shared_ptr<ui::Storyboard> storyboard() const;
    void present(std::shared_ptr<ui::ViewController>, bool animated);

    // ---- The wizard's screens and the card in the making ----
    CardFormViews form;
    TemplatePickerViews templatePicker;
    MockupViews mockup;
    FinalScreenViews finalScreen;
    TemplatePickerState pickerState;
    NewCardState newCard;
    // The vCard text of the form, as the last drawn back with a code carried
    // it (the home screen's `str`).
    std::string lastVCardText;
    // The picker's front shows the name and title in place of company and slogan.
    bool forceSwapCompany { false };
    // The editor of the card in the making or of an opened card.
    std::shared_ptr<QVDrawingViewController> editScreen;
    bool instagramExport { false };
    // The mockup shows a card opened from the gallery (not one being made).
    bool loadOldProject { false };

    // ---- Editor hand-off: the delegate protocol's properties ----
    double projectWidthValue() const override { return m_projectWidthValue; }
    void setProjectWidthValue(double value) override { m_projectWidthValue = value; }
    double projectHeightValue() const override { return m_projectHeightValue; }
    void setProjectHeightValue(double value) override { m_projectHeightValue = value; }
    bool isProjectCustomSized() const override { return m_isProjectCustomSized; }
    void setIsProjectCustomSized(bool value) override { m_isProjectCustomSized = value; }
    bool isProjectWhiteBackground() const override { return m_isProjectWhiteBackground; }
    void setIsProjectWhiteBackground(bool value) override { m_isProjectWhiteBackground = value; }
    std::optional<gfx::Color> projectBackgroundColor() const override { return m_projectBackgroundColor; }
    void setProjectBackgroundColor(std::optional<gfx::Color> value) override { m_projectBackgroundColor = value; }

    // Lays the card form and the wizard's screens out again for a view
    // resized from `old` to `size` (wizard/WizardResize.cpp).
    void layOutForSize(gfx::Size old, gfx::Size size);
    // The pictures at the top of the picker, the mockup and the final
    // screen: no taller than a screen this size.
    void fitTopPictures(gfx::Size);

    // The wizard's steps, each a class of its own that holds the wizard.
    CardForm& formStep() const { return *m_formStep; }
    TemplatePicker& pickerStep() const { return *m_pickerStep; }
    MockupScreen& mockupStep() const { return *m_mockupStep; }
    NewCardFromTemplate& templateStep() const { return *m_templateStep; }
    FinalScreen& finalStep() const { return *m_finalStep; }
    CardExportActions& exportActions() const { return *m_exportActions; }

    // The steps' operations that the home screen, the editor and the steps'
    // delayed work start on the wizard.
    void setupCardInfoForm() { m_formStep->setupCardInfoForm(); }
    void submitLogoText() { m_formStep->submitLogoText(); }
    bool textFieldShouldReturn(ui::TextField& field) override { return m_formStep->textFieldShouldReturn(field); }
    std::vector<std::shared_ptr<kit::FloatingLabelTextField>> cardInfoFields() const { return m_formStep->cardInfoFields(); }
    std::vector<std::shared_ptr<ui::ImageView>> cardInfoFieldBackgrounds() const { return m_formStep->cardInfoFieldBackgrounds(); }
    std::string vCardFromCardInfoFields() const { return m_formStep->vCardFromCardInfoFields(); }
    void qrButtonAction2() { m_formStep->qrButtonAction2(); }
    gfx::Size pickerItemSize() const { return m_pickerStep->pickerItemSize(); }
    double pickerLineSpacing() const { return m_pickerStep->pickerLineSpacing(); }
    void pickerDidScroll(ui::ScrollView& scroll) { m_pickerStep->pickerDidScroll(scroll); }
    void logoPickerDidEndDecelerating(ui::ScrollView& scroll) { m_pickerStep->logoPickerDidEndDecelerating(scroll); }
    void pickerWillBeginDragging(ui::ScrollView& scroll) { m_pickerStep->pickerWillBeginDragging(scroll); }
    void pickerWillEndDragging(ui::ScrollView& scroll, gfx::Point& target) { m_pickerStep->pickerWillEndDragging(scroll, target); }
    void closeLogoPicker() { m_pickerStep->closeLogoPicker(); }
    std::optional<double> roundedToThousandths(double value) { return m_pickerStep->roundedToThousandths(value); }
    void switchExportSize() { m_pickerStep->switchExportSize(); }
    void openEditorForNewProject() { m_mockupStep->openEditorForNewProject(); }
    void callFrontEditScreen() { m_mockupStep->callFrontEditScreen(); }
    void callBackEditScreen() { m_mockupStep->callBackEditScreen(); }
    void setupMockupScreen() { m_mockupStep->setupMockupScreen(); }
    void closeEditView() override { m_mockupStep->closeEditView(); }
    void updateMockupImage() override { m_mockupStep->updateMockupImage(); }
    void openEditorWithTemplate(bool isFirstSide) { m_templateStep->openEditorWithTemplate(isFirstSide); }
    void continueProjectCreating() override { m_templateStep->continueProjectCreating(); }
    void finishProjectCreating() override { m_templateStep->finishProjectCreating(); }
    void cardSideSaved() override { m_finalStep->cardSideSaved(); }
    void closeProjectCreating() { m_templateStep->closeProjectCreating(); }
    void showNewCardMockup() { m_templateStep->showNewCardMockup(); }
    void setupDownloadIcons() { m_mockupStep->setupDownloadIcons(); }
    void callFinalScreen() { m_finalStep->callFinalScreen(); }
    void closeMockupScreen() { m_finalStep->closeMockupScreen(); }
    CardSize exportCardSize() const { return m_exportActions->exportCardSize(); }
    std::string exportProjectFolder() const { return m_exportActions->exportProjectFolder(); }
    void shuffleTemplates() { m_pickerStep->shuffleTemplates(); }
    void showTemplatePicker() { m_pickerStep->showTemplatePicker(); }
    void setupTemplatePicker() { m_pickerStep->setupTemplatePicker(); }
    void playPickerPreviewAnimation() { m_pickerStep->playPickerPreviewAnimation(); }
    void addPickerSideLabels() { m_pickerStep->addPickerSideLabels(); }
    void presentMockupForProject(const std::string& projectID) { m_mockupStep->presentMockupForProject(projectID); }
    void callBackAddLogo() { m_mockupStep->callBackAddLogo(); }
    void mockupFrontAddQRBTNAction() { m_mockupStep->mockupFrontAddQRBTNAction(); }
    void mockupBackAddQRBTNAction() { m_mockupStep->mockupBackAddQRBTNAction(); }
    void continueWithMockupShowing() { m_templateStep->continueWithMockupShowing(); }
    void showCreatingAnimation() { m_templateStep->showCreatingAnimation(); }
    void placeFinalCards(gfx::Size size) { m_finalStep->placeFinalCards(size); }
    void closeFinalScreen() { m_finalStep->closeFinalScreen(); }
    void triggerSave() { m_finalStep->triggerSave(); }
    void saveLogoForLater() { m_finalStep->saveLogoForLater(); }
    void download3Action() { m_exportActions->download3Action(); }
    void download4Action() { m_exportActions->download4Action(); }
    void download5Action() { m_exportActions->download5Action(); }
    void downloadAllAction() { m_exportActions->downloadAllAction(); }
    void sendAllAction() { m_exportActions->sendAllAction(); }

    // The success animation over the wizard's screens.
    void showSuccessHUD();
    // The new card's project folder goes (a plain name inside the drawings folder only).
    void deleteProjectFolder();

    // What the wizard asks of the home screen (NewCardWizardHost); without
    // a host, nothing happens and nothing is found.
    std::shared_ptr<ui::View> wizardContainerView() const;
    std::shared_ptr<ui::ViewController> wizardPresenter() const;
    std::weak_ptr<sys::MailComposeViewControllerDelegate> cardMailDelegate() const;
    std::optional<std::string> shownProjectPath() const;
    void setGalleryTouchesEnabled(bool);
    std::string drawingsDirectoryURL() const;
    void populateDrawings();
    void scheduleUnfinishedProjectRemoval();
    void playTopAnimation();
    void stopTopAnimation();
    void showLoadingAnimation();
    void hideLoadingAnimation();
    void layoutMockupButtons();

private:
    explicit NewCardWizard(std::weak_ptr<NewCardWizardHost> host);

    std::weak_ptr<NewCardWizardHost> m_host;
    double m_projectWidthValue { 0 };
    double m_projectHeightValue { 0 };
    bool m_isProjectCustomSized { false };
    bool m_isProjectWhiteBackground { false };
    std::optional<gfx::Color> m_projectBackgroundColor { gfx::Color {} };
    std::unique_ptr<CardForm> m_formStep;
    std::unique_ptr<TemplatePicker> m_pickerStep;
    std::unique_ptr<MockupScreen> m_mockupStep;
    std::unique_ptr<NewCardFromTemplate> m_templateStep;
    std::unique_ptr<FinalScreen> m_finalStep;
    std::unique_ptr<CardExportActions> m_exportActions;
};

// A confirmation animation (success, delete) played once in the middle of `over` at `centre`.
void showConfirmationAnimation(ui::View& over, const char* animationName, gfx::Point centre);

} // namespace ornivel
