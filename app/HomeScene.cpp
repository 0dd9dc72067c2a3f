// The home screen's scene built in code (loadView): the gallery, the carousel, the wizard's panels and their buttons.
#include "app/QVDrawingsViewController.h"

#include "app/CarouselCollectionViewCell.h"
#include "components/DeviceClass.h"
#include "components/CarouselFlowLayout.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/Device.h"
#include "platform/ui/Screen.h"
#include "templates/CardSize.h"
#include "wizard/WizardLayout.h"

// The home scene as the storyboard would give it: every outlet in place with
// its frame and look, before viewDidLoad adapts them to the device and the
// wizard's set-ups lay out their own screens.

namespace ornivel {
namespace {

const gfx::Color kSceneBackground = gfx::Color::rgb8(64, 80, 109);
// The wizard's screens: the deep end of their top picture's blue, so the
// picture's lower edge leaves no seam and light captions read everywhere.
const gfx::Color kPanelBackground = gfx::Color::rgb8(52, 66, 92);
const gfx::Color kAccent = gfx::Color::rgb8(255, 83, 104);

std::shared_ptr<ui::Button> makeButton(const std::string& title, gfx::Rect frame)
{
    auto button = ui::Button::create(ui::ButtonType::System, frame);
    button->setTitle(title);
    return button;
}

std::shared_ptr<ui::Button> makeFilledButton(const std::string& title, gfx::Rect frame)
{
    auto button = ui::Button::create(ui::ButtonType::Custom, frame);
    button->setTitle(title);
    button->setTitleColor(gfx::Color::white());
    button->setBackgroundColor(kAccent);
    button->layer()->setCornerRadius(frame.height() / 2);
    return button;
}

std::shared_ptr<ui::View> makeScreen(gfx::Rect bounds)
{
    auto screen = ui::View::create(bounds);
    screen->setBackgroundColor(kPanelBackground);
    screen->setHidden(true);
    return screen;
}

}

void QVDrawingsViewController::loadView()
{
    auto bounds = ui::Screen::main().bounds();
    double w = bounds.width();
    double h = bounds.height();
    bool pad = ui::Device::current().userInterfaceIdiom() == ui::UserInterfaceIdiom::Pad;
    auto top = ui::Screen::main().safeAreaInsets().top;

    auto root = ui::View::create(bounds);
    root->setBackgroundColor(kSceneBackground);
    setView(root);

    // Home: the stripe behind the card form, the carousel, settings and the web button.
    wizard().form.backgroundStripe = ui::ImageView::create({ 0, h * 0.25, w, h * 0.42 });
    wizard().form.backgroundStripe->setBackgroundColor(gfx::Color::rgb8(84, 104, 140));
    root->addSubview(wizard().form.backgroundStripe);

    // The carousel lies under the card form, on the bottom edge, and is only
    // as tall as the room the form leaves: nothing of the form covers a card.
    auto device = currentDeviceClass();
    double carouselHeight = homeCarouselHeight(device, bounds.size, top);
    auto carouselFrame = homeCarouselFrame(device, bounds.size, carouselHeight);
    auto carouselLayout = CarouselFlowLayout::create();
    carouselLayout->setScrollDirection(ui::CollectionViewScrollDirection::Horizontal);
    carouselLayout->setItemSize({ carouselFrame.height() * cardAspectRatio(CardSize::US), carouselFrame.height() });
    carouselView = ui::CollectionView::create(carouselFrame, carouselLayout);
    carouselView->setBackgroundColor(gfx::Color::clear());
    carouselView->setShowsHorizontalScrollIndicator(false);
    carouselView->registerCell(CarouselCollectionViewCell::reuseIdentifier,
        [](const std::string&) { return CarouselCollectionViewCell::create(); });
    root->addSubview(carouselView);
    carouselView->setDataSource(std::static_pointer_cast<ui::CollectionViewDataSource>(self()));
    carouselView->setDelegate(std::static_pointer_cast<ui::CollectionViewDelegate>(self()));

    settingsIcon = ui::ImageView::create({ w - 50, top + 10, 34, 34 });
    root->addSubview(settingsIcon);
    settingsButton = makeButton("Settings", { w - 100, top + 6, 92, 44 });
    settingsButton->setTitleColor(gfx::Color::white());
    root->addSubview(settingsButton);

    // The web page's button, connected here as its scene connects it; the
    // card form's set-up later points qrButtonHome at its own "Digital Card"
    // button, and this one keeps showing the page.
    m_webPageButton = makeButton("Web", { 8, top + 6, 80, 44 });
    m_webPageButton->setTitleColor(gfx::Color::white());
    m_webPageButton->addTarget(this, ui::ControlEvent::TouchUpInside, [weak = weak_from_this()](ui::Control&) {
        if (auto self = std::static_pointer_cast<QVDrawingsViewController>(weak.lock()))
            self->intro().qrButtonAction();
    });
    qrButtonHome = m_webPageButton;
    root->addSubview(m_webPageButton);

    auto submit = makeFilledButton("Create a card", { w * 0.15, h - 110, w * 0.7, 52 });
    wizard().form.submitLogoTextButton = submit;
    root->addSubview(submit);

    // Template picker.
    wizard().templatePicker.logoPickerView = makeScreen(bounds);
    wizard().templatePicker.logoPickerTopBG = ui::ImageView::create({ 0, 0, w, w / 3.2 });
    wizard().templatePicker.logoPickerTopBG->setBackgroundColor(kSceneBackground);
    wizard().templatePicker.logoPickerView->addSubview(wizard().templatePicker.logoPickerTopBG);
    auto pickerLayout = ui::CollectionViewFlowLayout::create();
    pickerLayout->setScrollDirection(pad ? ui::CollectionViewScrollDirection::Vertical
                                         : ui::CollectionViewScrollDirection::Horizontal);
    // On phones each column holds a layout's front over its back; the "Back"
    // caption goes 35 points above the back, so the gap between them must
    // hold the caption or it is drawn over the front's lower edge.
    if (!pad)
        pickerLayout->setMinimumInteritemSpacing(30);
    auto picker = ui::CollectionView::create(bounds, pickerLayout);
    picker->setBackgroundColor(gfx::Color::clear());
    // The tall phones keep the scene's inset through the set-up: one front and
    // back pair a column, below the title and the size switch.
    if (CurrentDeviceCheck::getDeviceName() == DeviceType::iPhoneXMax)
        picker->setContentInset({ 260, 0, 150, 0 });
    wizard().templatePicker.logoPickerView->addSubview(picker);
    wizard().templatePicker.logoCollectionPicker = picker;
    picker->setDataSource(std::static_pointer_cast<ui::CollectionViewDataSource>(self()));
    picker->setDelegate(std::static_pointer_cast<ui::CollectionViewDelegate>(self()));
    wizard().templatePicker.logoPickerBackBTN = makeButton("Back", { 10, top + 6, 80, 44 });
    wizard().templatePicker.logoPickerBackBTN->setTitleColor(gfx::Color::white());
    // On tablets the grid scrolls up beneath the button: a plate of the
    // scene's blue keeps its white title readable over a light card, and
    // does not show over the header it matches.
    if (pad) {
        wizard().templatePicker.logoPickerBackBTN->setBackgroundColor(kSceneBackground);
        wizard().templatePicker.logoPickerBackBTN->layer()->setCornerRadius(10);
    }
    wizard().templatePicker.logoPickerView->addSubview(wizard().templatePicker.logoPickerBackBTN);
    wizard().templatePicker.sizeSwitch = ui::Switch::create({ w / 2 - 25, top + 60, 51, 31 });
    wizard().templatePicker.logoPickerView->addSubview(wizard().templatePicker.sizeSwitch);
    wizard().templatePicker.sizeSwitchTxtUS = ui::Label::create({ w / 2 - 90, top + 60, 55, 31 });
    wizard().templatePicker.sizeSwitchTxtUS->setText("US");
    wizard().templatePicker.sizeSwitchTxtUS->setTextColor(gfx::Color::white());
    wizard().templatePicker.logoPickerView->addSubview(wizard().templatePicker.sizeSwitchTxtUS);
    wizard().templatePicker.sizeSwitchTxtEU = ui::Label::create({ w / 2 + 40, top + 60, 55, 31 });
    wizard().templatePicker.sizeSwitchTxtEU->setText("EU");
    wizard().templatePicker.sizeSwitchTxtEU->setTextColor(gfx::Color::white());
    wizard().templatePicker.logoPickerView->addSubview(wizard().templatePicker.sizeSwitchTxtEU);
    wizard().templatePicker.loadMoreBTN = makeFilledButton("Load more", { w * 0.2, h - 90, w * 0.6, 50 });
    wizard().templatePicker.loadMoreBTN->setAlpha(0);
    wizard().templatePicker.logoPickerView->addSubview(wizard().templatePicker.loadMoreBTN);
    root->addSubview(wizard().templatePicker.logoPickerView);

    // Front and back wizard().mockup.
    wizard().mockup.mockupView = makeScreen(bounds);
    wizard().mockup.mockupTopBG = ui::ImageView::create({ 0, 0, w, w / 3.2 });
    wizard().mockup.mockupTopBG->setBackgroundColor(kSceneBackground);
    wizard().mockup.mockupView->addSubview(wizard().mockup.mockupTopBG);
    gfx::Rect scrollFrame { 0, w / 3.2, w, h - w / 3.2 - 100 };
    wizard().mockup.mockupScrollViewBG = ui::View::create(scrollFrame);
    wizard().mockup.mockupView->addSubview(wizard().mockup.mockupScrollViewBG);
    wizard().mockup.mockupScrollView = ui::ScrollView::create({ 0, 0, scrollFrame.width(), scrollFrame.height() });
    wizard().mockup.mockupScrollView->setMinimumZoomScale(1);
    wizard().mockup.mockupScrollView->setMaximumZoomScale(3);
    wizard().mockup.mockupImageViewBG = ui::View::create({ 0, 0, scrollFrame.width(), scrollFrame.height() });
    wizard().mockup.mockupScrollView->addSubview(wizard().mockup.mockupImageViewBG);
    wizard().mockup.mockupScrollView->setContentSize(scrollFrame.size);
    wizard().mockup.mockupFrontImageView = ui::ImageView::create();
    wizard().mockup.mockupBackImageView = ui::ImageView::create();
    wizard().mockup.mockupImageViewBG->addSubview(wizard().mockup.mockupFrontImageView);
    wizard().mockup.mockupImageViewBG->addSubview(wizard().mockup.mockupBackImageView);
    wizard().mockup.mockupFrontEditBTN = makeButton("Edit", { 0, 0, 80, 32 });
    wizard().mockup.mockupBackEditBTN = makeButton("Edit", { 0, 0, 80, 32 });
    wizard().mockup.mockupFrontAddLogoBTN = makeButton("Logo", { 0, 0, 80, 32 });
    wizard().mockup.mockupBackAddLogoBTN = makeButton("Logo", { 0, 0, 80, 32 });
    for (auto& button : { wizard().mockup.mockupFrontEditBTN, wizard().mockup.mockupBackEditBTN, wizard().mockup.mockupFrontAddLogoBTN, wizard().mockup.mockupBackAddLogoBTN }) {
        button->setTitleColor(gfx::Color::white());
        wizard().mockup.mockupImageViewBG->addSubview(button);
    }
    // The cards scroll inside the area below the title row, so zoomed in
    // they pass under neither "Back" nor the title.
    wizard().mockup.mockupScrollViewBG->addSubview(wizard().mockup.mockupScrollView);
    wizard().mockup.mockupTitleLabel = ui::Label::create({ 0, top + 8, w, 40 });
    wizard().mockup.mockupTitleLabel->setText("Your card");
    wizard().mockup.mockupTitleLabel->setTextAlignment(gfx::TextAlignment::Center);
    wizard().mockup.mockupTitleLabel->setTextColor(gfx::Color::white());
    wizard().mockup.mockupView->addSubview(wizard().mockup.mockupTitleLabel);
    wizard().mockup.mockupBackBTN = makeButton("Back", { 10, top + 6, 80, 44 });
    wizard().mockup.mockupBackBTN->setTitleColor(gfx::Color::white());
    wizard().mockup.mockupView->addSubview(wizard().mockup.mockupBackBTN);
    wizard().mockup.mockupNextIMV = ui::ImageView::create({ w * 0.2, h - 90, w * 0.6, 50 });
    wizard().mockup.mockupView->addSubview(wizard().mockup.mockupNextIMV);
    wizard().mockup.mockupNextBTN = makeFilledButton("Next", { w * 0.2, h - 90, w * 0.6, 50 });
    wizard().mockup.mockupView->addSubview(wizard().mockup.mockupNextBTN);
    root->addSubview(wizard().mockup.mockupView);

    // Final screen.
    wizard().finalScreen.finalView = makeScreen(bounds);
    wizard().finalScreen.finalTopBG = ui::ImageView::create({ 0, 0, w, w / 3.2 });
    wizard().finalScreen.finalTopBG->setBackgroundColor(kSceneBackground);
    wizard().finalScreen.finalView->addSubview(wizard().finalScreen.finalTopBG);
    wizard().finalScreen.finalCenterBG = ui::ImageView::create({ 0, w / 3.2, w, h * 0.45 });
    wizard().finalScreen.finalView->addSubview(wizard().finalScreen.finalCenterBG);
    // The export panel: tall enough for both rows of buttons and the caption
    // above them, on the scene's colour (pads and small phones get a picture).
    double panelHeight = 0.75 * w + 90;
    wizard().finalScreen.finalBottomBG = ui::ImageView::create({ 0, h - panelHeight, w, panelHeight });
    wizard().finalScreen.finalBottomBG->setBackgroundColor(kSceneBackground);
    wizard().finalScreen.finalView->addSubview(wizard().finalScreen.finalBottomBG);
    double cardW = w * 0.7;
    wizard().finalScreen.finalFrontImageView = ui::ImageView::create({ (w - cardW) / 2, w / 3.2 + 20, cardW, cardW / 1.75 });
    wizard().finalScreen.finalBackImageView = ui::ImageView::create({ (w - cardW) / 2, w / 3.2 + 40 + cardW / 1.75, cardW, cardW / 1.75 });
    wizard().finalScreen.finalView->addSubview(wizard().finalScreen.finalFrontImageView);
    wizard().finalScreen.finalView->addSubview(wizard().finalScreen.finalBackImageView);
    wizard().finalScreen.finalSaveBTN = makeFilledButton("Save", { w * 0.2, h - 210, w * 0.6, 44 });
    wizard().finalScreen.finalView->addSubview(wizard().finalScreen.finalSaveBTN);
    double slot = w / 5;
    // Print, mail, the two image formats to share, the photo folder: the
    // bottom picture has no icons of them, so the buttons say what they do,
    // filled like "Save" beside them.
    const char* const downloads[] = { "Print", "Mail", "PNG", "JPEG", "Photos" };
    for (int i = 0; i < 5; ++i) {
        auto button = makeFilledButton(downloads[i], { slot * i + (slot - 50) / 2, h - 120, 50, 50 });
        wizard().finalScreen.finalView->addSubview(button);
        (i == 0 ? wizard().finalScreen.download1BTN : i == 1 ? wizard().finalScreen.download2BTN : i == 2 ? wizard().finalScreen.download3BTN : i == 3 ? wizard().finalScreen.download4BTN : wizard().finalScreen.download5BTN)
            = button;
    }
    wizard().finalScreen.finalBackBTN = makeButton("Back", { 10, top + 6, 80, 44 });
    wizard().finalScreen.finalBackBTN->setTitleColor(gfx::Color::white());
    wizard().finalScreen.finalView->addSubview(wizard().finalScreen.finalBackBTN);
    root->addSubview(wizard().finalScreen.finalView);
}

} // namespace ornivel
