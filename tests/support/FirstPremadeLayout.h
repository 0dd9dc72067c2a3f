#pragma once
// The first row of the premade layout table as the wizard fills it from the
// picker's preview (background, tinted icon, name and slogan), for tests
// that make a card from a premade layout without going through the wizard.
#include "storage/PremadeCardContent.h"

#include <string>

using namespace ornivel;

namespace testsupport {

inline PremadeCardContent firstPremadeLayout(std::string companyText)
{
    PremadeCardContent content;
    content.bgTemplateName = "front1";
    content.iconName = "vectorDesign179";
    content.iconColor = gfx::Color::rgb(0xEC / 255.0, 0x18 / 255.0, 0x49 / 255.0);
    content.iconSize = { 900, 900 };
    content.iconCenter = { 2975, 1200 };
    content.companyText = std::move(companyText);
    content.companyFontName = "Beuron-Regular";
    content.companyFontSize = 420;
    content.companyColor = gfx::Color::white();
    content.companySize = { 3400, 1200 };
    content.companyCenter = { 2975, 2200 };
    content.sloganText = "Good cards";
    content.sloganFontName = "Beuron-Regular";
    content.sloganFontSize = 260;
    content.sloganColor = gfx::Color::white();
    content.sloganSize = { 3400, 800 };
    content.sloganCenter = { 2975, 2800 };
    return content;
}

}
