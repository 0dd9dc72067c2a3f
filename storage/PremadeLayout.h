#pragma once

#include "storage/CardScale.h"
#include "storage/PremadeCardContent.h"

#include "platform/gfx/Color.h"
#include "platform/gfx/Rect.h"

#include <optional>
#include <string>
#include <string_view>

// The values of a premade layout that a card made from it is filled with:
// the editor's premade content and its QR code (in project units).
namespace ornivel {

struct PremadeLayout : PremadeCardContent {
    std::string qrTemplate;
    gfx::Size qrSize;
    gfx::Point qrCenter;
    // The text the card's QR code carries (qrCodeStringg).
    std::string qrCodeString;

    // True when any field is set: the editor was opened on a premade layout.
    bool isSet() const;
};

// Where the filling of a premade layout takes over while a side loads.
namespace premadefilling {

// The parking point far off the card where placeholders without text, and
// deleted layers kept for undo, wait.
inline constexpr gfx::Point kParkingPoint { 4400, 4400 };

// A project made from a premade layout and opened for the first time. Only
// then are its layers placeholders; an ordinary project keeps what it saved.
bool isFillingPremadeLayout(bool isNewProject, const PremadeLayout&);

// Whether a layer that has a label archive is a placeholder label: the company
// or slogan text is set, or this is the back of a project being created.
bool labelArchiveIsPlaceholder(const PremadeLayout&, bool isFrontCardProject, bool isNewProject);

// What a layer without a label archive becomes.
enum class PictureRule {
    None,
    Background,        // the layout's background picture, filling the card; renamed "Brand"
    ParkedBlank,       // "blankLayer" parked off the card; renamed "Brand"
    Logo,              // the layout's icon
    QRCode,            // the layout's styled QR code
};
PictureRule pictureRule(std::string_view layerName, const PremadeLayout&, bool isFrontCardProject);

// Frame and centre in card points of the logo and the QR code. The QR box is
// divided by rx in both directions so the code stays square.
gfx::Rect logoFrame(const PremadeLayout&, const CardScale&);
gfx::Point logoCenter(const PremadeLayout&, const CardScale&);
gfx::Rect qrFrame(const PremadeLayout&, const CardScale&);
gfx::Point qrCenter(const PremadeLayout&, const CardScale&);

// One row of placeholder texts.
struct PlaceholderRow {
    std::string_view placeholder;
    std::string text;
    std::string fontName;
    double fontSize { 0 };
    std::optional<gfx::Color> color;
    gfx::Size box;
    gfx::Point center;
    // Contact lines are moved sideways after fitting (placeTemplateLabelClosure);
    // the company and the slogan stay centred.
    bool corrected { false };
};
// The first row whose placeholder equals the label's text, or none.
std::optional<PlaceholderRow> placeholderRow(const PremadeLayout&, std::string_view labelText);

// Geometry of a filled placeholder label in card points.
struct PlaceholderLabelPlacement {
    gfx::Rect initialFrame;  // (0, 0, box) in project units, as the label is created
    gfx::Rect bounds;        // (0, 0, box width / rx, box height / ry)
    double fontSize { 0 };   // row size / rx
    gfx::Point center;       // row centre / (rx, ry)
};
PlaceholderLabelPlacement placement(const PlaceholderRow&, const CardScale&);

// The corrected centre of a contact line after its label was fitted to its
// text: moved right by (label bounds width − w0 − d) / 2 with w0 = box width / rx
// and d = label frame width − layer view frame width.
gfx::Point correctedCenter(gfx::Point labelCenter, double labelBoundsWidth, double labelFrameWidth, double layerViewFrameWidth,
    const PlaceholderRow&, const CardScale&);

}

} // namespace ornivel
