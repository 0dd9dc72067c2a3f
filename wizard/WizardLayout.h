#pragma once

#include "platform/gfx/Rect.h"
#include "components/DeviceClass.h"

#include <algorithm>
#include <optional>

// Geometry of the wizard's screens that depends only on sizes and the
// device class, kept apart from the views so that it can be checked.

// The card form (one row per device class).
namespace ornivel {

struct CardFormMetrics {
    DeviceClass device;
    double widthFactor;   // field width W = widthFactor × V − widthInset
    double widthInset;
    double fieldHeight;
    double platePadding;  // plate = (W + padding) × plateHeight
    double plateHeight;
    double fontSize;
    double firstRowCentre; // F
    double rowFactor;      // k
    double buttonHeight;
};
const CardFormMetrics& cardFormMetrics(DeviceClass);
double cardFormFieldWidth(const CardFormMetrics&, double viewWidth);
// Centre y of row r (0…8): F′ + k × (45 r − 30), F′ = F + the top inset.
double cardFormRowCentreY(const CardFormMetrics&, int row, double topSafeAreaInset);
// Top of the submit button: the last plate's centre plus a plate's height.
double cardFormSubmitY(const CardFormMetrics&, double topSafeAreaInset);
// Top of the "Digital Card" button, 50 points below the submit button's top
// on phones and 80 on pads; its bottom is the lowest point of the form.
double digitalCardButtonY(const CardFormMetrics&, double topSafeAreaInset);
double cardFormBottom(const CardFormMetrics&, double topSafeAreaInset);

// Where the card form stands on a screen of a given size. On a screen taller
// than wide: the rows, the submit button and the "Digital Card" button above.
// A pad turned wider than tall has no height for that column: the form moves
// up under the header (room left for the two intro lines), its rows close up
// (never so far that the plates touch) until the carousel under the form
// keeps a card one can aim at, and the two buttons share one row under the
// plates, "Create a card" on the left.
struct CardFormPlacement {
    double firstRowCentre; // F′, the top inset included
    double rowFactor;      // k
    gfx::Rect submit;
    gfx::Rect digitalCard;
    double rowCentreY(int row) const { return firstRowCentre + rowFactor * (45.0 * row - 30); }
    double bottom() const { return std::max(submit.maxY(), digitalCard.maxY()); }
};
CardFormPlacement cardFormPlacement(DeviceClass, gfx::Size screen, double topSafeAreaInset);

// The home carousel sits on the bottom edge, `bottomMargin` above it, and
// reaches `extraHeight` further down than its own height.
struct HomeCarouselPlacement {
    DeviceClass device;
    double bottomMargin;
    double extraHeight;
};
const HomeCarouselPlacement& homeCarouselPlacement(DeviceClass);
// The carousel's frame on a screen of this size for a carousel `height` tall.
gfx::Rect homeCarouselFrame(DeviceClass, gfx::Size screen, double height);
// The carousel's height: what is left under the whole form as placed for
// the screen (the cards are
// that tall, so every card takes touches), at most the card the gallery
// would show at its full width, and never less than a finger's width.
double homeCarouselHeight(DeviceClass, gfx::Size screen, double topSafeAreaInset);

// The template picker's grid.
gfx::Size templatePickerItemSize(DeviceClass, double screenWidth, bool euSize);
double templatePickerLineSpacing(DeviceClass);

// The bottom inset step of the picker grid when the size switch turns to
// EU (negative) or back to US: phones of the X, 6 and 6 Plus classes (and
// every pad, which the phone classification calls X) move by 25, X Max by 30.
double sizeSwitchInsetStep(bool toEU);

// The two cards of the final screen, side by side and mirrored about the
// middle: width = view width ÷ 3.2 on pads, ÷ 2.6 on phones; the height
// keeps the back picture's aspect.
struct FinalCardFrames {
    gfx::Rect front;
    gfx::Rect back;
    gfx::Rect frontWhite;
    gfx::Rect backWhite;
};
// None when the back picture has no size.
std::optional<FinalCardFrames> finalCardFrames(bool pad, gfx::Rect view, gfx::Size backPicture, double centreBandMidY);

} // namespace ornivel
