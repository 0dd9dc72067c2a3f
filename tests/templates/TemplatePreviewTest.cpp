// Tests of the template picker's previews.
#include "templates/TemplatePreview.h"

#include "platform/gfx/Context.h"
#include "platform/gfx/FontFace.h"
#include "platform/gfx/FontMap.h"
#include "platform/gfx/ImageContext.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TextField.h"
#include "templates/PremadeLayoutTable.h"
#include "tests/platform/ui/UiFixture.h"
#include "tests/support/ScreenChecker.h"
#include "tests/templates/QRScanning.h"
#include "templates/VCard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace ornivel;

using namespace templates;

namespace {

// The picker cell on a 414-point phone: screen width ÷ 1.2, card proportions.
constexpr double cellWidth = 414 / 1.2;
// About 197.14 points, which matches the proportions of the US card.
constexpr double usCellHeight = cellWidth / 1.75;
// About 223.30 points; the EU cell is equally wide but taller.
constexpr double euCellHeight = cellWidth / 1.545;

// A form with nothing missing; tests blank or reset single fields of their own copy.
PreviewTexts fullForm()
{
    return { "Lumen Studio", "Design that speaks", "Jana Horvat", "Art Director", "+386 1 234 5678",
        "Trubarjeva 12, Ljubljana", "jana@lumenstudio.com", "www.lumenstudio.com", "Mon–Fri 9–17" };
}

// The order differs from the form's, name before company, and the fields are filled by position,
// so a swap would still compile. Slogan and extra line are not part of the contact card.
VCardFields vCardOf(const PreviewTexts& t)
{
    return { t.name, t.company, t.title, t.telephone, t.email, t.url, t.location };
}

// What one render leaves behind: the cell with its views, and the contact card's text when the
// side carries a code.
struct Preview {
    std::shared_ptr<ui::CollectionViewCell> cell;
    std::optional<std::string> vCard;
};

// Renders single layouts at either card size and finds the resulting views again by tag or, for
// the code, by shape.
class TemplatePreviews : public UiFixture {
protected:
    // Reads forceSwap at each call, so a test sets it before rendering. The geometry used stays in
    // usGeometry or euGeometry afterwards, where tests take the scales for their expected places.
    Preview render(const FrontCardItems& layout, bool back, const PreviewTexts& texts, bool eu = false)
    {
        auto cell = ui::CollectionViewCell::create("Cell");
        cell->setFrame({ 0, 0, cellWidth, eu ? euCellHeight : usCellHeight });
        PreviewSettings settings;
        settings.euSize = eu;
        settings.forceSwapCompany = forceSwap;
        // Each size has a geometry of its own, because the scales worked out for one cell height
        // do not fit the other.
        auto& geometry = eu ? euGeometry : usGeometry;
        auto vCard = renderLayoutPreview(layout, back, texts, settings, geometry, *cell);
        // Views get their final places here; the tests read frames and take pictures right after.
        cell->layoutIfNeeded();
        return { cell, vCard };
    }

    gfx::Image picture(const Preview& preview, double scale = 2) { return preview.cell->snapshotImage(scale, true); }

    // Looks only at the cell's direct subviews and stops at the first with this tag. Null means
    // either that there is none or that it is of another type, so one check for null covers both.
    template<typename View>
    std::shared_ptr<View> tagged(const Preview& preview, int tag)
    {
        for (const auto& view : preview.cell->subviews())
            if (view->tag() == tag)
                return std::dynamic_pointer_cast<View>(view);
        return nullptr;
    }

    // The code has no tag to search by, so it is recognised as an untagged image view narrower
    // than the cell; the design picture behind it fills the cell and is passed over by that width
    // test.
    std::shared_ptr<ui::ImageView> qrView(const Preview& preview)
    {
        for (const auto& view : preview.cell->subviews())
            if (auto image = std::dynamic_pointer_cast<ui::ImageView>(view); image && view->tag() == 0 && view->frame().width() < cellWidth)
                return image;
        return nullptr;
    }

    std::vector<FrontCardItems> layouts = premadeLayouts();
    PreviewGeometry usGeometry, euGeometry;
    bool forceSwap { false };
};


}

