// The mockup step: the one-time layout of its panel and of the final
// screen's icon panel, its pictures, and its add-QR buttons.
#include "wizard/MockupScreen.h"

#include "wizard/NewCardWizard.h"

#include "components/DeviceClass.h"
#include "components/Toast.h"
#include "editor/QVDrawingViewController.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "storage/CardContact.h"
#include "templates/BundleImage.h"
#include "wizard/MockupPictures.h"
#include "wizard/VCardQRCode.h"

#include <algorithm>
#include <cmath>

namespace ornivel {
namespace {

using Action = void (NewCardWizard::*)();

// The panels' buttons that the home scene leaves to the wizard.
void connect(NewCardWizard& screen, const std::shared_ptr<ui::Button>& button, Action action)
{
    if (!button)
        return;
    std::weak_ptr<NewCardWizard> weak = screen.self();
    button->addTarget(&screen, ui::ControlEvent::TouchUpInside, [weak, action](ui::Control&) {
        if (auto self = weak.lock())
            ((*self).*action)();
    });
}

struct NextRowMetrics {
    DeviceClass device;
    double fromBottom;   // nextY = screen height − fromBottom
    bool resized;        // pads size the arrow row to the screen
    double heightChange; // added to the arrow's own height
};
constexpr NextRowMetrics kNextRow[] = {
    { DeviceClass::iPadPro, 80, true, 0 },
    { DeviceClass::iPadPro11, 70, true, -10 },
    { DeviceClass::OtherPad, 70, true, 0 },
    { DeviceClass::iPhone6Plus, 35, false, 0 },
    { DeviceClass::iPhone6, 31, false, 0 },
    { DeviceClass::OtherPhone, 70, false, 0 },
};

void shadow(ui::View& view, gfx::Size offset, double radius, double opacity)
{
    view.layer()->setShadowOffset(offset);
    view.layer()->setShadowRadius(radius);
    view.layer()->setShadowOpacity(opacity);
    view.layer()->setMasksToBounds(false);
}

}

void MockupScreen::setupMockupScreen()
{
    const auto& next = rowFor<NextRowMetrics>(kNextRow, currentDeviceClass());
    if (next.resized && mockup.mockupNextBTN && mockup.mockupNextIMV) {
        // The arrow row's own height changes once, here.
        auto nextFrame = mockup.mockupNextBTN->frame();
        mockup.mockupNextBTN->setFrame({ nextFrame.minX(), nextFrame.minY(), nextFrame.width(), nextFrame.height() + next.heightChange });
        auto pictureFrame = mockup.mockupNextIMV->frame();
        mockup.mockupNextIMV->setFrame({ pictureFrame.minX(), pictureFrame.minY(), pictureFrame.width(), pictureFrame.height() + next.heightChange });
    }
    placeMockupFrame(m_wizard);
    for (const auto& picture : { mockup.mockupFrontImageView, mockup.mockupBackImageView })
        if (picture)
            shadow(*picture, { 0, 0 }, 10, 0.3);
    if (mockup.mockupImageViewBG)
        shadow(*mockup.mockupImageViewBG, { 0, 5 }, 2, 0.4);
    if (mockup.mockupNextIMV) {
        mockup.mockupNextIMV->setBackgroundColor(gfx::Color::clear());
        mockup.mockupNextIMV->setClipsToBounds(false);
        mockup.mockupNextIMV->layer()->setShadowColor(gfx::Color::red());
        shadow(*mockup.mockupNextIMV, { 0, 3 }, 2, 0.5);
    }
    for (const auto& button : { mockup.mockupFrontEditBTN, mockup.mockupBackEditBTN, mockup.mockupFrontAddLogoBTN, mockup.mockupBackAddLogoBTN })
        if (button)
            button->imageView()->setContentMode(ui::ContentMode::ScaleAspectFit);
    connect(m_wizard, mockup.mockupBackEditBTN, &NewCardWizard::callBackEditScreen);
    connect(m_wizard, mockup.mockupBackAddLogoBTN, &NewCardWizard::callBackAddLogo);

    mockup.mockupFrontAddQRBTN = ui::Button::create(ui::ButtonType::Custom, {});
    mockup.mockupBackAddQRBTN = ui::Button::create(ui::ButtonType::Custom, {});
    placeMockupQRButtons(m_wizard);
    auto qrPicture = templates::bundleImage("qrcodeadd");
    std::weak_ptr<NewCardWizard> weak = self();
    for (bool back : { true, false }) {
        auto& button = back ? mockup.mockupBackAddQRBTN : mockup.mockupFrontAddQRBTN;
        button->setBackgroundImage(qrPicture);
        button->setContentMode(ui::ContentMode::ScaleAspectFit);
        shadow(*button, { 0, 0 }, 6, 0.2);
        button->layoutIfNeeded();
        if (!button->subviews().empty())
            button->subviews().front()->setContentMode(ui::ContentMode::ScaleAspectFit);
        button->imageView()->setContentMode(ui::ContentMode::ScaleAspectFit);
        button->setImageEdgeInsets({ 6, 6, 6, 6 });
        button->addTarget(&m_wizard, ui::ControlEvent::TouchUpInside, [weak, back](ui::Control&) {
            auto self = weak.lock();
            if (!self)
                return;
            if (back)
                self->mockupBackAddQRBTNAction();
            else
                self->mockupFrontAddQRBTNAction();
        });
        if (mockup.mockupImageViewBG)
            mockup.mockupImageViewBG->addSubview(button);
    }
}

void MockupScreen::setupDownloadIcons()
{
    auto frame = view()->frame();
    auto device = currentDeviceClass();
    bool pad = isPad(device);
    auto phone = CurrentDeviceCheck::getDeviceName();
    if (finalScreen.finalBottomBG) {
        gfx::Image panel;
        if (pad)
            panel = templates::bundleImage("downloadBGIconsPad");
        else if (phone == DeviceType::iPhone6 || phone == DeviceType::iPhone6Plus)
            panel = templates::bundleImage("downloadBGIconsSmall");
        if (!panel.isNull())
            finalScreen.finalBottomBG->setImage(panel);
    }
    placeFinalScreen(frame.size);
    for (const auto& button : { finalScreen.finalSaveBTN, finalScreen.download1BTN, finalScreen.download2BTN, finalScreen.download3BTN, finalScreen.download4BTN, finalScreen.download5BTN })
        if (button)
            button->imageView()->setContentMode(ui::ContentMode::ScaleAspectFit);
    connect(m_wizard, finalScreen.download1BTN, &NewCardWizard::downloadAllAction);
    connect(m_wizard, finalScreen.download2BTN, &NewCardWizard::sendAllAction);
    connect(m_wizard, finalScreen.download3BTN, &NewCardWizard::download3Action);
    connect(m_wizard, finalScreen.download4BTN, &NewCardWizard::download4Action);
    connect(m_wizard, finalScreen.download5BTN, &NewCardWizard::download5Action);
    connect(m_wizard, finalScreen.finalSaveBTN, &NewCardWizard::saveLogoForLater);
    connect(m_wizard, finalScreen.finalBackBTN, &NewCardWizard::closeFinalScreen);

    if (finalScreen.finalView) {
        if (finalScreen.finalFrontWhiteView && finalScreen.finalFrontImageView)
            finalScreen.finalView->insertSubview(finalScreen.finalFrontWhiteView, finalScreen.finalFrontImageView);
        if (finalScreen.finalBackWhiteView && finalScreen.finalBackImageView)
            finalScreen.finalView->insertSubview(finalScreen.finalBackWhiteView, finalScreen.finalBackImageView);
    }
    for (const auto& picture : { finalScreen.finalFrontImageView, finalScreen.finalBackImageView })
        if (picture)
            picture->setContentMode(ui::ContentMode::ScaleAspectFit);
    for (const auto& white : { finalScreen.finalFrontWhiteView, finalScreen.finalBackWhiteView }) {
        if (!white)
            continue;
        white->setBackgroundColor(gfx::Color::white());
        shadow(*white, { 5, 5 }, 5, 1);
    }
}

// The export panel along the bottom edge with its six buttons, the band
// above it, and the cards in the band. A window wider than tall gets the
// panel an upright window as wide as it is tall would have, centred, so the
// buttons stay inside it; the cards shrink to fit between the title and the
// buttons.
void MockupScreen::placeFinalScreen(gfx::Size size)
{
    bool pad = isPad(currentDeviceClass());
    double panelWidth = std::min(size.width, size.height);
    double panelX = (size.width - panelWidth) / 2;
    auto fitWidth = [&](const std::shared_ptr<ui::ImageView>& view, double bottom) {
        auto image = view ? view->image() : gfx::Image {};
        if (!view || image.isNull() || image.size().height <= 0)
            return;
        double height = panelWidth / (image.size().width / image.size().height);
        view->setFrame({ panelX, bottom - height, panelWidth, height });
    };
    fitWidth(finalScreen.finalBottomBG, size.height);
    if (finalScreen.finalBottomBG)
        fitWidth(finalScreen.finalCenterBG, finalScreen.finalBottomBG->frame().minY());
    if (size.width > size.height) {
        // The band spans the window behind the cards.
        for (const auto& band : { finalScreen.finalBottomBG, finalScreen.finalCenterBG })
            if (band)
                band->setFrame({ 0, band->frame().minY(), size.width, band->frame().height() });
    }

    if (finalScreen.finalBottomBG) {
        auto panel = gfx::Rect { panelX, finalScreen.finalBottomBG->frame().minY(), panelWidth, finalScreen.finalBottomBG->frame().height() };
        double side = panel.width() / (pad ? 6 : 4);
        double bottomY = panel.midY() - side / (pad ? 1.8 : 4);
        // Wider than tall, the rows rest on the bottom edge and leave the
        // height above them to the cards.
        if (size.width > size.height)
            bottomY = size.height - side * (pad ? 1.15 : 1.05);
        double topY = bottomY - (pad ? 1.35 : 1.15) * side;
        double columns[] = { panel.midX() - (pad ? 2 : 1.5) * side, panel.midX() - 0.5 * side, panel.midX() + (pad ? 1 : 0.5) * side };
        std::shared_ptr<ui::Button> top[] = { finalScreen.finalSaveBTN, finalScreen.download3BTN, finalScreen.download4BTN };
        std::shared_ptr<ui::Button> bottom[] = { finalScreen.download5BTN, finalScreen.download1BTN, finalScreen.download2BTN };
        // Each button is filled, not an icon on the panel's picture, so it
        // keeps a margin of the panel inside its cell: the phone's cells
        // touch, and filled buttons there would run into each other.
        constexpr double kMargin = 6;
        for (int column = 0; column < 3; ++column) {
            for (const auto& [button, y] : { std::pair { top[column], topY }, std::pair { bottom[column], bottomY } }) {
                if (!button)
                    continue;
                button->setFrame(gfx::Rect { columns[column], y, side, side }.insetBy(kMargin, kMargin));
                button->layer()->setCornerRadius(side * 0.16);
            }
        }
    }
    m_wizard.placeFinalCards(size);
}

void MockupScreen::updateMockupImage()
{
    if (!editScreen)
        return;
    loadMockupPictures(m_wizard, editScreen->sideState().drawingID);
}

void MockupScreen::mockupFrontAddQRBTNAction()
{
    addQRCodeToMockup(true);
}

void MockupScreen::mockupBackAddQRBTNAction()
{
    addQRCodeToMockup(false);
}

void MockupScreen::addQRCodeToMockup(bool isFront)
{
    // The card's own contact: the form holds it only while the card is being made.
    auto contact = cardcontact::read(m_wizard.exportProjectFolder());
    if (!contact && loadOldProject) {
        Toast::make(std::string(cardcontact::kNoContactMessage))->show();
        return;
    }
    auto text = contact.value_or(m_wizard.vCardFromCardInfoFields());
    auto code = mockupQRCode(text);
    if (code.image.isNull())
        return;
    if (isFront)
        callFrontEditScreen();
    else
        callBackEditScreen();
    if (!editScreen)
        return;
    // The side is read in the background: the code joins it once it is in the views.
    // At a third of the card's shorter side the code's modules may come out
    // too small to read on the card's export picture: it is placed grown then.
    editScreen->whenSideIdle([editor = std::weak_ptr(editScreen), code] {
        if (auto screen = editor.lock()) {
            screen->addQRCodeLayer(code.image, code.modulesAcross);
            screen->transformActiveLayer();
        }
    });
}

void placeMockupFrame(NewCardWizard& screen)
{
    auto& mockup = screen.mockup;
    auto screenBounds = screen.view()->bounds();
    auto device = currentDeviceClass();
    const auto& next = rowFor<NextRowMetrics>(kNextRow, device);
    double nextY = screenBounds.height() - next.fromBottom;
    if (next.resized && mockup.mockupNextBTN && mockup.mockupNextIMV) {
        double w = screenBounds.width() / 2.3;
        mockup.mockupNextBTN->setFrame({ w / 2, 0, w, mockup.mockupNextBTN->frame().height() });
        mockup.mockupNextIMV->setFrame({ 0, 0, screenBounds.width(), mockup.mockupNextIMV->frame().height() });
    }

    // Pads are "iPhoneX" to the phone classification, so they get 66 too.
    // The title row ("Back" and the title) can end lower than that: the
    // scroll area starts below it, or the zoomed cards would scroll under it.
    auto phone = CurrentDeviceCheck::getDeviceName();
    double inset = phone == DeviceType::iPhoneX || phone == DeviceType::iPhoneXMax ? 66 : 46;
    for (const auto& title : { std::static_pointer_cast<ui::View>(mockup.mockupBackBTN), std::static_pointer_cast<ui::View>(mockup.mockupTitleLabel) })
        if (title && title->superview() == mockup.mockupView)
            inset = std::max(inset, std::ceil(title->frame().maxY()));
    if (mockup.mockupScrollViewBG)
        mockup.mockupScrollViewBG->setFrame({ 0, inset, std::trunc(screenBounds.width()), std::trunc(screenBounds.height() - inset) });
    if (mockup.mockupScrollView) {
        // The cards' carrier is laid out at its own size: a zoom left on it
        // would turn the frame set below into a shrunken carrier once the
        // zoom goes back to the minimum.
        mockup.mockupScrollView->setZoomScale(mockup.mockupScrollView->minimumZoomScale(), false);
        mockup.mockupScrollView->setFrame({ 0, 0, std::trunc(screenBounds.width()), std::trunc(screenBounds.height() - inset) });
        mockup.mockupScrollView->setContentSize({ screenBounds.width(), mockup.mockupScrollView->contentSize().height });
    }

    double centreX = screenBounds.midX();
    if (mockup.mockupNextIMV)
        mockup.mockupNextIMV->setCenter({ centreX, nextY });
    if (mockup.mockupNextBTN)
        mockup.mockupNextBTN->setCenter({ centreX, nextY });
    if (mockup.mockupImageViewBG && mockup.mockupNextBTN && mockup.mockupScrollViewBG)
        mockup.mockupImageViewBG->setFrame({ 0, 0, screenBounds.width(), mockup.mockupNextBTN->frame().minY() - mockup.mockupScrollViewBG->frame().minY() });
}

} // namespace ornivel
