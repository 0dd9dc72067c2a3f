#pragma once

// The content a card made from a premade layout is filled with: its texts
// with their centres, boxes, fonts and colours, its logo and its background.
// The wizard's hand-off fills it on the editor (`editor.premade`); positions
// and sizes are in project units.

#include "platform/gfx/Color.h"
#include "platform/gfx/Rect.h"

#include <optional>
#include <string>

namespace ornivel {

struct PremadeCardContent {
    std::string companyText, sloganText;
    std::string companyFontName, sloganFontName;
    double companyFontSize { 12.0 }, sloganFontSize { 12.0 };
    std::optional<gfx::Color> companyColor, sloganColor;
    gfx::Size companySize, sloganSize;
    gfx::Point companyCenter, sloganCenter;

    std::string nameText, titleText, telephoneText, locationText, emailText, urlText, extraText;
    double nameTxtFontSize { 12.0 }, titleTxtFontSize { 12.0 }, telephoneTxtFontSize { 12.0 }, locationTxtFontSize { 12.0 },
        emailTxtFontSize { 12.0 }, urlTxtFontSize { 12.0 }, extraTxtFontSize { 12.0 };
    gfx::Point nameCenter, titleCenter, telephoneCenter, locationCenter, emailCenter, urlCenter, extraCenter;
    // The contact lines share one font and box; name and title take the
    // secondary colour, the other lines the extra colour.
    std::string extraTxtFontName;
    gfx::Size extraTxtSize;
    std::optional<gfx::Color> secondaryTxtColor, extraTxtColor;

    // The background picture's name ("front…" or "back…" with the layout's number).
    std::string bgTemplateName;
    std::string iconName;
    std::optional<gfx::Color> iconColor;
    gfx::Size iconSize;
    gfx::Point iconCenter;
};

} // namespace ornivel