TEST(FittedImageSize, KeepsThePicturesProportionsInsideTheFrame)
{
    // The smaller of the two ratios decides: 300 / 1000 is 0.3 and 100 / 500 is 0.2, so the
    // picture becomes 200 by 100 and leaves width unused.
    EXPECT_EQ(fittedImageSize({ 1000, 500 }, { 300, 100 }), (gfx::Size { 200, 100 }));
    EXPECT_EQ(fittedImageSize({ 1000, 500 }, { 300, 300 }), (gfx::Size { 300, 150 }));
    EXPECT_EQ(fittedImageSize({ 500, 1000 }, { 300, 300 }), (gfx::Size { 150, 300 }));
    // Here the width is the limit: 100 / 500 is 0.2 against 300 / 1000 = 0.3, which gives 100 by
    // 200.
    EXPECT_EQ(fittedImageSize({ 500, 1000 }, { 100, 300 }), (gfx::Size { 100, 200 }));
}

TEST_F(TemplatePreviews, GeometryFitsTheEmptyCardOfEachSizeIntoTheCell)
{
    PreviewGeometry us;
    ASSERT_TRUE(computePreviewGeometry(us, { cellWidth, usCellHeight }, {}));
    EXPECT_NEAR(us.premadeLogoSize->width, cellWidth, 1e-9);
    // The layouts count 5950 units across the card, so one unit is about 0.058 points in this
    // cell.
    EXPECT_NEAR(us.premadeLogoScaleWidth, cellWidth / 5950, 1e-12);
    // On the US card a box keeps its proportions, as heights for sizes and for places share one
    // scale.
    EXPECT_NEAR(us.premadeLogoSizeScaleHeight, us.premadeLogoScaleHeight, 1e-12);
    EXPECT_NEAR(*us.premadeLogoXOffset, 0, 1e-9);

    PreviewGeometry eu;
    PreviewSettings euSettings;
    euSettings.euSize = true;
    ASSERT_TRUE(computePreviewGeometry(eu, { cellWidth, euCellHeight }, euSettings));
    // In an EU cell box heights scale like widths: H ÷ 3400 less the two widths' difference.
    EXPECT_NEAR(eu.premadeLogoSizeScaleHeight, eu.premadeLogoSize->width / 5950, 1e-3);
    // 1004 / 650 is about 1.5446, a little off the cell's 1.545, hence the wider tolerance than
    // for the US card.
    EXPECT_NEAR(eu.premadeLogoSize->width / eu.premadeLogoSize->height, 1004.0 / 650, 1e-3);
}

TEST_F(TemplatePreviews, FrontShowsIconCompanyAndSloganWithTheLayoutsTagsFontsAndColours)
{
    const auto& layout = layouts.at(0);
    auto preview = render(layout, false, fullForm());
    auto icon = tagged<ui::ImageView>(preview, IconTag);
    auto company = tagged<ui::TextField>(preview, CompanyTag);
    auto slogan = tagged<ui::TextField>(preview, SloganTag);
    // All three are needed below, so a missing one ends the test before it is dereferenced.
    ASSERT_TRUE(icon && company && slogan);
    EXPECT_EQ(company->text(), "Lumen Studio");
    // The layout's offset is added to a base of 40 points; the text may then shrink as far as 6 to
    // fit its box.
    EXPECT_EQ(company->font().pointSize(), 40 + *layout.fontOffset);
    EXPECT_EQ(company->minimumFontSize(), 6);
    EXPECT_TRUE(company->adjustsFontSizeToFitWidth());
    EXPECT_FALSE(company->isUserInteractionEnabled());
    EXPECT_EQ(company->textColor(), *layout.companyColor);
    // Places are in card units: the vertical ones are multiplied by the height scale, while the
    // icon's width below takes the width scale.
    EXPECT_NEAR(company->center().y, layout.companyCenter->y * usGeometry.premadeLogoScaleHeight, 1e-9);
    EXPECT_EQ(slogan->font().pointSize(), 20) << "20 points on every phone but the iPhone 6 classes";
    EXPECT_NEAR(icon->frame().width(), layout.iconSize->width * usGeometry.premadeLogoScaleWidth, 1e-9);
    EXPECT_EQ(preview.cell->backgroundColor(), layout.backgroundColor);
    // The front carries no code, so there is no contact card to return.
    EXPECT_FALSE(preview.vCard);
}

