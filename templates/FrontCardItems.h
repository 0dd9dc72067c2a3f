#pragma once

#include "platform/gfx/Color.h"
#include "platform/gfx/Point.h"
#include "platform/gfx/Size.h"

#include <optional>
#include <string>

// One premade card layout: the fonts, colours, positions and sizes a new
// card's texts get, where its icon and QR code go, and the background under
// them. The front carries the company, the slogan and the icon; the back the
// seven contact texts and the QR code.
//
// Positions and sizes are card units: a card is 5950 units wide and 3400
// high, x to the right and y down from the top-left corner; a centre is the
// middle of the element's box. A missing background design, icon or QR code
// is the empty string, never an absent value.
namespace ornivel {

struct FrontCardItems {
    std::optional<int> place;
    std::optional<std::string> companyFontName;
    std::optional<std::string> sloganFontName;
    std::optional<std::string> extraTxtFontName;
    std::optional<gfx::Point> companyCenter;
    std::optional<gfx::Point> sloganCenter;
    std::optional<gfx::Point> iconCenter;
    std::optional<gfx::Point> nameCenter;
    std::optional<gfx::Point> titleCenter;
    std::optional<gfx::Point> telephoneCenter;
    std::optional<gfx::Point> locationCenter;
    std::optional<gfx::Point> emailCenter;
    std::optional<gfx::Point> urlCenter;
    std::optional<gfx::Point> extraCenter;
    std::optional<gfx::Size> companySize;
    std::optional<gfx::Size> sloganSize;
    std::optional<gfx::Size> iconSize;
    std::optional<gfx::Size> extraTxtSize;
    std::optional<gfx::Color> companyColor;
    std::optional<gfx::Color> sloganColor;
    std::optional<gfx::Color> extraTxtColor;     // telephone, address, e-mail, web address, extra line
    std::optional<gfx::Color> secondaryTxtColor; // name and job title
    std::optional<gfx::Color> backgroundColor;
    std::optional<std::string> bgTemplateName; // "1"…"76": the images "front<n>" and "back<n>"
    std::optional<double> fontOffset;          // points added to the preview's company font size of 40
    std::optional<double> yPointOffset;        // moves the company text down when there is no slogan
    std::optional<std::string> iconName;
    std::optional<gfx::Color> iconColor; // clear: the icon keeps its own colours
    std::optional<gfx::Point> qrCenter;
    std::optional<std::string> qrTemplate; // "temp1"…"temp9"
    std::optional<gfx::Size> qrSize;
};

// Card units of a US card made from a layout.
inline constexpr double cardUnitsWide = 5950;
inline constexpr double cardUnitsHigh = 3400;

} // namespace ornivel
