// The rules that fill a card made from a premade layout.
#include "storage/PremadeLayout.h"

#include "storage/CardProjectPaths.h"

#include <array>

namespace ornivel {

// Decides what the placeholders of a premade card become and where they go. While a side loads,
// isFillingPremadeLayout tells whether filling applies at all; labelArchiveIsPlaceholder and
// placeholderRow then deal with labels, and pictureRule with layers that have no label archive.
// The geometry functions turn project units into card points by dividing by the card scale, so rx
// and ry must not be zero. Everything is computed from the arguments, with no state kept between
// calls.
bool PremadeLayout::isSet() const
{
    // Only these texts count: a layout that holds nothing but sizes, colours, centres or
    // qrCodeString is reported as not set.
    for (auto* text : { &companyText, &sloganText, &companyFontName, &sloganFontName, &nameText, &titleText, &telephoneText,
             &locationText, &emailText, &urlText, &extraText, &extraTxtFontName, &bgTemplateName, &iconName, &qrTemplate }) {
        if (!text->empty())
            return true;
    }
    return false;
}

namespace premadefilling {

bool isFillingPremadeLayout(bool isNewProject, const PremadeLayout& layout)
{
    return isNewProject && layout.isSet();
}

// On the back of a new project this is true even with both texts empty; on a front, a layout with
// only a name or contact lines gives false.
bool labelArchiveIsPlaceholder(const PremadeLayout& layout, bool isFrontCardProject, bool isNewProject)
{
    return !layout.companyText.empty() || !layout.sloganText.empty() || (!isFrontCardProject && isNewProject);
}

PictureRule pictureRule(std::string_view layerName, const PremadeLayout& layout, bool isFrontCardProject)
{
    if (layerName == layerkind::Wallpaper)
        return layout.bgTemplateName.empty() ? PictureRule::ParkedBlank : PictureRule::Background;
    // The QR code belongs to the back of a layout and the icon to its front:
    // a "QR" placeholder gets the code wherever the layout has one, unless it
    // stands on a front that carries an icon.
    bool wantsQRCode = layerName == layerkind::QR && !layout.qrTemplate.empty();
    // With both a code and an icon in the layout, a "QR" layer becomes QRCode on the back but
    // falls through to Logo on the front. Without an icon it becomes QRCode on either side.
    if (wantsQRCode && (!isFrontCardProject || layout.iconName.empty()))
        return PictureRule::QRCode;
    // The layer name no longer matters here: any remaining layer takes the logo once the layout
    // names an icon.
    if (!layout.iconName.empty())
        return PictureRule::Logo;
    if (wantsQRCode)
        return PictureRule::QRCode;
    return PictureRule::None;
}

// Height is divided by rx as well, to keep the icon's proportions: 100x50 with rx = 2 and ry = 4
// gives 50x25, not 50x12.5. The origin stays at zero because logoCenter supplies the position.
gfx::Rect logoFrame(const PremadeLayout& layout, const CardScale& scale)
{
    return { 0, 0, layout.iconSize.width / scale.rx, layout.iconSize.height / scale.rx };
}

gfx::Point logoCenter(const PremadeLayout& layout, const CardScale& scale)
{
    return { layout.iconCenter.x / scale.rx, layout.iconCenter.y / scale.ry };
}

gfx::Rect qrFrame(const PremadeLayout& layout, const CardScale& scale)
{
    return { 0, 0, layout.qrSize.width / scale.rx, layout.qrSize.height / scale.rx };
}

gfx::Point qrCenter(const PremadeLayout& layout, const CardScale& scale)
{
    return { layout.qrCenter.x / scale.rx, layout.qrCenter.y / scale.ry };
}

std::optional<PlaceholderRow> placeholderRow(const PremadeLayout& l, std::string_view labelText)
{
    const std::array rows {
        PlaceholderRow { "company", l.companyText, l.companyFontName, l.companyFontSize, l.companyColor, l.companySize, l.companyCenter, false },
        PlaceholderRow { "slogan", l.sloganText, l.sloganFontName, l.sloganFontSize, l.sloganColor, l.sloganSize, l.sloganCenter, false },
        PlaceholderRow { "name", l.nameText, l.extraTxtFontName, l.nameTxtFontSize, l.secondaryTxtColor, l.extraTxtSize, l.nameCenter, true },
        PlaceholderRow { "title", l.titleText, l.extraTxtFontName, l.titleTxtFontSize, l.secondaryTxtColor, l.extraTxtSize, l.titleCenter, true },
        PlaceholderRow { "telephone", l.telephoneText, l.extraTxtFontName, l.telephoneTxtFontSize, l.extraTxtColor, l.extraTxtSize, l.telephoneCenter, true },
        PlaceholderRow { "location", l.locationText, l.extraTxtFontName, l.locationTxtFontSize, l.extraTxtColor, l.extraTxtSize, l.locationCenter, true },
        PlaceholderRow { "email", l.emailText, l.extraTxtFontName, l.emailTxtFontSize, l.extraTxtColor, l.extraTxtSize, l.emailCenter, true },
        PlaceholderRow { "url", l.urlText, l.extraTxtFontName, l.urlTxtFontSize, l.extraTxtColor, l.extraTxtSize, l.urlCenter, true },
        PlaceholderRow { "extra", l.extraText, l.extraTxtFontName, l.extraTxtFontSize, l.extraTxtColor, l.extraTxtSize, l.extraCenter, true },
    };
    for (auto& row : rows) {
        // The match is exact, so "Name" finds nothing. A row is returned even when its text is
        // empty, which the caller has to check.
        if (row.placeholder == labelText)
            return row;
    }
    return std::nullopt;
}

// Unlike the picture frames, the height uses ry. With rx = 2 and ry = 4, a 200x40 box with font
// size 24 gives bounds of 100x10 and font size 12, while the initial frame stays 200x40.
PlaceholderLabelPlacement placement(const PlaceholderRow& row, const CardScale& scale)
{
    return {
        { 0, 0, row.box.width, row.box.height },
        { 0, 0, row.box.width / scale.rx, row.box.height / scale.ry },
        row.fontSize / scale.rx,
        { row.center.x / scale.rx, row.center.y / scale.ry },
    };
}

// With a box width of 200 and rx = 2, w0 is 100; label bounds of 140, a label frame of 150 and a
// view frame of 130 give d = 20, so x grows by (140 - 100 - 20) / 2 = 10. A negative result moves
// the label left. The row's corrected flag is not tested here, so the caller must do that.
gfx::Point correctedCenter(gfx::Point labelCenter, double labelBoundsWidth, double labelFrameWidth, double layerViewFrameWidth,
    const PlaceholderRow& row, const CardScale& scale)
{
    double w0 = row.box.width / scale.rx;
    double d = labelFrameWidth - layerViewFrameWidth;
    return { labelCenter.x + (labelBoundsWidth - w0 - d) / 2, labelCenter.y };
}

}

} // namespace ornivel
