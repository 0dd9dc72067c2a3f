#pragma once

#include "platform/gfx/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"
#include "templates/FrontCardItems.h"

#include <optional>
#include <string>
#include <vector>

namespace ornivel {
namespace templates {

// Where the card picture lies in a picker cell, computed once per card size
// and shared by all cells (the home screen keeps these values).
struct PreviewGeometry {
    std::optional<gfx::Size> premadeLogoSize;  // the card picture's size in the cell
    double premadeLogoScaleWidth { 0 };       // points per card unit across
    double premadeLogoScaleHeight { 0 };      // points per card unit down, for positions
    double premadeLogoSizeScaleHeight { 0 };  // points per card unit down, for box heights
    std::optional<double> premadeLogoXOffset; // cell's left edge to the card picture's
};

// What the contact form's fields hold as the preview reads them; a field that
// reports no text at all is absent (only the name treats that differently).
struct PreviewTexts {
    std::optional<std::string> company, slogan, name, title, telephone, location, email, url, extra;
};

struct PreviewSettings {
    bool euSize { false };           // the EU card (1004 × 650) rather than the US one
    bool forceSwapCompany { false }; // the front shows the name and title in place of company and slogan
    // The EU card's width ÷ height as the wizard rounds it (1.545).
    double euAspectRatio { 1.545 };
};

// The tags by which the editor hand-off finds the preview's views again.
enum PreviewTag {
    NameTag = 30,
    TitleTag = 31,
    IconTag = 32,
    CompanyTag = 33,
    SloganTag = 34,
    TelephoneTag = 35,
    LocationTag = 36,
    EmailTag = 37,
    URLTag = 38,
    ExtraTag = 39,
};

// The size a picture of `picture` takes when fitted by its proportions into
// `frame`; logged as "<width> <height>".
gfx::Size fittedImageSize(gfx::Size picture, gfx::Size frame);

// Fills the geometry from the empty card picture of the card size, fitted
// into a cell of `cellSize`. False when that picture is missing.
bool computePreviewGeometry(PreviewGeometry&, gfx::Size cellSize, const PreviewSettings&);

// Draws one side of a layout into an emptied picker cell: the background
// design, then the icon and the company and slogan (front) or the QR code
// and the seven contact texts (back), and finally the cell's background
// colour. Computes the geometry when it is missing. On a back side with a
// QR code it answers the vCard text the code carries; a code that cannot be
// rendered ends the preview there.
std::optional<std::string> renderLayoutPreview(const FrontCardItems&, bool backSide, const PreviewTexts&,
    const PreviewSettings&, PreviewGeometry&, ui::View& cell);

// Draws item `item` of the picker over `layouts` into an emptied cell: even
// items show a layout's front, odd ones its back. Answers the QR code's vCard
// text as renderLayoutPreview does; nothing for an item past the table.
std::optional<std::string> renderPickerItem(const std::vector<FrontCardItems>& layouts, int item,
    const PreviewTexts&, const PreviewSettings&, PreviewGeometry&, ui::View& cell);

// The layout's background design for one side ("front" or "back" followed
// by the number), at the EU size redrawn to fill 1004 × 650 first.
gfx::Image backgroundDesign(const std::string& side, const std::string& number, bool euSize);

}

} // namespace ornivel
