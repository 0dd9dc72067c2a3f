// Every premade layout's texts must read against the background design under
// them: the layouts' colours are fixed, so the artwork has to leave room.
#include "platform/gfx/Image.h"
#include "platform/gfx/Contrast.h"
#include "templates/BundleImage.h"
#include "templates/FrontCardItems.h"
#include "templates/PremadeLayoutTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

using namespace ornivel;

namespace {

// The luminance of the artwork where a text stands: the median over the
// width of the text's box and the middle half of its height, where a line's
// letters are (a thin stripe of the design under a text does not decide how
// it reads). Centres and boxes are card units; the artwork covers the card.
double luminanceUnder(const gfx::Image& artwork, gfx::Point centre, gfx::Size box)
{
    double sx = artwork.pixelWidth() / cardUnitsWide, sy = artwork.pixelHeight() / cardUnitsHigh;
    int left = std::max(0, int((centre.x - box.width / 2) * sx));
    int right = std::min(artwork.pixelWidth(), int((centre.x + box.width / 2) * sx));
    int top = std::max(0, int((centre.y - box.height / 4) * sy));
    int bottom = std::min(artwork.pixelHeight(), int((centre.y + box.height / 4) * sy));
    std::vector<double> under;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            uint32_t p = artwork.pixelARGB(x, y);
            under.push_back(gfx::relativeLuminanceOfPixel(p));
        }
    if (under.empty())
        return 0;
    std::nth_element(under.begin(), under.begin() + long(under.size() / 2), under.end());
    return under[under.size() / 2];
}

struct PlacedText {
    const char* name;
    bool back;
    std::optional<gfx::Color> colour;
    std::optional<gfx::Point> centre;
    std::optional<gfx::Size> box;
};

std::vector<PlacedText> textsOf(const FrontCardItems& l)
{
    return {
        { "company", false, l.companyColor, l.companyCenter, l.companySize },
        { "slogan", false, l.sloganColor, l.sloganCenter, l.sloganSize },
        { "name", true, l.secondaryTxtColor, l.nameCenter, l.extraTxtSize },
        { "title", true, l.secondaryTxtColor, l.titleCenter, l.extraTxtSize },
        { "telephone", true, l.extraTxtColor, l.telephoneCenter, l.extraTxtSize },
        { "location", true, l.extraTxtColor, l.locationCenter, l.extraTxtSize },
        { "email", true, l.extraTxtColor, l.emailCenter, l.extraTxtSize },
        { "url", true, l.extraTxtColor, l.urlCenter, l.extraTxtSize },
        { "extra", true, l.extraTxtColor, l.extraCenter, l.extraTxtSize },
    };
}

}

// Layouts without a design put their texts on the card colour the layout
// itself gives; those pairs are the layout's, not the artwork's.
TEST(LayoutTextContrast, EveryTextReadsAgainstTheArtworkUnderItAtThreeToOneOrMore)
{
    auto layouts = templates::premadeLayouts();
    ASSERT_EQ(layouts.size(), 139u);
    std::vector<std::string> unreadable;
    double lowest = 100;
    for (size_t index = 0; index < layouts.size(); ++index) {
        const auto& layout = layouts[index];
        auto design = layout.bgTemplateName.value_or("");
        if (design.empty())
            continue;
        gfx::Image artwork[2] = { templates::bundleImage("front" + design, "jpg"), templates::bundleImage("back" + design, "jpg") };
        ASSERT_FALSE(artwork[0].isNull() || artwork[1].isNull()) << "layout " << index << ": no design " << design;
        for (const auto& text : textsOf(layout)) {
            if (!text.colour || !text.centre || !text.box || text.colour->alpha() < 0.5)
                continue;
            double under = luminanceUnder(artwork[text.back ? 1 : 0], *text.centre, *text.box);
            double ratio = gfx::contrastRatio(gfx::relativeLuminance(*text.colour), under);
            lowest = std::min(lowest, ratio);
            if (ratio < 3) {
                std::ostringstream line;
                line << "layout " << index << " " << text.name << " (" << (text.back ? "back" : "front") << " design "
                     << design << "): " << ratio;
                unreadable.push_back(line.str());
            }
        }
    }
    EXPECT_TRUE(unreadable.empty()) << ::testing::PrintToString(unreadable);
    std::cout << "lowest contrast of any text: " << lowest << "\n";
}