TEST_F(TemplatePreviews, WithoutASloganTheCompanyMovesDownAndSwappedFormsShowNameAndTitle)
{
    const auto& layout = layouts.at(7);
    auto texts = fullForm();
    texts.slogan = "";
    auto preview = render(layout, false, texts);
    EXPECT_FALSE(tagged<ui::TextField>(preview, SloganTag));
    auto company = tagged<ui::TextField>(preview, CompanyTag);
    ASSERT_TRUE(company);
    // The shift is in card units too, so it is added to the centre before scaling, not after.
    EXPECT_NEAR(company->center().y, (layout.companyCenter->y + *layout.yPointOffset) * usGeometry.premadeLogoScaleHeight, 1e-9);

    // With the swap forced, the name stands in the company's place and the title in the slogan's.
    // The form has neither company nor slogan, so the text found there can only come from the
    // name.
    forceSwap = true;
    texts = fullForm();
    texts.company = texts.slogan = "";
    texts.title = "";
    preview = render(layout, false, texts);
    company = tagged<ui::TextField>(preview, CompanyTag);
    ASSERT_TRUE(company);
    EXPECT_EQ(company->text(), "Jana Horvat");
    EXPECT_FALSE(tagged<ui::TextField>(preview, SloganTag)) << "an empty title leaves the slogan place empty";
    // An empty title counts like an empty slogan: the line above it moves down by the same offset.
    EXPECT_NEAR(company->center().y, (layout.companyCenter->y + *layout.yPointOffset) * usGeometry.premadeLogoScaleHeight, 1e-9);
}

// The layouts that name the Zapf Dingbats symbol face for their company and
// slogan show both in letters: in the face of their contact lines.
TEST_F(TemplatePreviews, ACompanyAndSloganNamedInASymbolFaceShowInTheContactFace)
{
    // Counted so that the test cannot pass by skipping every layout.
    int symbolLayouts = 0;
    for (const auto& layout : layouts) {
        // One symbol face of the two is enough for a layout to be checked, and then both texts
        // must be in the contact face.
        if (layout.companyFontName != "ZapfDingbatsITC" && layout.sloganFontName != "ZapfDingbatsITC")
            continue;
        ++symbolLayouts;
        auto preview = render(layout, false, fullForm());
        for (int tag : { CompanyTag, SloganTag }) {
            auto field = tagged<ui::TextField>(preview, tag);
            ASSERT_TRUE(field) << "layout " << layout.place.value_or(-1) << ", tag " << tag;
            EXPECT_EQ(field->font().fontName(), *layout.extraTxtFontName) << "layout " << layout.place.value_or(-1) << ", tag " << tag;
            // The name alone does not settle it: the font map could still lead it to a symbol
            // face, so the face it resolves to is examined as well.
            auto face = gfx::FontMap::shared().resolve(field->font().fontName());
            ASSERT_TRUE(face);
            EXPECT_NE(face->styleClass(), gfx::FontStyleClass::Symbol) << "the text is drawn as a row of symbols";
        }
    }
    EXPECT_EQ(symbolLayouts, 3) << "layouts 24, 60 and 67 name the symbol face";
}

