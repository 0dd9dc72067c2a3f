// What the home screen puts around the card form: the header's settings
// button and the mockup title placed for the device, the carousel at the
// bottom edge, the carousel's delete bubble, the typed intro text and the
// "Digital Card" button.
#include "app/CardFormSurroundings.h"

#include "app/QVDrawingsViewController.h"

#include "components/DeviceClass.h"
#include "platform/base/RunLoop.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/Screen.h"
#include "templates/BundleImage.h"
#include "templates/CardSize.h"
#include "wizard/NewCardWizard.h"
#include "wizard/WizardLayout.h"

namespace ornivel {
namespace {

// Where the header controls go on each device.
struct HomeHeaderPlacement {
    DeviceClass device;
    enum class Settings { Unchanged, AtTop, TenBelowTop } settings;
    // The new centre height of the mockup's back button; empty leaves the button where it is.
    std::optional<double> backButtonY;
    enum class Title { TopThird, TopFifth, PickerOffset } title;
    // Divides the header's height, or for PickerOffset the grid's offset. That offset is negative
    // when used, hence the negative divisors, which turn it into a positive height.
    double titleDivisor;
};
using Placement = HomeHeaderPlacement;
// Only PickerOffset takes a path of its own in placeHomeHeader. TopThird and TopFifth share one
// formula and differ just by the divisor in their row, so changing the name alone moves nothing.
const HomeHeaderPlacement kHomeHeader[] = {
    { DeviceClass::iPhone6Plus, Placement::Settings::AtTop, 22, Placement::Title::TopThird, 3 },
    { DeviceClass::iPhone6, Placement::Settings::AtTop, 22, Placement::Title::TopFifth, 3.8 },
    { DeviceClass::iPhoneXMax, Placement::Settings::Unchanged, std::nullopt, Placement::Title::PickerOffset, -1.75 },
    { DeviceClass::iPhoneX, Placement::Settings::TenBelowTop, std::nullopt, Placement::Title::PickerOffset, -1.9 },
    { DeviceClass::OtherPhone, Placement::Settings::Unchanged, std::nullopt, Placement::Title::TopFifth, 3.8 },
    { DeviceClass::iPadPro, Placement::Settings::Unchanged, std::nullopt, Placement::Title::TopFifth, 3.8 },
    { DeviceClass::iPadPro11, Placement::Settings::Unchanged, std::nullopt, Placement::Title::TopFifth, 3.8 },
    { DeviceClass::iPadPro105, Placement::Settings::Unchanged, std::nullopt, Placement::Title::TopFifth, 3.8 },
    { DeviceClass::OtherPad, Placement::Settings::Unchanged, std::nullopt, Placement::Title::TopFifth, 3.8 },
};

void placeHomeHeader(QVDrawingsViewController& screen)
{
    const auto& row = rowFor<HomeHeaderPlacement>(kHomeHeader, currentDeviceClass());
    double viewWidth = screen.view()->bounds().width();
    if (auto settings = screen.settingsButton; settings && row.settings != Placement::Settings::Unchanged) {
        auto size = settings->frame().size;
        // Flush with the right edge at the button's present size: in a view 390 wide, a button 44
        // wide starts at x 346.
        settings->setFrame({ viewWidth - size.width, row.settings == Placement::Settings::TenBelowTop ? 10.0 : 0.0, size.width, size.height });
        // The icon is a separate view and has to follow the button it belongs to.
        if (screen.settingsIcon)
            screen.settingsIcon->setCenter(settings->center());
    }
    if (screen.wizard().mockup.mockupBackBTN && row.backButtonY)
        screen.wizard().mockup.mockupBackBTN->setCenter({ screen.wizard().mockup.mockupBackBTN->center().x, *row.backButtonY });
    if (auto title = screen.wizard().mockup.mockupTitleLabel) {
        double top = screen.wizard().templatePicker.logoPickerTopBG ? screen.wizard().templatePicker.logoPickerTopBG->frame().height() : 0;
        double labelHeight = title->frame().height();
        // Stays empty when the grid is missing or not pulled down, and the title then keeps its
        // height.
        std::optional<double> y;
        if (row.title == Placement::Title::PickerOffset) {
            // Only a grid pulled down by its top inset gives a place on screen.
            auto grid = screen.wizard().templatePicker.logoCollectionPicker.lock();
            // An offset of -95 with the divisor -1.9 puts the title's centre at y 50.
            if (grid && grid->contentOffset().y < 0)
                y = grid->contentOffset().y / row.titleDivisor;
        } else {
            // The quotient is the label's top edge, and half its height is added because the
            // centre is what gets set: a header 95 high and a label 20 high give 95 / 3.8 + 10 =
            // 35.
            y = top / row.titleDivisor + labelHeight / 2;
        }
        double x = screen.wizard().mockup.mockupTopBG ? screen.wizard().mockup.mockupTopBG->center().x : title->center().x;
        title->setCenter({ x, y.value_or(title->center().y) });
    }
}

// The carousel goes to the bottom edge; the scene made it low enough to
// leave the whole form above it. Its cards are as tall as it is.
void placeHomeCarousel(QVDrawingsViewController& screen)
{
    auto carousel = screen.carouselView;
    if (!carousel)
        return;
    // The carousel's present height goes into the calculation, so the scene must have sized it
    // before this runs.
    auto frame = homeCarouselFrame(currentDeviceClass(), ui::Screen::main().bounds().size, carousel->frame().height());
    carousel->setFrame(frame);
    if (auto layout = std::dynamic_pointer_cast<ui::CollectionViewFlowLayout>(carousel->collectionViewLayout()))
        layout->setItemSize({ frame.height() * cardAspectRatio(CardSize::US), frame.height() });
}

}

void CardFormSurroundings::setupCardFormSurroundings()
{
    auto root = view();
    double topInset = ui::Screen::main().safeAreaInsets().top;
    auto weak = m_home.weak_from_this();
    placeHomeHeader(m_home);
    placeHomeCarousel(m_home);
    m_home.intro().setupDeleteBubble();
    // The intro text waits two seconds. The home screen may be gone by then, so the call holds it
    // weakly and does nothing in that case.
    base::RunLoop::main().perform(&m_home, "setupAIText", 2.0, [weak] {
        if (auto self = std::static_pointer_cast<QVDrawingsViewController>(weak.lock()))
            self->intro().setupAIText();
    });

    bool pad = isPad(currentDeviceClass());
    qrButtonHome = ui::Button::create(ui::ButtonType::Custom,
        cardFormPlacement(currentDeviceClass(), root->bounds().size, topInset).digitalCard);
    qrButtonHome->imageView()->setContentMode(pad ? ui::ContentMode::ScaleAspectFill : ui::ContentMode::ScaleAspectFit);
    // As a template the symbol takes the button's white tint instead of its own colours. Without
    // the symbol the button shows its title alone.
    if (auto symbol = templates::bundleImage("qrcode.viewfinder"))
        qrButtonHome->setImage(symbol.withRenderingMode(gfx::Image::RenderingMode::AlwaysTemplate));
    qrButtonHome->setTitle("Digital Card");
    qrButtonHome->setTitleColor(gfx::Color::white());
    qrButtonHome->setTintColor(gfx::Color::white());
    // Opposite insets on the two sides move the picture 4 points left and the title 4 right,
    // opening a gap of 8 without resizing either.
    qrButtonHome->setImageEdgeInsets({ 0, -4, 0, 4 });
    qrButtonHome->setTitleEdgeInsets({ 0, 4, 0, -4 });
    qrButtonHome->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Center);
    qrButtonHome->addTarget(&m_home, ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
        if (auto self = std::static_pointer_cast<QVDrawingsViewController>(weak.lock()))
            self->wizard().qrButtonAction2();
    });
    // Both transparent and hidden at first, so whatever shows the button must clear the hidden
    // flag and raise the alpha.
    qrButtonHome->setAlpha(0);
    qrButtonHome->setHidden(true);
    root->addSubview(qrButtonHome);
}

void CardFormSurroundings::touchesBegan()
{
    view()->endEditing(true);
    // The prompt counts as open as long as its "no" button isn't fully transparent, which includes
    // a fade still under way.
    if (deleteNOButton && deleteNOButton->alpha() != 0)
        m_home.intro().cancelDeletePrompt();
}

} // namespace ornivel
