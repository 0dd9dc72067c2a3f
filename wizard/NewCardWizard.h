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
#include "wizard/ContactForm.h"
#include "wizard/NewCardWizardHost.h"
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
// and the card form's text field delegate. Its steps are defined one file
// each in wizard/.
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

    // Card form (wizard/CardForm.cpp).
    void setupCardInfoForm();
    // Puts the fields, their plates and the submit button where the view's
    // present size places them (cardFormPlacement).
    void placeCardForm();
    // The lighter stripe behind the form, fitted round the form's plates.
    void fitBackgroundStripeToForm();
    void textFieldTextChanged(ui::TextField&);
    void loadCardInfoFields();
    void submitLogoText();
    void startCardCreation();
    void keyboardWillShowWithNotification(const base::Notification&);
    void keyboardWillHideWithNotification(const base::Notification&);
    bool textFieldShouldReturn(ui::TextField&) override;
    // The nine fields in their visual order (name first) and their texts.
    std::vector<std::shared_ptr<kit::FloatingLabelTextField>> cardInfoFields() const;
    std::vector<std::shared_ptr<ui::ImageView>> cardInfoFieldBackgrounds() const;
    ContactTexts cardInfoTexts() const;
    void setCardInfoTexts(const ContactTexts&);
    // The vCard text of the form's current texts: the one source of a new
    // card's texts and of its QR code.
    std::string vCardFromCardInfoFields() const;
    // Digital card (wizard/DigitalCard.cpp).
    void qrButtonAction2();
    std::string buildVCardFromDefaults();
    // Template picker (wizard/TemplatePicker.cpp).
    void showTemplatePicker();
    void playPickerPreviewAnimation();
    void addPickerSideLabels();
    // On phones the captions sit 35 points above the first column's front and
    // back; a size switch changes the cards' height, so they follow it.
    void placePhoneCaptionsOverTheirCards();
    // On pads each caption spans its column of cards; a resized window
    // changes the columns, so they follow them.
    void placePadCaptionsOverTheirColumns();
    void setupTemplatePicker();
    void closeLogoPicker();
    void shuffleTemplates();
    // The picker's grid: its item size, row spacing, scrolling header and end of scrolling.
    gfx::Size pickerItemSize() const;
    double pickerLineSpacing() const;
    void pickerDidScroll(ui::ScrollView&);
    void logoPickerDidEndDecelerating(ui::ScrollView&);
    // Card size switch (wizard/CardSizeSwitch.cpp).
    std::optional<double> roundedToThousandths(double);
    void switchExportSize();
    // Editor hand-off and mockup (wizard/EditorHandOff.cpp, wizard/MockupScreen.cpp).
    void showSuccessHUD();
    void openEditorForNewProject();
    void presentMockupForProject(const std::string& projectID);
    void callFrontEditScreen();
    void callBackEditScreen();
    void callBackAddLogo();
    void setupMockupScreen();
    void closeEditView() override;
    void updateMockupImage() override;
    void mockupFrontAddQRBTNAction();
    void mockupBackAddQRBTNAction();
    void addQRCodeToMockup(bool isFront);
    // New card from a template (wizard/NewCardFromTemplate.cpp).
    void openEditorWithTemplate(bool isFirstSide);
    void continueProjectCreating() override;
    void finishProjectCreating() override;
    // A side the person saved from the mockup makes the card theirs: it is
    // no longer one in the making that leaving the wizard removes.
    void cardSideSaved() override;
    void closeProjectCreating();
    void continueWithMockupShowing();
    void showNewCardMockup();
    void showCreatingAnimation();
    // The new card's project folder goes (a plain name inside the drawings folder only).
    void deleteProjectFolder();
    // Final screen (wizard/FinalScreen.cpp).
    void setupDownloadIcons();
    // The export panel, its buttons and the cards for a view of this size.
    void placeFinalScreen(gfx::Size);
    // Both cards side by side above the buttons, and the captions with them.
    void placeFinalCards(gfx::Size);
    void callFinalScreen();
    void closeFinalScreen();
    void closeMockupScreen();
    void triggerSave();
    void saveLogoForLater();
    // Exports and deliveries (wizard/CardExportActions.cpp).
    void download3Action();
    void download4Action();
    void download5Action();
    void downloadAllAction();
    void sendAllAction();
    // The share sheet of both exported sides, each handed as its own file.
    void shareImages(const CardExportImages&, double anchorY);
    // Opens Instagram on the newest picture of the photo library, or tells
    // the user it is missing (wizard/InstagramHandOff.cpp).
    void shareToInstagram();
    // What a one-picture album save reports back: with instagramExport set,
    // the picture goes on to Instagram; else a failure is shown, and success
    // once the last of newCard.exportAllCounter saves is in. No save names it yet.
    void imageDidFinishSavingWithError(const gfx::Image& image, const std::optional<base::Error>& error,
        void* contextInfo);
    // The project folder the exports read and write, and their card size.
    std::string exportProjectFolder() const;
    CardSize exportCardSize() const;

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
};

// A confirmation animation (success, delete) played once in the middle of `over` at `centre`.
void showConfirmationAnimation(ui::View& over, const char* animationName, gfx::Point centre);

} // namespace ornivel
