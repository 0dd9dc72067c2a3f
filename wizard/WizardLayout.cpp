// The wizard screens' geometry from sizes and device class: card form rows, its placement and the home carousel's place.
#include "wizard/WizardLayout.h"

#include "components/DeviceClass.h"
#include "templates/CardSize.h"

#include <algorithm>
#include <optional>

namespace ornivel {
namespace {

// The other pad classes take V/2 − 100 and subtract 260 or 220; the 12.9-inch
// pad takes 220 as well, which leaves a field that can be typed into.
constexpr CardFormMetrics kCardForm[] = {
    { DeviceClass::iPhone6Plus, 1, 210, 18, 15, 33, 15.2, 230, 0.85, 40 },
    { DeviceClass::iPhone6, 1, 190, 19, 15, 29, 9, 212, 0.75, 34 },
    // The 4-inch phone: smaller plates closer together, under two short intro
    // lines, and the two buttons in one row (kShortPhoneButtonGap).
    { DeviceClass::iPhone5, 1, 150, 17, 15, 27, 11, 120, 0.7, 36 },
    { DeviceClass::iPhoneXMax, 1, 170, 20, 20, 40, 15.2, 250, 1.0, 43 },
    { DeviceClass::iPhoneX, 1, 170, 20, 20, 40, 15.2, 210, 1.0, 40 },
    { DeviceClass::OtherPhone, 1, 170, 20, 20, 40, 15.2, 230, 1.0, 80 },
    { DeviceClass::iPadPro, 0.5, 320, 26, 20, 46, 16, 500, 1.3, 60 },
    { DeviceClass::iPadPro11, 0.5, 360, 26, 20, 46, 15, 400, 1.3, 50 },
    { DeviceClass::iPadPro105, 0.5, 360, 23, 20, 43, 15.2, 380, 1.2, 45 },
    { DeviceClass::iPadSmall, 0.5, 320, 20, 20, 40, 15.2, 360, 1.05, 45 },
    { DeviceClass::OtherPad, 0.5, 320, 20, 20, 40, 15.2, 500, 1.0, 45 },
};

constexpr HomeCarouselPlacement kHomeCarousel[] = {
    { DeviceClass::iPhone6Plus, 17, 0 },
    { DeviceClass::iPhone6, 30, 5 },
    { DeviceClass::iPhoneXMax, 30, 0 },
    { DeviceClass::iPhoneX, 30, 0 },
    { DeviceClass::OtherPhone, 30, 0 },
    { DeviceClass::iPadPro, 60, 0 },
    { DeviceClass::iPadPro11, 40, 0 },
    { DeviceClass::iPadPro105, 35, 0 },
    { DeviceClass::OtherPad, 30, 0 },
};

// A pad wider than tall: the first plate's top this far below the top inset
// (the header's buttons, the top animation's dots and the two intro lines
// above it), the carousel kept at least this tall under the form, plates at
// least this far apart, and the gap between the two buttons of the shared row.
constexpr double kLandscapeFormTop = 170;
constexpr double kLandscapeCarouselHeight = 80;
constexpr double kLandscapePlateGap = 4;
constexpr double kLandscapeButtonGap = 10;

// The 4-inch phone's button row: as wide as the screen less these margins,
// the two buttons this far apart.
constexpr double kShortPhoneButtonMargin = 20;
constexpr double kShortPhoneButtonGap = 10;

// Room left between the "Digital Card" button and the carousel's cards.
constexpr double kCarouselGapBelowForm = 6;
// A card lower than this is hard to hit with a finger.
constexpr double kSmallestCarouselHeight = 36;

struct PickerGridMetrics {
    DeviceClass device;
    double divisor;
    double lineSpacing;
};
constexpr PickerGridMetrics kPickerGrid[] = {
    { DeviceClass::iPhoneX, 1.2, 25 },
    { DeviceClass::iPhone6, 1.2, 25 },
    // The 4-inch phone's column of a front over its back fits under the
    // title and the size switch, above "Load more".
    { DeviceClass::iPhone5, 1.5, 30 },
    { DeviceClass::OtherPhone, 1.2, 30 },
    { DeviceClass::iPadPro, 2.2, 60 },
    { DeviceClass::iPadSmall, 2.26, 40 },
    { DeviceClass::OtherPad, 2.24, 60 },
};

}

const CardFormMetrics& cardFormMetrics(DeviceClass device)
{
    return rowFor<CardFormMetrics>(kCardForm, device);
}

double cardFormFieldWidth(const CardFormMetrics& metrics, double viewWidth)
{
    double width = metrics.widthFactor * viewWidth - metrics.widthInset;
    // The pad rows were made for wide screens; on a pad held upright they
    // leave a field too narrow to type in, so half the view is the least.
    if (isPad(metrics.device))
        width = std::max(width, viewWidth / 2);
    return width;
}

double cardFormRowCentreY(const CardFormMetrics& metrics, int row, double topSafeAreaInset)
{
    return metrics.firstRowCentre + topSafeAreaInset + metrics.rowFactor * (45.0 * row - 30);
}

double cardFormSubmitY(const CardFormMetrics& metrics, double topSafeAreaInset)
{
    return cardFormRowCentreY(metrics, 8, topSafeAreaInset) + metrics.plateHeight;
}

double digitalCardButtonY(const CardFormMetrics& metrics, double topSafeAreaInset)
{
    return cardFormSubmitY(metrics, topSafeAreaInset) + (isPad(metrics.device) ? 80 : 50);
}

double cardFormBottom(const CardFormMetrics& metrics, double topSafeAreaInset)
{
    return digitalCardButtonY(metrics, topSafeAreaInset) + metrics.buttonHeight;
}

CardFormPlacement cardFormPlacement(DeviceClass device, gfx::Size screen, double topSafeAreaInset)
{
    const auto& metrics = cardFormMetrics(device);
    double width = screen.width;
    if (device == DeviceClass::iPhone5) {
        // The column of the taller phones runs past this screen's foot: the
        // two buttons share the row under the plates, "Create a card" on the left.
        double y = cardFormSubmitY(metrics, topSafeAreaInset);
        double half = (width - 2 * kShortPhoneButtonMargin - kShortPhoneButtonGap) / 2;
        return {
            metrics.firstRowCentre + topSafeAreaInset,
            metrics.rowFactor,
            { kShortPhoneButtonMargin, y, half, metrics.buttonHeight },
            { width / 2 + kShortPhoneButtonGap / 2, y, half, metrics.buttonHeight },
        };
    }
    if (!isPad(device) || screen.width <= screen.height) {
        double digitalY = digitalCardButtonY(metrics, topSafeAreaInset);
        return {
            metrics.firstRowCentre + topSafeAreaInset,
            metrics.rowFactor,
            { 60, cardFormSubmitY(metrics, topSafeAreaInset), width - 120, metrics.buttonHeight },
            isPad(device) ? gfx::Rect { 0, digitalY, width, metrics.buttonHeight }
                          : gfx::Rect { 20, digitalY, width - 40, metrics.buttonHeight },
        };
    }
    // Below the name row's centre: eight row steps of 45 k, a plate's height
    // to the buttons' top, and the buttons.
    double nameCentre = topSafeAreaInset + kLandscapeFormTop + metrics.plateHeight / 2;
    double carouselTop = screen.height - homeCarouselPlacement(device).bottomMargin - kLandscapeCarouselHeight - kCarouselGapBelowForm;
    double fitting = (carouselTop - nameCentre - metrics.plateHeight - metrics.buttonHeight) / (8 * 45.0);
    double closest = (metrics.plateHeight + kLandscapePlateGap) / 45.0;
    double k = std::max(std::min(metrics.rowFactor, fitting), closest);
    double buttonsY = nameCentre + 8 * 45.0 * k + metrics.plateHeight;
    double plateWidth = cardFormFieldWidth(metrics, width) + metrics.platePadding;
    double left = width / 2 - plateWidth / 2;
    double half = (plateWidth - kLandscapeButtonGap) / 2;
    return {
        nameCentre + 30 * k,
        k,
        { left, buttonsY, half, metrics.buttonHeight },
        { width / 2 + kLandscapeButtonGap / 2, buttonsY, half, metrics.buttonHeight },
    };
}

const HomeCarouselPlacement& homeCarouselPlacement(DeviceClass device)
{
    return rowFor<HomeCarouselPlacement>(kHomeCarousel, device);
}

gfx::Rect homeCarouselFrame(DeviceClass device, gfx::Size screen, double height)
{
    const auto& placement = homeCarouselPlacement(device);
    return { 0, screen.height - height - placement.bottomMargin, screen.width, height + placement.extraHeight };
}

double homeCarouselHeight(DeviceClass device, gfx::Size screen, double topSafeAreaInset)
{
    double formBottom = cardFormPlacement(device, screen, topSafeAreaInset).bottom();
    double room = screen.height - homeCarouselPlacement(device).bottomMargin - formBottom - kCarouselGapBelowForm;
    double fullCard = screen.width * (isPad(device) ? 0.42 : 0.62) / cardAspectRatio(CardSize::US);
    return std::max(std::min(room, fullCard), kSmallestCarouselHeight);
}

gfx::Size templatePickerItemSize(DeviceClass device, double screenWidth, bool euSize)
{
    double ratio = cardAspectRatio(euSize ? CardSize::EU : CardSize::US);
    double width = screenWidth / rowFor<PickerGridMetrics>(kPickerGrid, device).divisor;
    return { width, width / ratio };
}

double templatePickerLineSpacing(DeviceClass device)
{
    return rowFor<PickerGridMetrics>(kPickerGrid, device).lineSpacing;
}

double sizeSwitchInsetStep(bool toEU)
{
    double step = 0;
    switch (CurrentDeviceCheck::getDeviceName()) {
    case DeviceType::iPhone6:
    case DeviceType::iPhone6Plus:
    case DeviceType::iPhoneX: step = 25; break;
    case DeviceType::iPhoneXMax: step = 30; break;
    default: break;
    }
    return toEU ? -step : step;
}

std::optional<FinalCardFrames> finalCardFrames(bool pad, gfx::Rect view, gfx::Size backPicture, double centreBandMidY)
{
    if (backPicture.width <= 0 || backPicture.height <= 0)
        return std::nullopt;
    double width = view.width() / (pad ? 3.2 : 2.6);
    double aspect = backPicture.width / backPicture.height;
    double height = width / aspect;
    double y = centreBandMidY / 1.9;
    double frontX = (view.width() / 2 - width) / 1.2 + width / 2;
    double backX = view.width() - frontX;
    auto centred = [](double cx, double cy, double w, double h) { return gfx::Rect { cx - w / 2, cy - h / 2, w, h }; };
    return FinalCardFrames {
        centred(frontX, y, width, height),
        centred(backX, y, width, height),
        centred(frontX, y, width + 6, height + 6),
        centred(backX, y, width + 6, height + 6),
    };
}

} // namespace ornivel
