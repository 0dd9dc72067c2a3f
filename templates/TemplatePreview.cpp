// The template picker's cells drawn from values: a layout's front with the form's texts at the card size.
#include "templates/TemplatePreview.h"

#include "templates/LayoutTextFace.h"

#include "components/DeviceClass.h"
#include "platform/base/Bundle.h"
#include "platform/base/Log.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Rect.h"
#include "platform/gfx/TextLayout.h"
#include "platform/kit/QRRenderer.h"
#include "platform/ui/TextField.h"
#include "templates/BundleImage.h"
#include "templates/QRTemplates.h"
#include "templates/ImagePlacement.h"
#include "templates/VCard.h"

#include <algorithm>
#include <sstream>

namespace ornivel {
namespace templates {

namespace {

// Draws a layout's front or back into a cell as image views and text fields that take no input.
// renderLayoutPreview first sees to the PreviewGeometry, because place and box use its scales to
// turn card units into cell points. Views are then added from the bottom up: the background, the
// icon or QR code, then the texts. On the back the vCard is built first, rendered as a code, and
// the contact lines are cut short where they would run into it. Both sides make their texts with
// previewField, which settles the font size before the text is set.
constexpr double euCardWidth = 1004;
constexpr double euCardHeight = 650;

// Card units to cell points. Only x gets an offset; vertically the card picture is taken to start
// at the cell's top edge.
gfx::Point place(const PreviewGeometry& geometry, gfx::Point centre)
{
    return { centre.x * geometry.premadeLogoScaleWidth + geometry.premadeLogoXOffset.value_or(0),
        centre.y * geometry.premadeLogoScaleHeight };
}

// Heights use premadeLogoSizeScaleHeight, not the vertical scale that place uses, because the two
// can differ on an EU card.
gfx::Size box(const PreviewGeometry& geometry, gfx::Size size)
{
    return { size.width * geometry.premadeLogoScaleWidth, size.height * geometry.premadeLogoSizeScaleHeight };
}

// Whether the line's outlines stand inside the field's width as the field
// draws it: shrunk to the width when longer, placed by its alignment. A
// script or slanted face's letters can reach past the line's ends, and the
// field cuts them at its edges.
bool lettersInsideWidth(const gfx::TextLayout& layout, double width, gfx::TextAlignment alignment)
{
    auto ink = layout.inkRect();
    double line = layout.size().width;
    if (ink.isEmpty() || line <= 0)
        return true;
    // A 200-point line in a 150-point field gets 0.75, and its ink is scaled along with it; a
    // shorter line is never enlarged.
    double scale = std::min(1.0, width / line);
    double start = 0;
    // A 100-point line in a 150-point field starts at 25 when centred and at 50 when
    // right-aligned. A line longer than the field is scaled to its full width, so both give 0.
    if (alignment == gfx::TextAlignment::Center)
        start = (width - line * scale) / 2;
    else if (alignment == gfx::TextAlignment::Right)
        start = width - line * scale;
    // A letter before a left-aligned line's start stays there at any size.
    bool leftFits = alignment == gfx::TextAlignment::Left || start + ink.minX() * scale >= -0.5;
    // Half a point of overhang is tolerated at the edges: ink ending at 150.4 in a 150-point field
    // still counts as inside.
    return leftFits && start + ink.maxX() * scale <= width + 0.5;
}

// Capitals under accents reach above the font's ascent, and slanted letters
// past the line's ends: the size the field starts from shrinks until the
// letters' outlines stand inside it, the line centred in the field's height
// as the field draws it.
double sizeKeepingLettersInside(const gfx::Font& font, const std::string& text, gfx::Size field, double minimumSize,
    gfx::TextAlignment alignment)
{
    constexpr double kStep = 0.5;
    // The text is laid out afresh at each size. From 10 with a minimum of 4 the loop tries 10, 9.5
    // and so on to 4.5, then falls through to 4, which is returned untested. A font already at or
    // below the minimum skips the loop and gets the minimum.
    for (double size = font.pointSize(); size > minimumSize; size -= kStep) {
        gfx::TextAttributes attributes;
        attributes.font = font.withSize(size);
        gfx::TextLayout layout(gfx::AttributedString(text, attributes));
        auto ink = layout.inkRect();
        // Negative when the line is taller than the field, which is allowed as long as the ink
        // fits: a 30-point line in a 26-point field starts at -2 and passes if its ink lies
        // between 2 and 28.
        double top = (field.height - layout.size().height) / 2;
        if (ink.isEmpty()
            || (top + ink.minY() >= 0 && top + ink.maxY() <= field.height && lettersInsideWidth(layout, field.width, alignment)))
            return size;
    }
    return minimumSize;
}

// The named font is set before the size search, so that the search measures the face the field
// will really use, whether that is the named one or the field's own. The frame is made at the
// origin and then moved by its centre.
std::shared_ptr<ui::TextField> previewField(int tag, gfx::Size size, gfx::Point centre, const std::string& fontName,
    double pointSize, double minimumSize, const std::string& text, gfx::TextAlignment alignment, gfx::Color colour)
{
    auto field = ui::TextField::create({ 0, 0, size.width, size.height });
    field->setTag(tag);
    field->setCenter(centre);
    field->setUserInteractionEnabled(false);
    field->setBackgroundColor(gfx::Color::clear());
    field->setAdjustsFontSizeToFitWidth(true);
    // A face the system does not know leaves the field's own font.
    if (auto font = gfx::Font::withName(fontName, pointSize))
        field->setFont(*font);
    field->setMinimumFontSize(minimumSize);
    // Shrinking to fit stays switched on because the search accepts lines longer than the field,
    // counting on them being scaled down to its width.
    field->setFont(field->font().withSize(sizeKeepingLettersInside(field->font(), text, size, minimumSize, alignment)));
    field->setText(text);
    field->setTextAlignment(alignment);
    field->setTextColor(colour);
    return field;
}

bool hasText(const std::optional<std::string>& text) { return text && !text->empty(); }

// Has to run before the other views are added, as later subviews lie on top. The picture takes the
// cell's whole frame, not just the area of the fitted card picture.
void addBackground(ui::View& cell, const std::string& side, const FrontCardItems& layout, bool euSize)
{
    if (layout.bgTemplateName->empty())
        return;
    auto view = ui::ImageView::create({ 0, 0, cell.frame().width(), cell.frame().height() });
    view->setImage(backgroundDesign(side, *layout.bgTemplateName, euSize));
    cell.addSubview(view);
}

void renderFront(const FrontCardItems& layout, const PreviewTexts& texts, const PreviewSettings& settings,
    const PreviewGeometry& geometry, ui::View& cell)
{
    addBackground(cell, "front", layout, settings.euSize);

    if (!layout.iconName->empty()) {
        auto picture = bundleImage(*layout.iconName, "png");
        // A missing or clear icon colour leaves the picture in its own colours.
        if (picture && layout.iconColor && *layout.iconColor != gfx::Color::clear())
            picture = picture.tinted(*layout.iconColor);
        auto size = box(geometry, *layout.iconSize);
        auto icon = ui::ImageView::create({ 0, 0, size.width, size.height });
        icon->setImage(picture);
        icon->setTag(IconTag);
        icon->setCenter(place(geometry, *layout.iconCenter));
        cell.addSubview(icon);
    }

    // With the swap, the name and title take over the company's and slogan's boxes, fonts, colours
    // and tags, so those tags identify the box and not the text in it.
    const auto& company = settings.forceSwapCompany ? texts.name : texts.company;
    const auto& slogan = settings.forceSwapCompany ? texts.title : texts.slogan;
    if (hasText(company)) {
        // The offset is in card units and so must be added before place scales the point: y 100
        // with an offset of 10 at 2 points per unit gives 220.
        gfx::Point centre = *layout.companyCenter;
        // With no slogan the company moves down into the free space.
        if (!hasText(slogan))
            centre.y += *layout.yPointOffset;
        // The size search starts at 40 plus the layout's offset, so an offset of -8 starts at 32,
        // and it stops at 6.
        cell.addSubview(previewField(CompanyTag, box(geometry, *layout.companySize), place(geometry, centre),
            readableLayoutFace(*layout.companyFontName, *layout.extraTxtFontName), 40 + *layout.fontOffset, 6, *company, gfx::TextAlignment::Center,
            *layout.companyColor));
    }
    if (hasText(slogan)) {
        auto device = CurrentDeviceCheck::getDeviceName();
        double size = (device == DeviceType::iPhone6 || device == DeviceType::iPhone6Plus) ? 15 : 20;
        cell.addSubview(previewField(SloganTag, box(geometry, *layout.sloganSize), place(geometry, *layout.sloganCenter),
            readableLayoutFace(*layout.sloganFontName, *layout.extraTxtFontName), size, 6, *slogan, gfx::TextAlignment::Center, *layout.sloganColor));
    }
}

gfx::Rect centredRect(gfx::Point centre, gfx::Size size)
{
    return { centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height };
}

// Texts are drawn above the code, so a contact line whose box runs on into
// the code's frame would cover modules and the code would not read. The box
// keeps its left edge and ends where the code begins; the field then shrinks
// the text to the narrower width.
gfx::Rect clearOfCode(gfx::Rect text, gfx::Rect code)
{
    // The comparisons are strict, so a line that merely touches the code's top or bottom edge is
    // left alone.
    bool sharesRows = text.minY() < code.maxY() && text.maxY() > code.minY();
    // A line that starts at or beyond the code's left edge is also left alone, since cutting it
    // there would leave no width.
    if (!sharesRows || text.minX() >= code.minX() || text.maxX() <= code.minX())
        return text;
    // A box from x 20 to 200 with a code starting at 150 becomes 130 wide.
    return { text.minX(), text.minY(), code.minX() - text.minX(), text.height() };
}

// False when the code could not be drawn: the preview then stops.
bool addQRCode(const FrontCardItems& layout, const std::string& vCard, const PreviewGeometry& geometry, ui::View& cell)
{
    // H is the highest QR error correction level, which helps the code stay readable under the
    // logo that some looks lay over its middle.
    kit::QRDocument document(vCard, kit::QRErrorCorrection::H);
    // The answer is not used: an unknown template name leaves the document plain and the code is
    // still drawn.
    QRTemplates::applyNamed(*layout.qrTemplate, document);
    auto picture = kit::QRRenderer::render(document, 600, 216);
    if (!picture)
        return false;
    auto size = box(geometry, *layout.qrSize);
    auto code = ui::ImageView::create({ 0, 0, size.width, size.height });
    code->setImage(picture);
    code->setCenter(place(geometry, *layout.qrCenter));
    cell.addSubview(code);
    return true;
}

}

// Fits the picture's longer side first and turns to the other when the result overruns. An 800 ×
// 400 picture in a 300 × 100 frame first gives 300 × 150, which is too high, and so ends as 200 ×
// 100. Square pictures take the second branch. The picture's sides are divided by, so they must be
// above zero.
gfx::Size fittedImageSize(gfx::Size picture, gfx::Size frame)
{
    double width, height;
    if (picture.width > picture.height) {
        width = frame.width;
        height = frame.width * picture.height / picture.width;
        if (height > frame.height) {
            height = frame.height;
            width = frame.height * picture.width / picture.height;
        }
    } else {
        height = frame.height;
        width = frame.height * picture.width / picture.height;
        if (width > frame.width) {
            width = frame.width;
            height = frame.width * picture.height / picture.width;
        }
    }
    std::ostringstream line;
    line << width << ' ' << height;
    base::log(line.str());
    return { width, height };
}

bool computePreviewGeometry(PreviewGeometry& geometry, gfx::Size cellSize, const PreviewSettings& settings)
{
    auto path = base::Bundle::main().pathForResource(settings.euSize ? "flatEU" : "flat", "png",
        "Logo Preview Projects/Empty Project/Front");
    auto emptyCard = path ? gfx::Image::fromFile(*path) : gfx::Image {};
    // The geometry is untouched on this path, so an unset premadeLogoSize stays unset and the next
    // render tries again.
    if (!emptyCard || emptyCard.size().height <= 0)
        return false;
    auto [w, h] = fittedImageSize(emptyCard.size(), cellSize);
    geometry.premadeLogoSize = gfx::Size { w, h };
    geometry.premadeLogoScaleWidth = w / cardUnitsWide;
    geometry.premadeLogoScaleHeight = h / cardUnitsHigh;
    // An EU card is as high as a US one in card units but narrower, so box
    // heights shrink by the difference of the two widths' scales.
    geometry.premadeLogoSizeScaleHeight = settings.euSize
        ? h / cardUnitsHigh - (w / (settings.euAspectRatio * cardUnitsHigh) - w / cardUnitsWide)
        : h / cardUnitsHigh;
    // Centres the card picture across the cell: 320 points of cell and 300 of picture give 10.
    geometry.premadeLogoXOffset = cellSize.width / 2 - w * 0.5;
    return true;
}

std::optional<std::string> renderPickerItem(const std::vector<FrontCardItems>& layouts, int item,
    const PreviewTexts& texts, const PreviewSettings& settings, PreviewGeometry& geometry, ui::View& cell)
{
    // The negative check is needed on its own, because -1 / 2 is 0 in C++ and would pass the size
    // test.
    if (item < 0 || static_cast<size_t>(item / 2) >= layouts.size())
        return std::nullopt;
    // Item 5 is the back of layout 2, and item 4 its front.
    return renderLayoutPreview(layouts[static_cast<size_t>(item / 2)], item % 2 == 1, texts, settings, geometry, cell);
}

gfx::Image backgroundDesign(const std::string& side, const std::string& number, bool euSize)
{
    auto picture = bundleImage(side + number, "jpg");
    if (!picture || !euSize)
        return picture;
    return drawImageFilled(picture, false, std::nullopt, euCardWidth, euCardHeight);
}

std::optional<std::string> renderLayoutPreview(const FrontCardItems& layout, bool backSide, const PreviewTexts& texts,
    const PreviewSettings& settings, PreviewGeometry& geometry, ui::View& cell)
{
    // A set size marks the geometry as done, and it is then reused whatever this cell's size or
    // the EU setting. A caller that changes either must clear premadeLogoSize first.
    if (!geometry.premadeLogoSize)
        computePreviewGeometry(geometry, cell.frame().size, settings);

    if (!backSide) {
        renderFront(layout, texts, settings, geometry, cell);
        cell.setBackgroundColor(layout.backgroundColor);
        return std::nullopt;
    }

    addBackground(cell, "back", layout, settings.euSize);
    // Set only when the layout has a QR template; further down it also serves as the sign that a
    // code lies in the cell.
    std::optional<std::string> vCard;
    if (!layout.qrTemplate->empty()) {
        base::log("QR TEST collectionviewpocetak");
        // The slogan and the extra text have no vCard field, so the code does not carry them.
        VCardFields fields;
        fields.name = texts.name;
        fields.company = texts.company;
        fields.title = texts.title;
        fields.telephone = texts.telephone;
        fields.email = texts.email;
        fields.url = texts.url;
        fields.location = texts.location;
        vCard = vCardText(fields);
        // Leaves before the contact lines and the background colour, yet still answers the text.
        if (!addQRCode(layout, *vCard, geometry, cell))
            return vCard;
    }

    // Holds references into the texts and the layout, which both outlive the table. A centre or
    // colour is read only once its text is known to be there.
    struct ContactLine {
        const std::optional<std::string>& text;
        PreviewTag tag;
        const std::optional<gfx::Point>& centre;
        const std::optional<gfx::Color>& colour;
    };
    const ContactLine lines[] = {
        { texts.name, NameTag, layout.nameCenter, layout.secondaryTxtColor },
        { texts.title, TitleTag, layout.titleCenter, layout.secondaryTxtColor },
        { texts.telephone, TelephoneTag, layout.telephoneCenter, layout.extraTxtColor },
        { texts.location, LocationTag, layout.locationCenter, layout.extraTxtColor },
        { texts.email, EmailTag, layout.emailCenter, layout.extraTxtColor },
        { texts.url, URLTag, layout.urlCenter, layout.extraTxtColor },
        { texts.extra, ExtraTag, layout.extraCenter, layout.extraTxtColor },
    };
    std::optional<gfx::Rect> codeFrame;
    // Must use the same centre and size as addQRCode gives the code's view, or the lines would be
    // cut at the wrong place.
    if (vCard)
        codeFrame = centredRect(place(geometry, *layout.qrCenter), box(geometry, *layout.qrSize));
    for (const auto& line : lines) {
        if (!hasText(line.text))
            continue;
        auto frame = centredRect(place(geometry, *line.centre), box(geometry, *layout.extraTxtSize));
        if (codeFrame)
            frame = clearOfCode(frame, *codeFrame);
        // The centre is taken after the cut: a box that loses 50 points on the right has its
        // centre 25 further left, which keeps the left edge in place.
        cell.addSubview(previewField(line.tag, frame.size, frame.center(), readableLayoutFace(*layout.extraTxtFontName, {}), 10, 4, *line.text,
            gfx::TextAlignment::Left, *line.colour));
    }
    cell.setBackgroundColor(layout.backgroundColor);
    return vCard;
}

}

} // namespace ornivel