TEST_F(TemplatePreviews, BackShowsTheContactLinesByTagAndACodeOfTheFormsVCard)
{
    const auto& layout = layouts.at(0);
    auto texts = fullForm();
    // Empty on purpose: an empty text must leave no field behind, not an empty one.
    texts.extra = "";
    auto preview = render(layout, true, texts);
    for (int tag : { NameTag, TitleTag, TelephoneTag, LocationTag, EmailTag, URLTag })
        EXPECT_TRUE(tagged<ui::TextField>(preview, tag)) << tag;
    EXPECT_FALSE(tagged<ui::TextField>(preview, ExtraTag));
    auto name = tagged<ui::TextField>(preview, NameTag);
    EXPECT_EQ(name->font().pointSize(), 10);
    EXPECT_EQ(name->minimumFontSize(), 4);
    EXPECT_EQ(name->textColor(), *layout.secondaryTxtColor);
    EXPECT_EQ(tagged<ui::TextField>(preview, EmailTag)->textColor(), *layout.extraTxtColor);
    EXPECT_FALSE(tagged<ui::ImageView>(preview, IconTag));

    ASSERT_TRUE(preview.vCard);
    // The expected text is built from the same form, so this checks which fields reach the code;
    // the scans below check that the picture really holds them.
    EXPECT_EQ(*preview.vCard, vCardText(vCardOf(texts)));
    auto code = qrView(preview);
    ASSERT_TRUE(code);
    EXPECT_NEAR(code->frame().width(), layout.qrSize->width * usGeometry.premadeLogoScaleWidth, 1e-9);
    // The code as the picker shows it, read back.
    auto shown = picture(preview, 3);
    auto frame = code->frame();
    // The frame is in points and the picture has 3 pixels to each, so 12 pixels add a margin of 4
    // points on every side, and 24 go onto width and height.
    auto crop = shown.cropped({ frame.minX() * 3 - 12, frame.minY() * 3 - 12, frame.width() * 3 + 24, frame.height() * 3 + 24 });
    templatetests::saveArtifact(crop, "preview-back-qr.png");
    // Read twice, first from the code's own picture and then as shown in the cell. If only the
    // second fails, the cause lies in scaling or in what surrounds the code.
    EXPECT_EQ(templatetests::scanQR(code->image()), *preview.vCard);
    EXPECT_EQ(templatetests::scanQR(crop), *preview.vCard);
}

TEST_F(TemplatePreviews, AnEmptyNameStillGivesTheNameLineAndALayoutWithoutACodeGivesNoVCard)
{
    auto texts = fullForm();
    texts.name = "";
    auto preview = render(layouts.at(0), true, texts);
    ASSERT_TRUE(preview.vCard);
    // The line breaks on both sides pin the line down to a bare "N:"; without the second one any
    // name would match.
    EXPECT_NE(preview.vCard->find("\nN:\n"), std::string::npos);
    EXPECT_FALSE(tagged<ui::TextField>(preview, NameTag));

    // A name that is missing is not the same as an empty one: the empty string is written as it
    // is, the missing one is replaced by the placeholder.
    texts.name.reset();
    preview = render(layouts.at(0), true, texts);
    EXPECT_NE(preview.vCard->find(std::string("N:") + kVCardPlaceholderName), std::string::npos);

    preview = render(layouts.at(7), true, fullForm());
    EXPECT_FALSE(preview.vCard) << "layout 7 has no code";
    EXPECT_FALSE(qrView(preview));
    // Lacking a code takes nothing from the contact lines.
    EXPECT_TRUE(tagged<ui::TextField>(preview, NameTag));
}

TEST_F(TemplatePreviews, IconsKeepTheirColoursWhenClearAndTakeTheTintOtherwise)
{
    for (const auto& layout : layouts) {
        // A layout that names no icon has nothing to compare.
        if (layout.iconName->empty())
            continue;
        auto preview = render(layout, false, fullForm());
        auto icon = tagged<ui::ImageView>(preview, IconTag);
        ASSERT_TRUE(icon && icon->image()) << *layout.place;
        // Clear stands for no tint, so for these layouts only the icon's presence is checked.
        if (*layout.iconColor == gfx::Color::clear())
            continue;
        auto tint = layout.iconColor->rgba().value();
        const auto& image = icon->image();
        // Every seventh pixel each way is enough, since a tint applies to the whole icon.
        for (int y = 0; y < image.pixelHeight(); y += 7)
            for (int x = 0; x < image.pixelWidth(); x += 7) {
                uint32_t p = image.pixelARGB(x, y);
                int a = p >> 24;
                // Only fully opaque pixels are compared, because at soft edges the stored colour
                // may be mixed with transparency and differ from the tint.
                if (a < 255)
                    continue;
                // The tolerance of 0.01 allows for rounding to 8 bits, where one step is about
                // 0.004.
                ASSERT_NEAR(((p >> 16) & 255) / 255.0, tint.red, 0.01) << *layout.place;
                ASSERT_NEAR((p & 255) / 255.0, tint.blue, 0.01) << *layout.place;
            }
    }
}

