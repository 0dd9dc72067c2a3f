#pragma once

#include "app/CardFormSurroundings.h"
#include "app/CarouselOpening.h"
#include "app/Drawings.h"
#include "app/EmbeddedWebPage.h"
#include "app/GalleryHandOffs.h"
#include "app/HomeIntro.h"
#include "app/HomeScreenSetUp.h"
#include "app/ProjectListing.h"
#include "app/ProjectManagement.h"
#include "app/ProjectRecovery.h"
#include "app/RatingAndFeedback.h"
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
    std::string drawingsDirectoryURL() const override { return m_listing->drawingsDirectoryURL(); }
    std::optional<std::string> shownProjectPath() const override;
    void populateDrawings() override { m_listing->populateDrawings(); }
    void scheduleUnfinishedProjectRemoval() override { m_recovery->scheduleUnfinishedProjectRemoval(); }
    void setGalleryTouchesEnabled(bool) override;
    void playTopAnimation() override { m_intro->playTopAnimation(); }
    void stopTopAnimation() override { m_intro->stopTopAnimation(); }
    void showLoadingAnimation() override;
    void hideLoadingAnimation() override;
    void layoutMockupButtons() override { m_carousel->layoutMockupButtons(); }

    // ---- Gallery (app/) ----

    // The screen's parts, each a class of its own that holds the screen.
    HomeScreenSetUp& setUp() const { return *m_setUp; }
    HomeIntro& intro() const { return *m_intro; }
    CardFormSurroundings& formSurroundings() const { return *m_formSurroundings; }
    EmbeddedWebPage& webPage() const { return *m_webPage; }
    ProjectListing& listing() const { return *m_listing; }
    ProjectRecovery& recovery() const { return *m_recovery; }
    CarouselOpening& carousel() const { return *m_carousel; }
    ProjectManagement& projects() const { return *m_projects; }
    RatingAndFeedback& rating() const { return *m_rating; }

    // View life cycle (app/HomeScene.cpp builds the views).
    void loadView() override;
    void viewDidLoad() override
    {
        ui::ViewController::viewDidLoad();
        m_setUp->viewDidLoad();
    }
    void viewDidAppear(bool animated) override
    {
        ui::ViewController::viewDidAppear(animated);
        m_listing->viewDidAppear();
    }
    void viewDidLayoutSubviews() override
    {
        ui::ViewController::viewDidLayoutSubviews();
        m_intro->viewDidLayoutSubviews();
    }
    void traitCollectionDidChange() override { m_setUp->traitCollectionDidChange(); }
    void touchesBegan(const ui::TouchSet& touches, const ui::Event& event) override
    {
        m_formSurroundings->touchesBegan();
        ui::ViewController::touchesBegan(touches, event);
    }

    // The web page's navigation.
    void decidePolicy(kit::WebPageView& page, const kit::NavigationAction& action,
        const std::function<void(kit::NavigationPolicy)>& decisionHandler) override
    {
        m_webPage->decidePolicy(page, action, decisionHandler);
    }
    void didFailProvisionalNavigation(kit::WebPageView& page, const base::Error& error) override
    {
        m_webPage->didFailProvisionalNavigation(page, error);
    }
    // The scene's button that shows the web page (qrButtonAction); qrButtonHome
    // names it until the card form replaces it with the "Digital Card" button.
    const std::shared_ptr<ui::Button>& webPageButton() const { return m_webPageButton; }

    // The carousel's and the picker's data source, delegate and flow layout
    // questions; the picker's go to the wizard.
    int numberOfSections(ui::CollectionView& view) override { return m_listing->numberOfSections(view); }
    int numberOfItems(ui::CollectionView& view, int section) override { return m_listing->numberOfItems(view, section); }
    std::shared_ptr<ui::CollectionViewCell> cellForItem(ui::CollectionView& view, ui::IndexPath at) override
    {
        return m_listing->cellForItem(view, at);
    }
    void didSelectItem(ui::CollectionView& view, ui::IndexPath at) override { m_carousel->didSelectItem(view, at); }
    std::shared_ptr<ui::View> viewForZooming(ui::ScrollView& scroll) override { return m_carousel->viewForZooming(scroll); }
    void scrollViewDidZoom(ui::ScrollView& scroll) override { m_carousel->scrollViewDidZoom(scroll); }
    void scrollViewDidEndDecelerating(ui::ScrollView& scroll) override { m_carousel->scrollViewDidEndDecelerating(scroll); }
    void scrollViewDidEndDragging(ui::ScrollView& scroll, bool willDecelerate) override
    {
        m_carousel->scrollViewDidEndDragging(scroll, willDecelerate);
    }
    void scrollViewDidEndScrollingAnimation(ui::ScrollView& scroll) override { m_carousel->scrollViewDidEndScrollingAnimation(scroll); }
    void scrollViewWillBeginDragging(ui::ScrollView& scroll) override
    {
        m_carousel->scrollViewWillBeginDragging(scroll);
        wizard().pickerWillBeginDragging(scroll);
    }
    void scrollViewWillEndDragging(ui::ScrollView& scroll, gfx::Point, gfx::Point& target) override
    {
        m_carousel->scrollViewWillEndDragging(scroll, target);
        wizard().pickerWillEndDragging(scroll, target);
    }
    std::optional<gfx::Size> sizeForItem(ui::CollectionView&, ui::IndexPath) override;
    std::optional<double> minimumLineSpacing(ui::CollectionView&, int section) override;
    void scrollViewDidScroll(ui::ScrollView&) override;

    // The feedback mail's result.
    void mailComposeControllerDidFinish(sys::MailComposeViewController& composer, sys::MailComposeResult result,
        std::optional<base::Error> error) override
    {
        m_rating->mailComposeControllerDidFinish(composer, result, std::move(error));
    }

    // What start-up left out of the gallery (a project whose layer list can't
    // be read, an entry that is no project, settings that could not be read):
    // each is logged by name when found and shown to the user once.
    std::vector<std::string> skippedItems;
    std::shared_ptr<kit::StyledAlertView> skippedItemsNotice;

    // Selection and opening. The gallery's hand-offs are the home screen's
    // own until setHandOffs replaces them.
    GalleryHandOffs& handOffs();
    void setHandOffs(std::shared_ptr<GalleryHandOffs>);
    // Drops the editor held in editScreen: its autosave copy and views go first.
    void releaseCachedEditor();
    void showDeleteHUD();
    // The parts' actions its buttons start.
    void hideDeleteButton() { m_intro->hideDeleteButton(); }
    void cancelDeletePrompt() { m_intro->cancelDeletePrompt(); }
    void deleteEmoji() { m_projects->deleteEmoji(); }
    void showSettings() { m_setUp->showSettings(); }
    void loadMoreProjects() { m_listing->loadMoreProjects(); }
    void callFrontAddLogo() { m_carousel->callFrontAddLogo(); }
    // The quick actions' new projects.
    void openNewProjectBox() { m_projects->openNewProjectBox(); }
    void openNewProjectFlyerPortrait() { m_projects->openNewProjectFlyerPortrait(); }
    void openNewProjectFlyerLandscape() { m_projects->openNewProjectFlyerLandscape(); }

protected:
    QVDrawingsViewController();

private:
    std::shared_ptr<ui::Button> m_webPageButton;
    std::shared_ptr<GalleryHandOffs> m_handOffs;
    std::shared_ptr<NewCardWizard> m_wizard;
    std::unique_ptr<HomeScreenSetUp> m_setUp;
    std::unique_ptr<HomeIntro> m_intro;
    std::unique_ptr<CardFormSurroundings> m_formSurroundings;
    std::unique_ptr<EmbeddedWebPage> m_webPage;
    std::unique_ptr<ProjectListing> m_listing;
    std::unique_ptr<ProjectRecovery> m_recovery;
    std::unique_ptr<CarouselOpening> m_carousel;
    std::unique_ptr<ProjectManagement> m_projects;
    std::unique_ptr<RatingAndFeedback> m_rating;
};

} // namespace ornivel
