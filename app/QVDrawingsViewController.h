#pragma once

#include "app/Drawings.h"
#include "app/GalleryHandOffs.h"
#include "templates/TemplatePreview.h"
#include "templates/CardSize.h"
#include "wizard/NewCardWizard.h"
#include "wizard/NewCardWizardHost.h"
#include "platform/base/Date.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Geometry.h"
#include "platform/kit/AnimationView.h"
#include "platform/kit/FloatingLabelTextField.h"
#include "platform/kit/WebEngineView.h"
#include "platform/kit/WebPageView.h"
#include "platform/sys/MailComposeViewController.h"
#include "platform/sys/PrintInteractionController.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit { class StyledAlertView; }
namespace base { struct Notification; class DispatchQueue; }
namespace ui { class LongPressGestureRecognizer; class TapGestureRecognizer; }

namespace ornivel {

class LAAnimatedLabel;
class QVDrawingViewController;
struct FrontCardItems;
struct CardExportImages;

// The home screen: the gallery of the user's card projects, with the card
// form around it. It presents the new-card wizard (wizard/NewCardWizard.h)
// in its own view and answers the wizard's NewCardWizardHost questions; the
// gallery's methods are defined in app/, and templates/ draws the picker's
// previews the gallery's data source hands out.
class QVDrawingsViewController : public ui::ViewController,
                                 public ui::CollectionViewDataSource,
                                 public ui::CollectionViewDelegate, // also the flow layout's per-item questions
                                 public ui::TextFieldDelegate,
                                 public ui::GestureRecognizerDelegate,
                                 public sys::PrintInteractionControllerDelegate,
                                 public sys::MailComposeViewControllerDelegate,
                                 public kit::WebNavigationDelegate,
                                 public NewCardWizardHost {
public:
    // The programmatic initialiser; the "Main" storyboard's home scene uses it too.
    static std::shared_ptr<QVDrawingsViewController> create();
    ~QVDrawingsViewController() override;

    template<typename T = QVDrawingsViewController>
    std::shared_ptr<T> self() { return sharedAs<T>(); }

    // ---- The gallery: carousel, web page, decorations and animations ----
    std::shared_ptr<kit::WebPageView> webView;
    const std::shared_ptr<LAAnimatedLabel> bottomText;
    const std::shared_ptr<LAAnimatedLabel> bottomText2;
    std::shared_ptr<ui::Button> webbackButton;
    std::shared_ptr<ui::ImageView> topHomeTemplate;
    std::shared_ptr<ui::ImageView> homeTemplate;
    bool triggerAnimation { false };
    std::shared_ptr<ui::Button> qrButton;
    std::shared_ptr<ui::Button> qrButtonHome;
    const std::shared_ptr<kit::AnimationView> cellAnimationView;
    std::shared_ptr<ui::ImageView> settingsIcon;
    std::shared_ptr<ui::Button> settingsButton;
    std::shared_ptr<kit::AnimationView> loadingAnimationView;
    std::shared_ptr<kit::AnimationView> topAnimation;
    std::shared_ptr<ui::CollectionView> carouselView;
    std::vector<Drawings> drawings;
    int64_t currentPage { 0 };
    // The delete prompt over the carousel.
    std::shared_ptr<ui::ImageView> aiDeleteBubbleImageView;
    std::shared_ptr<ui::Button> deleteNOButton;
    std::shared_ptr<ui::Button> deleteYESButton;
    bool deleteTriggered { false };
    // The custom project size box.
    std::shared_ptr<ui::ImageView> customPreviewImageView;
    std::shared_ptr<ui::TextField> heightField;
    std::shared_ptr<ui::TextField> widthField;
    double customPreviewSize { 0 };
    int64_t defaultProjectSizeWidth { 0 };
    int64_t defaultProjectSizeHeight { 0 };
    std::string maxProjectSizeTxt;
    int64_t maxProjectSize { 0 };

    // ---- The wizard it presents ----
    NewCardWizard& wizard() const { return *m_wizard; }
    const std::shared_ptr<NewCardWizard>& sharedWizard() const { return m_wizard; }

    // ---- What the wizard asks of the home screen ----
    std::shared_ptr<ui::View> wizardContainerView() override { return view(); }
    std::shared_ptr<ui::ViewController> wizardPresenter() override { return self(); }
    std::weak_ptr<sys::MailComposeViewControllerDelegate> cardMailDelegate() override { return self(); }
    std::string drawingsDirectoryURL() const override;
    std::optional<std::string> shownProjectPath() const override;
    void populateDrawings() override;
    void scheduleUnfinishedProjectRemoval() override;
    void setGalleryTouchesEnabled(bool) override;
    void playTopAnimation() override;
    void stopTopAnimation() override;
    void showLoadingAnimation() override;
    void hideLoadingAnimation() override;
    void layoutMockupButtons() override;

    // ---- Gallery (app/) ----

    // View life cycle.
    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    // A new size of the view lays the gallery, the form and the wizard out again (app/HomeResize.cpp).
    void viewDidLayoutSubviews() override;
    void layOutForSize(gfx::Size old, gfx::Size size);
    // The intro's pictures back on the bottom edge, the delete prompt moved with the carousel.
    void placeBottomDecorations(gfx::Size size, double carouselDrop, double shift);
    void traitCollectionDidChange() override;

    // Web page navigation.
    void decidePolicy(kit::WebPageView&, const kit::NavigationAction&,
        const std::function<void(kit::NavigationPolicy)>& decisionHandler) override;
    void didFailProvisionalNavigation(kit::WebPageView&, const base::Error&) override;
    void setupWebPage();
    // The browser engine's view of the page inside webView; null when the
    // engine is off or could not start (webView then shows the address).
    const std::shared_ptr<kit::WebEngineView>& webPageEngineView() const { return m_webEngineView; }

    // Set-up.
    void handleLongPressWithGestureRecognizer(ui::LongPressGestureRecognizer&);
    void applyNavigationBarColors();
    // The per-device adjustments of the picker, its buttons and top pictures.
    void applyDeviceLayout();
    // Wires the home screen's own buttons (settings, card form, picker, mockup);
    // the web page's button is wired with the scene.
    void connectHomeControls();
    // The scene's button that shows the web page (qrButtonAction); qrButtonHome
    // names it until the card form replaces it with the "Digital Card" button.
    const std::shared_ptr<ui::Button>& webPageButton() const { return m_webPageButton; }

    // Listing and recovery.
    void setupCarouselLayout();
    // Puts back sides a save cut short, as a folder job the listing waits for.
    void cleanupOrphanedDrawings();
    // Waits for the folder jobs queued so far, then notes what they left out.
    void waitForFolderJobs();
    // What start-up left out of the gallery (a project whose layer list can't
    // be read, an entry that is no project, settings that could not be read):
    // each is logged by name when found and shown to the user once.
    std::vector<std::string> skippedItems;
    std::shared_ptr<kit::StyledAlertView> skippedItemsNotice;
    void noteSkippedItem(const std::string& item);
    void reportSkippedItems();
    void scheduleAutosaveRestore();
    void restoreAutosaveBackup();
    void removeUnfinishedProject();
    void performInBackground(std::function<void()> work);
    std::optional<base::Date> fileAttributeDate(const std::string& atPath) const;
    int numberOfSections(ui::CollectionView&) override;
    int numberOfItems(ui::CollectionView&, int section) override;
    std::shared_ptr<ui::CollectionViewCell> cellForItem(ui::CollectionView&, ui::IndexPath) override;
    void loadMoreProjects();
    void removeAllSubviews(const std::shared_ptr<ui::View>&);
    // The colour a carousel card shows behind its picture, read from the front side's files.
    gfx::Color cardBackgroundColor(const std::string& projectPath);

    // Selection and opening. The gallery's hand-offs are the home screen's
    // own until setHandOffs replaces them.
    GalleryHandOffs& handOffs();
    void setHandOffs(std::shared_ptr<GalleryHandOffs>);
    void didSelectItem(ui::CollectionView&, ui::IndexPath) override;
    void openProjectAtCarouselItem();
    void openTemplateAtPickerItem(ui::IndexPath);
    std::shared_ptr<ui::View> viewForZooming(ui::ScrollView&) override;
    void scrollViewDoubleTappedWithRecognizer(ui::TapGestureRecognizer&);
    void scrollViewDidZoom(ui::ScrollView&) override;
    void callFrontAddLogo();
    // Ends an opening that could not show the editor: input back on, the
    // loading animation gone, and the user told why.
    void abandonOpening(const std::string& reason);
    // Drops the editor held in editScreen: its autosave copy and views go first.
    void releaseCachedEditor();
    // The carousel's middle card follows every settled scroll; other scroll
    // views are handed to the wizard's picker handling.
    void scrollViewDidEndDecelerating(ui::ScrollView&) override;
    void scrollViewDidEndDragging(ui::ScrollView&, bool willDecelerate) override;
    void scrollViewDidEndScrollingAnimation(ui::ScrollView&) override;
    // Makes the card nearest the carousel's middle the current page.
    void settleCarouselPage();

    // Project management.
    void deleteProjectAction();
    void deleteEmoji();
    void removeFileIfExists(const std::string& atPath);
    gfx::Image snapshotImage(const std::shared_ptr<ui::View>& of);
    void duplicateProject(const std::optional<std::string>& sourcePath);
    void copyPremadeProject(const std::string& name);
    void widthTextFieldDidChange();
    void heighTextFieldDidChange();
    void validateCustomSize(int64_t n);
    void openNewProjectBox();
    void openNewProjectFlyerPortrait();
    void openNewProjectFlyerLandscape();

    // Settings: pushes the settings screen over the gallery.
    void showSettings();

    // Rating and feedback.
    void optionsAction();
    void showRatingPrompt();
    void showRatingAnimation();
    void sendFeedbackMail();
    void mailComposeControllerDidFinish(sys::MailComposeViewController&, sys::MailComposeResult,
        std::optional<base::Error>) override;

    // Home intro and web page (app/HomeIntro.cpp).
    void setupAIText();
    void qrButtonAction();
    void backButtonTapped();
    void showDeleteButton();
    void hideDeleteButton();
    // The carousel's delete bubble, made with the card form.
    void setupDeleteBubble();
    // The two intro lines, centred above the form's name row wherever it stands.
    void placeIntroLines();
    // The pulsing picture under the form's buttons, on the bottom edge.
    void placeHomeTemplate();
    // The top animation over the top picture, ending above the intro title.
    void placeTopAnimation();
    // Around the card form (app/CardFormSurroundings.cpp): the header, the
    // carousel's place, the delete bubble, the intro text and the "Digital Card" button.
    void setupCardFormSurroundings();
    void touchesBegan(const ui::TouchSet&, const ui::Event&) override;
    // The carousel's and the picker's flow layout questions; the picker's go to the wizard.
    std::optional<gfx::Size> sizeForItem(ui::CollectionView&, ui::IndexPath) override;
    std::optional<double> minimumLineSpacing(ui::CollectionView&, int section) override;
    void scrollViewDidScroll(ui::ScrollView&) override;
    void showDeleteHUD();

    // ---- Template previews (drawn by templates/TemplatePreview) ----

    // Reads the premade layouts and appends them to pickerState.frontCardItems on the
    // main thread, so that no reader sees a half-built table (app/HomeScreenSetUp.cpp).
    void buildTemplateTable();
    // What the picker's previews show: the card form's texts and the card size
    // (app/ProjectListing.cpp).
    templates::PreviewTexts cardFormPreviewTexts() const;
    templates::PreviewSettings previewSettings() const;
    // Draws picker item `at` into the emptied cell; a back with a QR code sets
    // the wizard's lastVCardText to the code's vCard text.
    void renderTemplatePreview(ui::IndexPath at, ui::View& cell);

protected:
    QVDrawingsViewController();

private:
    // The serial queue of the jobs that change the drawings folder at start.
    std::shared_ptr<base::DispatchQueue> drawingsFolderQueue();

    std::shared_ptr<kit::WebEngineView> makeWebEngineView();

    std::shared_ptr<base::DispatchQueue> m_drawingsFolderQueue;
    // What the folder jobs left out, touched only on the folder queue.
    std::vector<std::string> m_folderJobSkips;
    std::shared_ptr<kit::WebEngineView> m_webEngineView;
    std::shared_ptr<ui::Button> m_webPageButton;
    std::shared_ptr<GalleryHandOffs> m_handOffs;
    // Set from a tap until its opening starts, so a second tap opens nothing.
    bool m_openingScheduled { false };
    size_t m_skippedItemsReported { 0 };

    std::shared_ptr<NewCardWizard> m_wizard;
    // The view's size the screen was last laid out for.
    std::optional<gfx::Size> m_laidOutSize;
    // The intro's pictures in the bottom corners, left then the mirrored right.
    std::shared_ptr<ui::ImageView> m_bottomLeftPicture;
    std::shared_ptr<ui::ImageView> m_bottomRightPicture;
};

} // namespace ornivel
