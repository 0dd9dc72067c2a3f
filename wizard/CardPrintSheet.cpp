// The A4 print sheet of ten card copies and its print settings.
#include "wizard/CardPrintSheet.h"

#include "platform/gfx/ImageContext.h"

namespace ornivel {

// Lays ten copies of one card on an A4 page and gives the settings to print it. The rectangles
// come from the card's size alone, and the sheet image draws the same picture into each. A null
// card gives a null sheet.
std::array<gfx::Rect, kCardsPerPrintSheet> printSheetCardRects(gfx::Size card)
{
    // The free width is shared as 9.5 + 2 + 9.5 gaps, the free height as 4 + 4 + 4. A card of 1000
    // by 600 gets gaps of about 22.86 and 42.33, so the left column starts at 217.14 and the top
    // row at 169.33. Cards wider than 1240 or higher than 701.6 would make a gap negative and the
    // copies overlap.
    double gapX = (kPrintSheetWidth - 2 * card.width) / 21;
    double gapY = (kPrintSheetHeight - 5 * card.height) / 12;
    const double columns[] = { kPrintSheetWidth / 2 - card.width - gapX, kPrintSheetWidth / 2 + gapX };
    double middleRowY = kPrintSheetHeight / 2 - card.height / 2;
    std::array<gfx::Rect, kCardsPerPrintSheet> rects;
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 2; ++column)
            rects[static_cast<size_t>(row * 2 + column)]
                = { columns[column], middleRowY + (row - 2) * (card.height + gapY), card.width, card.height };
    return rects;
}

gfx::Image printSheetImage(const gfx::Image& card)
{
    if (card.isNull())
        return {};
    gfx::ImageContext sheet({ kPrintSheetWidth, kPrintSheetHeight }, false, 1);
    for (const auto& rect : printSheetCardRects(card.size()))
        sheet.context().drawImage(card, rect);
    return sheet.takeImage();
}

sys::PrintInfo cardPrintInfo()
{
    sys::PrintInfo info;
    info.outputType = sys::PrintOutputType::Photo;
    info.jobName = "Business Card Print";
    info.duplex = sys::PrintDuplex::None;
    info.imageResolution = 300;
    return info;
}

} // namespace ornivel