TEST_F(TemplatePreviews, TheEuSizeRedrawsEachDesignToTheEuCardBeforeStretchingIt)
{
    const auto& layout = layouts.at(0);
    auto preview = render(layout, false, fullForm(), true);
    std::shared_ptr<ui::ImageView> background;
    // The design picture is the image view exactly as large as the cell; icons are smaller.
    for (const auto& view : preview.cell->subviews())
        if (auto image = std::dynamic_pointer_cast<ui::ImageView>(view); image && view->frame().size == preview.cell->frame().size)
            background = image;
    ASSERT_TRUE(background);
    // The picture itself must already have the EU proportions; the view then scales it to the 345
    // by about 223.30 points of the cell.
    EXPECT_EQ(background->image().size(), (gfx::Size { 1004, 650 }));
    EXPECT_EQ(background->frame().size, preview.cell->frame().size);
    templatetests::saveArtifact(picture(preview), "preview-eu-front-0.png");
}

// Texts are drawn above the code: a contact box reaching into the code's frame
// lets long values cover modules, and the exported back no longer reads.
TEST_F(TemplatePreviews, NoContactTextBoxReachesIntoTheCodeWithLongValues)
{
    // Each value is longer than usual, so a box that grows with its text would show here.
    PreviewTexts longForm { "Lumen Studio International Design Partners", "Design that speaks to everyone, everywhere",
        "Jana Horvat-Novak Kovačič", "Senior Art Director and Head of Brand Strategy", "+386 1 234 5678 ext. 9012 / 345",
        "Trubarjeva cesta 12, 1000 Ljubljana, Slovenija", "jana.horvat-novak@lumenstudio-international.com",
        "https://www.lumenstudio-international.com/team", "Monday–Friday 9:00–17:00, Saturday by appointment" };
    const int contactTags[] = { NameTag, TitleTag, TelephoneTag, LocationTag, EmailTag, URLTag, ExtraTag };
    int checked = 0;
    // Both sizes are tried, since heights scale differently on each and a box clear of the code on
    // one may touch it on the other.
    for (bool eu : { false, true })
        for (const auto& layout : layouts) {
            // These layouts have no code that a text could cover.
            if (layout.qrTemplate->empty())
                continue;
            auto preview = render(layout, true, longForm, eu);
            auto code = qrView(preview);
            ASSERT_TRUE(code) << *layout.place;
            for (int tag : contactTags) {
                auto text = tagged<ui::TextField>(preview, tag);
                // A layout need not place all seven lines.
                if (!text)
                    continue;
                ++checked;
                // Whole boxes are compared, not the letters in them, so the result does not depend
                // on how far a text shrinks.
                EXPECT_FALSE(text->frame().intersects(code->frame()))
                    << "layout " << *layout.place << (eu ? " EU" : " US") << " tag " << tag;
                // A box without width would pass the check above while showing no text.
                EXPECT_GT(text->frame().width(), 0) << *layout.place;
            }
        }
    // Guards against a run in which no field was found and nothing was compared.
    EXPECT_GT(checked, 0);
}

// A company and a slogan in each layout's faces, script and slanted ones
// among them, whose last letters lean past their advance: each field's
// letters stand inside the field, none cut at its sides or top.
TEST_F(TemplatePreviews, EveryLayoutsCompanyAndSloganShowTheirLettersWhole)
{
    auto texts = fullForm();
    // Accented capitals reach higher than plain ones, which puts the upper edge of the field to
    // the test.
    texts.company = "Caf\u00e9 \u00d1and\u00fa";
    texts.slogan = "Hand-made flavour";
    for (size_t index = 0; index < layouts.size(); ++index) {
        auto preview = render(layouts[index], false, texts);
        // The checker examines a window, so the cell has to be part of it while checking.
        window->addSubview(preview.cell);
        testsupport::ScreenChecker checker;
        std::vector<testsupport::ScreenFinding> cut;
        // Other kinds of findings are left aside here; this test is only about cut letters.
        for (auto& finding : checker.check(*window))
            if (finding.fault == testsupport::ScreenFault::TextCutOff)
                cut.push_back(finding);
        EXPECT_TRUE(cut.empty()) << "layout " << index << " (" << *layouts[index].companyFontName << "): "
                                 << testsupport::ScreenChecker::describe(cut);
        // Taken out again, so that the next layout's findings are not mixed with this one's.
        preview.cell->removeFromSuperview();
    }
}
