// Tests of filling a card from a premade layout.
#include "storage/LayerPicturePlacement.h"
#include "storage/PremadeLayout.h"

#include "platform/gfx/ImageContext.h"

#include <gtest/gtest.h>

using namespace ornivel;

namespace {

// Takes red from the top of the 24 bits, then green and blue, and scales each from 0–255 to 0–1.
// 0xEC1849 gives 236, 24 and 73, about 0.925, 0.094 and 0.286. Higher bits are masked off and
// alpha is always 1.
gfx::Color hex(uint32_t value)
{
    return gfx::Color::rgb(((value >> 16) & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0, (value & 0xFF) / 255.0, 1);
}

// The four layouts given in full (rows 0, 7, 32 and 138), as the wizard hands
// them to the editor: the contact form's texts, the font sizes of the preview.
struct GivenLayout {
    int place;
    PremadeLayout layout;
};

PremadeLayout withContactTexts(PremadeLayout layout)
{
    layout.companyText = "Ornivel";
    layout.sloganText = "Cards that last";
    layout.nameText = "Ada Lovelace";
    layout.titleText = "Analyst";
    layout.telephoneText = "+1 555 0100";
    layout.locationText = "London";
    layout.emailText = "ada@example.com";
    layout.urlText = "example.com";
    layout.extraText = "";
    layout.companyFontSize = layout.sloganFontSize = 300;
    layout.nameTxtFontSize = layout.titleTxtFontSize = layout.telephoneTxtFontSize = layout.locationTxtFontSize
        = layout.emailTxtFontSize = layout.urlTxtFontSize = layout.extraTxtFontSize = 160;
    layout.qrCodeString = "BEGIN:VCARD\nVERSION:2.1\nN:Lovelace;Ada\nEND:VCARD";
    return layout;
}

// Row 0 is written out in full and the others start as copies of it, so a changed value in row 0
// also reaches each row that does not set it again. Tests pick rows by position in the returned
// list, not by place: index 2 is row 32 and index 3 is row 138.
std::vector<GivenLayout> givenLayouts()
{
    PremadeLayout row0;
    row0.companyFontName = row0.sloganFontName = "Beuron-Regular";
    row0.extraTxtFontName = "Verdana";
    row0.companyCenter = { 2975, 2200 };
    row0.sloganCenter = { 2975, 2800 };
    row0.iconCenter = { 2975, 1200 };
    row0.nameCenter = { 4700, 1500 };
    row0.titleCenter = { 4700, 1900 };
    row0.telephoneCenter = { 1550, 1900 };
    row0.locationCenter = { 1550, 1100 };
    row0.emailCenter = { 1550, 1500 };
    row0.urlCenter = { 1550, 2300 };
    row0.extraCenter = { 1550, 3000 };
    row0.companySize = { 3400, 1200 };
    row0.sloganSize = { 3400, 800 };
    row0.iconSize = { 900, 900 };
    row0.extraTxtSize = { 2500, 500 };
    row0.companyColor = row0.sloganColor = row0.secondaryTxtColor = hex(0xffffff);
    row0.extraTxtColor = hex(0x101528);
    row0.bgTemplateName = "front1";
    row0.iconName = "vectorDesign179";
    row0.iconColor = hex(0xEC1849);
    row0.qrCenter = { 5230, 1680 };
    row0.qrTemplate = "temp1";
    row0.qrSize = { 1200, 1200 };

    PremadeLayout row7 = row0;
    row7.companyFontName = "BeuronExtended-Regular";
    row7.sloganFontName = "BeuronCondensed-Regular";
    row7.nameCenter = { 4700, 1600 };
    row7.titleCenter = { 4700, 1900 };
    row7.telephoneCenter = { 1750, 1750 };
    row7.locationCenter = { 1750, 950 };
    row7.emailCenter = { 1750, 1350 };
    row7.urlCenter = { 1750, 2150 };
    row7.extraCenter = { 1750, 2550 };
    row7.extraTxtColor = hex(0x5CAB7D);
    // With no background and no QR template, this is the row that leads to ParkedBlank for the
    // wallpaper and to the logo for the back's QR placeholder.
    row7.bgTemplateName = "";
    row7.iconName = "vectorDesign15";
    row7.iconColor = hex(0x4CAF50);
    row7.qrCenter = { 5200, 850 };
    row7.qrTemplate = "";
    row7.qrSize = { 1100, 1100 };

    PremadeLayout row32 = row0;
    row32.companyFontName = "SquareGrotesk-SemiBold";
    row32.sloganFontName = "Copperplate";
    row32.companyCenter = { 2975, 1200 };
    row32.sloganCenter = { 2975, 1900 };
    row32.nameCenter = { 1400, 1600 };
    row32.titleCenter = { 1400, 1800 };
    row32.telephoneCenter = { 4550, 1700 };
    row32.locationCenter = { 4550, 900 };
    row32.emailCenter = { 4550, 1300 };
    row32.urlCenter = { 4550, 2100 };
    row32.extraCenter = { 4550, 2500 };
    row32.companyColor = row32.sloganColor = hex(0x212121);
    row32.extraTxtColor = hex(0xffffff);
    row32.secondaryTxtColor = hex(0x101528);
    row32.bgTemplateName = "front11";
    // The icon name and colour copied from row 0 have to be cleared. This row then covers the case
    // without an icon, where "Brand" gets None.
    row32.iconName = "";
    row32.iconColor.reset();
    row32.qrCenter = { 2470, 1737 };
    row32.qrTemplate = "temp2";
    // The sides differ here, which lets the placement test see whether the QR box keeps its
    // proportions.
    row32.qrSize = { 1100, 1070 };

    PremadeLayout row138 = row0;
    row138.companyFontName = row138.sloganFontName = "BabelStoneModern";
    row138.companyCenter = { 2975, 2100 };
    row138.iconCenter = { 2975, 1100 };
    row138.nameCenter = { 2500, 800 };
    row138.titleCenter = { 2500, 1100 };
    row138.telephoneCenter = { 2500, 2200 };
    row138.locationCenter = { 2500, 1600 };
    row138.emailCenter = { 2500, 1900 };
    row138.urlCenter = { 2500, 2500 };
    row138.extraCenter = { 2500, 2800 };
    row138.iconSize = { 1400, 1400 };
    row138.extraTxtSize = { 3000, 500 };
    row138.companyColor = row138.sloganColor = row138.extraTxtColor = row138.secondaryTxtColor = hex(0x000000);
    row138.bgTemplateName = "front76";
    row138.iconName = "vectorDesign95";
    row138.iconColor = hex(0x000000);
    row138.qrCenter = { 3300, 1750 };
    row138.qrTemplate = "temp2";
    row138.qrSize = { 1100, 1100 };

    return { { 0, withContactTexts(row0) }, { 7, withContactTexts(row7) }, { 32, withContactTexts(row32) },
        { 138, withContactTexts(row138) } };
}

using premadefilling::PictureRule;

}

TEST(PremadeFilling, PicturePlaceholdersOfTheFourGivenLayouts)
{
    for (auto& [place, layout] : givenLayouts()) {
        SCOPED_TRACE(place);
        bool hasBackground = !layout.bgTemplateName.empty();
        EXPECT_EQ(premadefilling::pictureRule("Wallpaper", layout, true), hasBackground ? PictureRule::Background : PictureRule::ParkedBlank);
        EXPECT_EQ(premadefilling::pictureRule("Wallpaper", layout, false), hasBackground ? PictureRule::Background : PictureRule::ParkedBlank);
        // The front's picture placeholder carries the icon, when the layout has one.
        EXPECT_EQ(premadefilling::pictureRule("Brand", layout, true), layout.iconName.empty() ? PictureRule::None : PictureRule::Logo);
        // The back's QR placeholder carries the code whenever the layout has one, even beside an icon.
        auto backQR = premadefilling::pictureRule("QR", layout, false);
        // Only row 7 has no QR template. Its icon then takes the place of the code, so the
        // expected rule is Logo.
        if (!layout.qrTemplate.empty())
            EXPECT_EQ(backQR, PictureRule::QRCode);
        else
            EXPECT_EQ(backQR, layout.iconName.empty() ? PictureRule::None : PictureRule::Logo);
    }
}

TEST(PremadeFilling, OnlyAProjectBeingCreatedFromALayoutIsFilled)
{
    // A default layout counts as no layout. Both conditions are needed: the flag with an ordinary
    // layout fails, and so does a real layout without the flag.
    PremadeLayout ordinary;
    EXPECT_FALSE(premadefilling::isFillingPremadeLayout(true, ordinary));
    EXPECT_FALSE(premadefilling::isFillingPremadeLayout(false, givenLayouts()[0].layout));
    EXPECT_TRUE(premadefilling::isFillingPremadeLayout(true, givenLayouts()[0].layout));
}

TEST(PremadeFilling, LabelRowsTakeTheirTextFontColourAndBox)
{
    for (auto& [place, layout] : givenLayouts()) {
        SCOPED_TRACE(place);
        // The company has a font and a box of its own, and its corrected flag is clear. The name
        // takes the font and box of the extra text, and its corrected flag is set.
        auto company = premadefilling::placeholderRow(layout, "company");
        ASSERT_TRUE(company);
        EXPECT_EQ(company->text, "Ornivel");
        EXPECT_EQ(company->fontName, layout.companyFontName);
        EXPECT_EQ(company->box, layout.companySize);
        EXPECT_EQ(company->center, layout.companyCenter);
        EXPECT_FALSE(company->corrected);

        auto name = premadefilling::placeholderRow(layout, "name");
        ASSERT_TRUE(name);
        EXPECT_EQ(name->fontName, layout.extraTxtFontName);
        EXPECT_EQ(name->color, layout.secondaryTxtColor);
        EXPECT_EQ(name->box, layout.extraTxtSize);
        EXPECT_TRUE(name->corrected);
        auto telephone = premadefilling::placeholderRow(layout, "telephone");
        EXPECT_EQ(telephone->color, layout.extraTxtColor);
        EXPECT_EQ(telephone->center, layout.telephoneCenter);

        // An empty text parks its label; an unknown word gives no row.
        EXPECT_TRUE(premadefilling::placeholderRow(layout, "extra")->text.empty());
        // The word is matched with its case, so "Company" is unknown although "company" is a row.
        EXPECT_FALSE(premadefilling::placeholderRow(layout, "Company"));
    }
}

TEST(PremadeFilling, PlacesRowsInCardPointsOnUSAndEuropeanCards)
{
    auto layout = givenLayouts()[0].layout;
    // The divisors turn template units into card points. A width of 595 for 5950 units gives 10,
    // so the email centre 1550, 1500 lands at 155, 150, the 2500 × 500 box becomes 250 × 50 and
    // the font size 160 becomes 16.
    auto us = CardScale::forCard(5950, 3400, 595);
    EXPECT_DOUBLE_EQ(us.rx, 10);
    EXPECT_DOUBLE_EQ(us.ry, 10);
    auto row = *premadefilling::placeholderRow(layout, "email");
    auto placed = premadefilling::placement(row, us);
    EXPECT_EQ(placed.initialFrame, gfx::Rect(0, 0, 2500, 500));
    EXPECT_EQ(placed.bounds, gfx::Rect(0, 0, 250, 50));
    EXPECT_DOUBLE_EQ(placed.fontSize, 16);
    EXPECT_EQ(placed.center, gfx::Point(155, 150));

    // 5253 × 3400 is 1.545: the horizontal divisor comes from the European formula.
    ASSERT_TRUE(CardScale::hasEuropeanProportions(5253, 3400));
    ASSERT_FALSE(CardScale::hasEuropeanProportions(1050, 600));
    double w = 525.3;
    auto eu = CardScale::forCard(5253, 3400, w);
    // With w = 525.3 this is 11.3269 - (0.1 - 0.0883), about 11.3151. The email centre then moves
    // from 155 to about 136.99 across, while the vertical divisor stays 10 and leaves it at 150.
    EXPECT_DOUBLE_EQ(eu.rx, 5950 / w - (w / 5253 - w / 5950));
    EXPECT_DOUBLE_EQ(eu.ry, 10);
    auto euPlaced = premadefilling::placement(row, eu);
    EXPECT_DOUBLE_EQ(euPlaced.center.x, 1550 / eu.rx);
    EXPECT_DOUBLE_EQ(euPlaced.center.y, 150);
    EXPECT_DOUBLE_EQ(euPlaced.bounds.size.width, 2500 / eu.rx);

    // The QR box keeps its proportions: both sides divided by rx.
    auto qr = premadefilling::qrFrame(givenLayouts()[2].layout, eu);
    // Dividing the height by ry instead would give about 97.2 × 107 and a ratio of 0.91, not 1.03.
    EXPECT_DOUBLE_EQ(qr.size.width / qr.size.height, 1100.0 / 1070.0);
    EXPECT_EQ(premadefilling::logoCenter(layout, us), gfx::Point(297.5, 120));
    EXPECT_EQ(premadefilling::logoFrame(layout, us), gfx::Rect(0, 0, 90, 90));
}

TEST(PremadeFilling, ContactLinesAreMovedByHalfTheFittedWidthDifference)
{
    auto layout = givenLayouts()[3].layout;
    auto scale = CardScale::forCard(5950, 3400, 595);
    auto row = *premadefilling::placeholderRow(layout, "url");
    // Box 300 points; the label fitted to 200, its frame 10 wider than the layer view.
    auto center = premadefilling::correctedCenter({ 250, 250 }, 200, 210, 200, row, scale);
    // The row's box is 3000 / 10 = 300 points wide. Half of 200 - 300 - 10 is -55, so the centre
    // moves left from 250 to 195 and its height stays.
    EXPECT_EQ(center, gfx::Point(250 + (200 - 300 - 10) / 2.0, 250));
}

TEST(PremadeFilling, PlaceholderLabelsFollowTheTemplateTest)
{
    // An empty layout leaves the answer to the two flags: of the pairs tried, only false with true
    // gives a placeholder. A filled layout is a placeholder even with true and false.
    PremadeLayout empty;
    EXPECT_FALSE(premadefilling::labelArchiveIsPlaceholder(empty, true, true));
    EXPECT_TRUE(premadefilling::labelArchiveIsPlaceholder(empty, false, true));
    EXPECT_FALSE(premadefilling::labelArchiveIsPlaceholder(empty, false, false));
    EXPECT_TRUE(premadefilling::labelArchiveIsPlaceholder(givenLayouts()[0].layout, true, false));
}

namespace {

gfx::Image pictureWithVisibleBox(gfx::Size size, gfx::Rect visible)
{
    gfx::ImageContext context(size, false, 1);
    context.context().setFillColor(gfx::Color::black());
    context.context().fillRect(visible);
    return context.image();
}

}

TEST(LayerPicture, SizesPicturesAndQRCodesFromTheCardsShorterSide)
{
    gfx::Size card { 1050, 600 };
    // A visible part of 400 × 300 pixels.
    EXPECT_EQ(*layerpicture::placedSize({ 10, 20, 400, 300 }, card, false), gfx::Size(800, 600));
    // This square code is placed at a third of the card's shorter side, 600 / 3 = 200. The
    // ordinary picture above is scaled to the full shorter side instead, 300 to 600, which doubles
    // its width to 800.
    EXPECT_EQ(*layerpicture::placedSize({ 0, 0, 600, 600 }, card, true, { 600, 600 }), gfx::Size(200, 200));
    // A wide QR image keeps the full height.
    EXPECT_EQ(*layerpicture::placedSize({ 0, 0, 600, 300 }, card, true, { 600, 300 }), gfx::Size(1200, 600));
}

TEST(LayerPicture, PlacesNothingForADegenerateTrim)
{
    // Without a width or a height there is no ratio to scale by, so an empty result comes back and
    // callers must check before reading it.
    EXPECT_FALSE(layerpicture::placedSize({ 0, 0, 0, 0 }, { 1050, 600 }, false));
    EXPECT_FALSE(layerpicture::placedSize({ 0, 5, 100, 0 }, { 1050, 600 }, false));
}

TEST(LayerPicture, ScalesToFitCentredAndCropsTheVisiblePart)
{
    auto picture = pictureWithVisibleBox({ 200, 100 }, { 50, 25, 100, 50 });
    // The fit uses the smaller of 400 / 200 and 400 / 100, which is 2. The 400 × 200 result leaves
    // 100 rows above and below, so the box's top is 25 × 2 + 100 = 150.
    auto scaled = layerpicture::scaleImage(picture, { 400, 400 });
    ASSERT_EQ(scaled.pixelWidth(), 400);
    ASSERT_EQ(scaled.pixelHeight(), 400);
    // Fitted to 400 × 200 and centred vertically: the box lands at (100, 150, 200, 100).
    auto cut = layerpicture::cropImage(scaled, { 100, 150, 200, 100 });
    ASSERT_EQ(cut.pixelWidth(), 200);
    EXPECT_EQ(cut.scale(), 1);
    // A rectangle beyond the picture and an empty picture both give an empty image, which tests as
    // false.
    EXPECT_FALSE(layerpicture::cropImage(scaled, { 500, 500, 10, 10 }));
    EXPECT_FALSE(layerpicture::cropImage({}, { 0, 0, 10, 10 }));

    // Scaling an empty image still gives a picture of the requested width.
    auto blank = layerpicture::scaleImage({}, { 30, 20 });
    EXPECT_EQ(blank.pixelWidth(), 30);
}
