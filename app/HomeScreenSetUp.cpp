// The home screen's viewDidLoad: device layout, navigation bar colours, long press, its controls' wiring and the template table.
#include "app/HomeScreenSetUp.h"

#include "app/QVDrawingsViewController.h"

#include "components/DeviceClass.h"
#include "app/GalleryPicturesAhead.h"
#include "app/NavigationBarColors.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/Log.h"
#include "platform/base/RunLoop.h"
#include "platform/base/UserDefaults.h"
#include "platform/kit/StatusOverlay.h"
#include "platform/ui/Device.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "templates/BundleImage.h"
#include "templates/HexColor.h"
#include "templates/PremadeLayoutTable.h"

namespace ornivel {
namespace {

// Brings the loaded gallery screen to its working state: sizes and styles the views for the
// device, starts the clean-up and listing jobs, and ties gestures and buttons to their handlers.
// viewDidLoad drives it as a chain in which later steps read what earlier ones wrote, such as
// insets, the top picture and the Back button's place. Work that finishes later (the template
// table, the delayed listing, the callbacks) holds the screen or the wizard weakly and does
// nothing once it is gone. drawings and currentPage carry the choice of card from a long press to
// the delete prompt.
bool isPad()
{
    return ui::Device::current().userInterfaceIdiom() == ui::UserInterfaceIdiom::Pad;
}

// Builds the table of premade layouts on any thread and hands it to the
// screen on the main thread in one step. The screen is held weakly
// throughout: a screen closed meanwhile is neither kept nor filled.
void buildTemplateTableFor(std::weak_ptr<QVDrawingsViewController> weak)
{
    auto layouts = templates::premadeLayouts();
    base::log("numberOfPremadeProjects " + std::to_string(layouts.size()));
    // mutable lets the closure move the layouts out of its own copy, so it is good for one run: a
    // second would append moved-from entries.
    auto append = [weak = std::move(weak), layouts = std::move(layouts)]() mutable {
        if (auto screen = weak.lock())
            screen->wizard().pickerState.frontCardItems.insert(screen->wizard().pickerState.frontCardItems.end(),
                std::make_move_iterator(layouts.begin()), std::make_move_iterator(layouts.end()));
    };
    // On the main thread the entries are in place when this function returns; from another thread
    // they arrive on a later turn of the main queue, so a caller there can't count on them yet.
    if (base::RunLoop::isMainThread())
        append();
    else
        base::DispatchQueue::main().async(std::move(append));
}

}

// Meant to run once per screen: a second call would append the layouts again, add a second long
// press and double tap, and on tablets push the picker's top inset down by another 160.
void HomeScreenSetUp::viewDidLoad()
{
    auto root = view();
    bool smallPad = CurrentDeviceCheck::getIPadDeviceName() == IPadDeviceType::iPadSmallDevice;
    // On a small tablet projectShowing keeps the value it already had; elsewhere the picker starts
    // with 30, the same step loadMoreProjects adds.
    if (!smallPad)
        wizard().pickerState.projectShowing = 30;
    m_home.listing().setupCarouselLayout();
    currentPage = 0;
    base::log("currentPage 0");

    // The table is built off the main thread, with no hold on the screen.
    base::DispatchQueue::global(base::QoS::Default).async([weak = std::weak_ptr(self())] { buildTemplateTableFor(weak); });

    maxProjectSize = smallPad ? 5000 : 10000;
    maxProjectSizeTxt = smallPad ? "5000" : "10000";

    auto& overlay = kit::StatusOverlay::shared();
    overlay.setDefaultStyle(kit::StatusOverlayStyle::Light);
    overlay.setBackgroundColor(templates::colorFromHex("#f0f5f9", 1.0));
    overlay.setOffsetFromCenter({ 0, carouselView ? carouselView->center().y / 3 : 0 });

    // These are started before the listing below is queued; populateDrawings calls
    // waitForFolderJobs first, so that it doesn't read the folder while it is being changed.
    m_home.recovery().scheduleAutosaveRestore();
    m_home.scheduleUnfinishedProjectRemoval();
    m_home.recovery().cleanupOrphanedDrawings();
    // Runs after this method has returned, so the carousel and the wizard's screens are set up by
    // the time the cards are listed.
    base::RunLoop::main().perform(&m_home, "populateDrawings", 0.2, [weak = m_home.weak_from_this()] {
        if (auto self = std::static_pointer_cast<QVDrawingsViewController>(weak.lock()))
            self->populateDrawings();
    });

    auto screen = ui::Screen::main().bounds();
    base::UserDefaults::standard().setBool(false, "isStartedEditing");
    defaultProjectSizeWidth = 2048;
    defaultProjectSizeHeight = 2048;

    applyNavigationBarColors();

    // Custom-size preview on a checkerboard; not shown until a size is entered.
    double s = customPreviewSize;
    // On a 400 by 800 screen r is 0.5, so a customPreviewSize of 200 gives a view 100 wide and 200
    // high, in the screen's proportions.
    double r = screen.width() / screen.height();
    customPreviewImageView = ui::ImageView::create(r < 1 ? gfx::Rect { 0, 0, r * s, s } : gfx::Rect { 0, 0, s, r * s });
    if (auto checker = templates::bundleImage("transparent-checkerboard", "png"); !checker.isNull())
        customPreviewImageView->setBackgroundColor(gfx::Color::pattern(checker));
    customPreviewImageView->layer()->setBorderWidth(5);
    customPreviewImageView->layer()->setBorderColor(templates::colorFromHex("919191", 0.8));
    customPreviewImageView->setAlpha(0);

    if (!drawings.empty() && carouselView)
        carouselView->scrollToItem({ 0, 0 }, ui::CollectionViewScrollPosition::CenteredHorizontally, true);

    wizard().setupCardInfoForm();
    m_home.formSurroundings().setupCardFormSurroundings();
    applyDeviceLayout();

    // Must follow applyDeviceLayout, which on some phones moves the picker's Back button to the
    // mockup's line; copied earlier, the final screen's button would keep the old height.
    if (wizard().finalScreen.finalBackBTN && wizard().templatePicker.logoPickerBackBTN)
        wizard().finalScreen.finalBackBTN->setCenter(wizard().templatePicker.logoPickerBackBTN->center());
    if (qrButtonHome)
        qrButtonHome->setAlpha(0);
    // An x beyond the right edge: 600 on a view 400 wide, so that something up to 400 wide centred
    // there is out of sight.
    wizard().newCard.outsideViewXPoint = 1.5 * root->bounds().width();

    // On tablets half the top picture's height + 50 lands on the front card's
    // light picture; the title takes the Back button's row, as on phones.
    // Placed before the mockup is set up, which starts the cards below it.
    if (isPad() && wizard().mockup.mockupTitleLabel && wizard().mockup.mockupTopBG) {
        double y = wizard().mockup.mockupBackBTN ? wizard().mockup.mockupBackBTN->center().y : wizard().mockup.mockupTopBG->frame().height() / 2 + 50;
        wizard().mockup.mockupTitleLabel->setCenter({ wizard().mockup.mockupTopBG->center().x, y });
    }
    wizard().setupMockupScreen();
    wizard().setupDownloadIcons();

    if (carouselView) {
        auto longPress = ui::LongPressGestureRecognizer::create();
        // The closure holds the screen weakly: the recogniser is kept by the carousel, so a strong
        // reference could form a cycle that keeps a closed screen alive.
        longPress->addTarget(&m_home, [weak = m_home.weak_from_this()](ui::GestureRecognizer& recognizer) {
            if (auto self = std::static_pointer_cast<QVDrawingsViewController>(weak.lock()))
                self->setUp().handleLongPressWithGestureRecognizer(static_cast<ui::LongPressGestureRecognizer&>(recognizer));
        });
        longPress->setDelegate(std::static_pointer_cast<ui::GestureRecognizerDelegate>(self()));
        longPress->setMinimumPressDuration(0.5);
        // Touches are held back from the cards until the press is recognised or fails, so a press
        // that raises the delete prompt doesn't also select the card.
        longPress->setDelaysTouchesBegan(true);
        carouselView->addGestureRecognizer(longPress);
        carouselView->setClipsToBounds(false);
    }
    if (wizard().mockup.mockupScrollView) {
        auto doubleTap = ui::TapGestureRecognizer::create();
        doubleTap->addTarget(&m_home, [weak = m_home.weak_from_this()](ui::GestureRecognizer& recognizer) {
            if (auto self = std::static_pointer_cast<QVDrawingsViewController>(weak.lock()))
                self->carousel().scrollViewDoubleTappedWithRecognizer(static_cast<ui::TapGestureRecognizer&>(recognizer));
        });
        doubleTap->setNumberOfTapsRequired(2);
        doubleTap->setNumberOfTouchesRequired(1);
        wizard().mockup.mockupScrollView->addGestureRecognizer(doubleTap);
        wizard().mockup.mockupScrollView->setDelegate(std::static_pointer_cast<ui::ScrollViewDelegate>(self()));
    }

    if (wizard().templatePicker.loadMoreBTN) {
        if (auto image = wizard().templatePicker.loadMoreBTN->imageView())
            image->setContentMode(ui::ContentMode::ScaleAspectFill);
        wizard().templatePicker.loadMoreBTN->setBackgroundColor(gfx::Color::clear());
        wizard().templatePicker.loadMoreBTN->setClipsToBounds(false);
        wizard().templatePicker.loadMoreBTN->layer()->setShadowColor(gfx::Color::rgb(1, 0, 0));
        wizard().templatePicker.loadMoreBTN->layer()->setShadowOpacity(0.5);
        wizard().templatePicker.loadMoreBTN->layer()->setShadowRadius(2);
        wizard().templatePicker.loadMoreBTN->layer()->setShadowOffset({ 0, 3 });
    }

    auto picker = wizard().templatePicker.logoCollectionPicker.lock();
    double carouselHeight = carouselView ? carouselView->frame().height() : 0;
    if (picker) {
        auto inset = picker->contentInset();
        // Adds to the insets applyDeviceLayout set, so it must come after it: for
        // DeviceType::iPhone6 {160, 0, 85, 0} becomes {160, 30, 85, 30}, while the reverse order
        // would lose the 30 points at the sides.
        picker->setContentInset(isPad() ? gfx::EdgeInsets { inset.top + 160, 37, inset.bottom, 37 }
                                        : gfx::EdgeInsets { inset.top, 30, inset.bottom, 30 });
        picker->layer()->setShadowOffset({ 6, 6 });
        picker->layer()->setShadowRadius(3);
        picker->layer()->setShadowOpacity(0.55);
        picker->setClipsToBounds(false);
    }
    double side = isPad() ? carouselHeight : 1.75 * carouselHeight;
    loadingAnimationView->setFrame({ 0, 0, side, side });

    double w = root->bounds().width();
    if (wizard().templatePicker.logoPickerTopBG) {
        // Read after applyDeviceLayout, which may have swapped in the tall picture. The three top
        // pictures take its proportions across the full width: a 640 by 200 picture gives k = 3.2,
        // so a view 400 wide gets a height of 125. An image without height falls back to 3.2,
        // which also avoids dividing by zero.
        auto shown = wizard().templatePicker.logoPickerTopBG->image().size();
        double k = shown.height > 0 ? shown.width / shown.height : 3.2;
        for (auto& top : { wizard().templatePicker.logoPickerTopBG, wizard().mockup.mockupTopBG, wizard().finalScreen.finalTopBG }) {
            if (top)
                top->setFrame({ 0, 0, w, w / k });
        }
    }

    // Centred after setFrame, since a frame starting at 0, 0 would move the view back to the
    // corner.
    loadingAnimationView->setCenter(root->center());
    loadingAnimationView->setAlpha(0);
    loadingAnimationView->setLoopMode(kit::AnimationLoopMode::loop());
    loadingAnimationView->setAnimationNamed("loading");

    for (auto& button : { wizard().mockup.mockupFrontEditBTN, wizard().mockup.mockupBackEditBTN, wizard().mockup.mockupFrontAddLogoBTN, wizard().mockup.mockupBackAddLogoBTN,
             wizard().mockup.mockupBackAddQRBTN, wizard().mockup.mockupFrontAddQRBTN }) {
        if (button)
            button->layer()->setCornerRadius(5);
    }
    // The QR buttons clip so that their contents follow the rounded corners; the four below must
    // not clip, because their shadow lies outside their bounds.
    for (auto& button : { wizard().mockup.mockupBackAddQRBTN, wizard().mockup.mockupFrontAddQRBTN }) {
        if (button)
            button->setClipsToBounds(true);
    }
    for (auto& button : { wizard().mockup.mockupFrontEditBTN, wizard().mockup.mockupBackEditBTN, wizard().mockup.mockupFrontAddLogoBTN, wizard().mockup.mockupBackAddLogoBTN }) {
        if (!button)
            continue;
        button->setBackgroundColor(gfx::Color::rgb8(255, 83, 104));
        button->layer()->setShadowColor(gfx::Color::black());
        button->layer()->setShadowOpacity(0.3);
        button->layer()->setShadowOffset({ 0, 5 });
        button->layer()->setShadowRadius(5);
        button->setClipsToBounds(false);
    }

    root->setBackgroundColor(gfx::Color::rgb8(64, 80, 109));
    m_home.webPage().setupWebPage();
    connectHomeControls();
}

// Works from the frames the views have now, so calls add up: on DeviceType::iPhone6 a second one
// would move loadMoreBTN another 50 points down. Views absent from the scene are skipped one by
// one.
void HomeScreenSetUp::applyDeviceLayout()
{
    auto picker = wizard().templatePicker.logoCollectionPicker.lock();
    double w = view()->bounds().width();
    double y0 = wizard().templatePicker.loadMoreBTN ? wizard().templatePicker.loadMoreBTN->frame().origin.y : 0;
    auto submit = wizard().form.submitLogoTextButton.lock();
    double hb = submit ? submit->frame().height() : 0;
    // Takes only y from the mockup's Back button and keeps x, so the two buttons sit on one line
    // without a move sideways.
    auto keepPickerBackOnMockupLine = [this] {
        if (wizard().templatePicker.logoPickerBackBTN && wizard().mockup.mockupBackBTN)
            wizard().templatePicker.logoPickerBackBTN->setCenter({ wizard().templatePicker.logoPickerBackBTN->center().x, wizard().mockup.mockupBackBTN->center().y });
    };
    auto showTallTop = [this] {
        auto top = templates::bundleImage(tallTopPictureName, "png");
        if (wizard().templatePicker.logoPickerTopBG)
            wizard().templatePicker.logoPickerTopBG->setImage(top);
        if (wizard().mockup.mockupTopBG)
            wizard().mockup.mockupTopBG->setImage(top);
    };
    auto device = CurrentDeviceCheck::getDeviceName();
    switch (device) {
    case DeviceType::iPhone6:
        if (picker)
            picker->setContentInset({ 160, 0, 85, 0 });
        keepPickerBackOnMockupLine();
        // With a width of 375 the button runs from x 25 to 350, leaving equal margins of 25, and
        // drops 50 from its old place.
        if (wizard().templatePicker.loadMoreBTN)
            wizard().templatePicker.loadMoreBTN->setFrame({ 25, y0 + 50, w - 50, hb });
        break;
    case DeviceType::iPhone6Plus:
        if (picker)
            picker->setContentInset({ 170, 0, 110, 0 });
        keepPickerBackOnMockupLine();
        if (wizard().templatePicker.loadMoreBTN)
            wizard().templatePicker.loadMoreBTN->setFrame({ 0, y0 + 30, w, hb + 3 });
        break;
    case DeviceType::iPhoneXMax:
        if (wizard().templatePicker.loadMoreBTN)
            wizard().templatePicker.loadMoreBTN->setFrame({ 50, y0, w - 100, hb + 3 });
        break;
    case DeviceType::iPhoneX:
        if (picker)
            picker->setContentInset({ 240, 0, 130, 0 });
        break;
    case DeviceType::iPhone5:
        // The first cards start under the title, the size switch and their captions.
        if (picker)
            picker->setContentInset({ 190, 0, 85, 0 });
        keepPickerBackOnMockupLine();
        break;
    default:
        break;
    }
    // Decided apart from the switch, so a model that gets no adjustment above can still get the
    // tall picture.
    if (usesTallTopPicture(device))
        showTallTop();
}

void HomeScreenSetUp::traitCollectionDidChange()
{
    applyNavigationBarColors();
}

void HomeScreenSetUp::applyNavigationBarColors()
{
    // The style is read at the moment of the call, which is why a change of appearance has to come
    // through here again. Any style other than Dark gets the dark pair of colours.
    bool dark = view()->userInterfaceStyle() == ui::UserInterfaceStyle::Dark;
    NavigationBarColors::shared().apply(dark ? gfx::Color::lightText() : gfx::Color::darkText(),
        dark ? gfx::Color::lightGray() : gfx::Color::darkGray());
}

void HomeScreenSetUp::handleLongPressWithGestureRecognizer(ui::LongPressGestureRecognizer& recognizer)
{
    base::log("drawings.count " + std::to_string(drawings.size()));
    if (drawings.empty() || recognizer.state() == ui::GestureRecognizerState::Ended)
        return;
    // The prompt deletes the card under the finger, which need not be the
    // one in the middle: the neighbours show beside it and take presses too.
    if (recognizer.state() == ui::GestureRecognizerState::Began && carouselView) {
        auto point = recognizer.location(carouselView.get());
        // A press between cards finds no item and leaves currentPage alone. The bound check covers
        // a carousel that still shows more cards than drawings holds: an index past the end must
        // not reach the prompt.
        if (auto pressed = carouselView->indexPathForItem(point); pressed && pressed->item < int(drawings.size()))
            currentPage = pressed->item;
    }
    // Takes no argument: the card to delete is passed on through currentPage, so that must be set
    // first.
    handOffs().promptDelete();
}

// Two small helpers carry the wiring, one for methods of the screen and one for methods of the
// wizard. A control missing from the scene is passed over and the rest are still wired.
void HomeScreenSetUp::connectHomeControls()
{
    auto connect = [this](const std::shared_ptr<ui::Control>& control, ui::ControlEvent event,
                       void (QVDrawingsViewController::*action)()) {
        if (!control)
            return;
        // The method pointer is captured by value and called through a freshly locked screen,
        // which keeps the screen alive for the length of the call even if the action closes it.
        control->addTarget(&m_home, event, [weak = m_home.weak_from_this(), action](ui::Control&) {
            if (auto self = std::static_pointer_cast<QVDrawingsViewController>(weak.lock()))
                ((*self).*action)();
        });
    };
    // The wizard's buttons the scene made call the wizard.
    auto connectToWizard = [this](const std::shared_ptr<ui::Control>& control, ui::ControlEvent event, void (NewCardWizard::*action)()) {
        if (!control)
            return;
        control->addTarget(sharedWizard().get(), event, [weak = std::weak_ptr(sharedWizard()), action](ui::Control&) {
            if (auto wizard = weak.lock())
                ((*wizard).*action)();
        });
    };
    connect(settingsButton, ui::ControlEvent::TouchUpInside, &QVDrawingsViewController::showSettings);
    connectToWizard(wizard().form.submitLogoTextButton.lock(), ui::ControlEvent::TouchUpInside, &NewCardWizard::submitLogoText);
    connect(wizard().templatePicker.loadMoreBTN, ui::ControlEvent::TouchUpInside, &QVDrawingsViewController::loadMoreProjects);
    connectToWizard(wizard().templatePicker.sizeSwitch, ui::ControlEvent::ValueChanged, &NewCardWizard::switchExportSize);
    connectToWizard(wizard().templatePicker.logoPickerBackBTN, ui::ControlEvent::TouchUpInside, &NewCardWizard::closeLogoPicker);
    connectToWizard(wizard().mockup.mockupBackBTN, ui::ControlEvent::TouchUpInside, &NewCardWizard::closeMockupScreen);
    connectToWizard(wizard().mockup.mockupFrontEditBTN, ui::ControlEvent::TouchUpInside, &NewCardWizard::callFrontEditScreen);
    connect(wizard().mockup.mockupFrontAddLogoBTN, ui::ControlEvent::TouchUpInside, &QVDrawingsViewController::callFrontAddLogo);
    connectToWizard(wizard().mockup.mockupNextBTN, ui::ControlEvent::TouchUpInside, &NewCardWizard::callFinalScreen);
}

void HomeScreenSetUp::showSettings()
{
    auto settings = ui::Storyboard::named("Main")->instantiate("Settings");
    // Without a navigation controller, or when the storyboard yields no settings screen, the tap
    // does nothing.
    if (auto navigation = navigationController(); navigation && settings)
        navigation->pushViewController(settings, true);
}

// Builds on the caller's thread, whereas viewDidLoad sends the same work to a background queue.
// Called on the main thread it blocks until the table is filled. A call appends a full set, so
// making one after viewDidLoad doubles the entries.
void HomeScreenSetUp::buildTemplateTable()
{
    buildTemplateTableFor(self());
}

} // namespace ornivel
