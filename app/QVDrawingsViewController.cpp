// The home screen's construction, destruction and its own gallery hand-offs.
#include "app/QVDrawingsViewController.h"

#include "components/LAAnimatedLabel.h"
#include "editor/QVDrawingViewController.h"
#include "platform/base/DispatchQueue.h"
#include "platform/ui/Screen.h"
#include "templates/FrontCardItems.h"

namespace ornivel {
namespace {

// The home screen's own hand-offs: its loading overlay, the delete prompt and
// the wizard's openings. Owned by the home screen it calls.
class OwnHandOffs final : public GalleryHandOffs {
public:
    // A plain reference is enough, because the screen holds this object through m_handOffs. A
    // shared pointer back to the screen would close a cycle, and neither would ever be freed.
    explicit OwnHandOffs(QVDrawingsViewController& home)
        : m_home(home)
    {
    }
    void showLoading() override { m_home.showLoadingAnimation(); }
    void hideLoading() override { m_home.hideLoadingAnimation(); }
    void promptDelete() override { m_home.intro().showDeleteButton(); }
    void openEditor() override { m_home.wizard().openEditorForNewProject(); }
    void openLayout(ui::IndexPath item) override { m_home.carousel().openTemplateAtPickerItem(item); }

private:
    QVDrawingsViewController& m_home;
};

}

// Makes the screen's own hand-offs on first use, so after setHandOffs(nullptr) the next call
// builds them afresh. The reference lasts only as long as its object is held: don't keep it across
// a setHandOffs call.
GalleryHandOffs& QVDrawingsViewController::handOffs()
{
    if (!m_handOffs)
        m_handOffs = std::make_shared<OwnHandOffs>(*this);
    return *m_handOffs;
}

void QVDrawingsViewController::setHandOffs(std::shared_ptr<GalleryHandOffs> handOffs)
{
    m_handOffs = std::move(handOffs);
}

std::shared_ptr<QVDrawingsViewController> QVDrawingsViewController::create()
{
    // The constructor is protected, which std::make_shared can't reach; this local subclass has a
    // public one.
    struct Made : QVDrawingsViewController { };
    auto home = std::make_shared<Made>();
    // The wizard needs a shared pointer to its host, and none exists while the constructor runs.
    // Until this line m_wizard is null, so nothing the constructor builds may call wizard().
    home->m_wizard = NewCardWizard::create(std::static_pointer_cast<NewCardWizardHost>(home));
    return home;
}

// Builds the child objects in declaration order; nothing joins a view
// hierarchy and no file or setting is touched.
QVDrawingsViewController::QVDrawingsViewController()
    : bottomText(LAAnimatedLabel::create({ 0, 0, ui::Screen::main().bounds().width(), 40 }))
    , bottomText2(LAAnimatedLabel::create({ 0, 0, ui::Screen::main().bounds().width(), 40 }))
    , qrButton(ui::Button::create(ui::ButtonType::System))
    , qrButtonHome(ui::Button::create(ui::ButtonType::System))
    , cellAnimationView(kit::AnimationView::create())
    , loadingAnimationView(kit::AnimationView::create())
    , topAnimation(kit::AnimationView::create())
    , m_setUp(std::make_unique<HomeScreenSetUp>(*this))
    , m_intro(std::make_unique<HomeIntro>(*this))
    , m_formSurroundings(std::make_unique<CardFormSurroundings>(*this))
    , m_webPage(std::make_unique<EmbeddedWebPage>(*this))
    , m_listing(std::make_unique<ProjectListing>(*this))
    , m_recovery(std::make_unique<ProjectRecovery>(*this))
    , m_carousel(std::make_unique<CarouselOpening>(*this))
    , m_projects(std::make_unique<ProjectManagement>(*this))
    , m_rating(std::make_unique<RatingAndFeedback>(*this))
{
}

QVDrawingsViewController::~QVDrawingsViewController() = default;

void QVDrawingsViewController::releaseCachedEditor()
{
    // Taken by reference so that the reset below empties the wizard's own pointer; resetting a
    // copy would leave the editor held there.
    auto& editScreen = wizard().editScreen;
    if (!editScreen)
        return;
    editScreen->removeAutosaveBackup();
    editScreen->cleanEditView();
    editScreen.reset();
}

std::optional<std::string> QVDrawingsViewController::shownProjectPath() const
{
    // The sign is tested before the cast, as a negative page would turn into a huge index. With
    // three drawings, pages 0 to 2 give a path, while -1, 3 and any page of an empty gallery give
    // nullopt.
    if (currentPage < 0 || static_cast<size_t>(currentPage) >= drawings.size())
        return std::nullopt;
    return drawings[static_cast<size_t>(currentPage)].imagePath;
}

// Before the carousel exists the call does nothing, and the wish isn't remembered for later.
void QVDrawingsViewController::setGalleryTouchesEnabled(bool enabled)
{
    if (carouselView)
        carouselView->setUserInteractionEnabled(enabled);
}

std::optional<gfx::Size> QVDrawingsViewController::sizeForItem(ui::CollectionView& collection, ui::IndexPath)
{
    // The carousel's cards keep the size the gallery's own layout gives them.
    if (carouselView && &collection == carouselView.get())
        return std::nullopt;
    // Any collection view but the carousel gets the picker's size, whatever the item's index.
    return wizard().pickerItemSize();
}

std::optional<double> QVDrawingsViewController::minimumLineSpacing(ui::CollectionView& collection, int)
{
    // The grid is known only weakly. Once it is gone, or when another collection such as the
    // carousel asks, the spacing is 0.
    auto grid = wizard().templatePicker.logoCollectionPicker.lock();
    if (!grid || &collection != grid.get())
        return 0.0;
    return wizard().pickerLineSpacing();
}

void QVDrawingsViewController::scrollViewDidScroll(ui::ScrollView& scrollView)
{
    // This one delegate hears several scroll views; whatever isn't the carousel is passed to the
    // wizard.
    if (!carouselView || &scrollView != carouselView.get()) {
        wizard().pickerDidScroll(scrollView);
        return;
    }
    // Hiding the prompt waits for a later turn of the main queue, and the weak pointer lets the
    // screen go meanwhile. The prompt's flag and the button's alpha are read when the block runs,
    // so a change made since the scroll counts.
    std::weak_ptr<QVDrawingsViewController> weak = self();
    base::DispatchQueue::main().async([weak] {
        auto self = weak.lock();
        if (self && self->deleteTriggered && self->deleteNOButton && self->deleteNOButton->alpha() != 0)
            self->intro().hideDeleteButton();
    });
}

void QVDrawingsViewController::showLoadingAnimation()
{
    if (!loadingAnimationView)
        return;
    // Added on each showing, because hideLoadingAnimation takes the view out again. That also
    // leaves its alpha at 0, from which the next showing fades in.
    view()->addSubview(loadingAnimationView);
    loadingAnimationView->play();
    ui::View::animate(0.1, [&] { loadingAnimationView->setAlpha(1); });
}

void QVDrawingsViewController::hideLoadingAnimation()
{
    if (!loadingAnimationView)
        return;
    // The completion runs after the fade and holds the animation view itself, so it can finish
    // even if the screen has gone by then.
    auto animation = loadingAnimationView;
    ui::View::animate(0.2, [&] { animation->setAlpha(0); },
        [animation](bool) {
            // Out of the window it would go on drawing frames nobody sees.
            animation->stop();
            animation->setTransform({});
            animation->removeFromSuperview();
        });
}

void QVDrawingsViewController::showDeleteHUD()
{
    // Without a carousel the animation is centred in the screen's own view.
    showConfirmationAnimation(*view(), "DeleteAnimationHud", carouselView ? carouselView->center() : view()->bounds().center());
}

} // namespace ornivel
