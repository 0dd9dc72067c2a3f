// One picture of many screens, each scaled into a captioned cell.
#include "tests/support/ContactSheet.h"

#include "platform/gfx/Context.h"
#include "platform/gfx/ImageContext.h"
#include "platform/gfx/TextLayout.h"

#include <algorithm>

namespace testsupport {

// Lays the entries out left to right, top to bottom, in two passes: the first finds each row's
// height, the second draws with those heights. Both use the same row and column arithmetic, so the
// sheet's size and the drawing positions agree. A column count below one is taken as one, and no
// entries give a sheet just one gap high.
gfx::Image makeContactSheet(const std::vector<ContactSheetEntry>& entries, int columns, double cellWidth)
{
    constexpr double gap = 14, captionHeight = 34;
    columns = std::max(1, columns);
    // A 400 by 800 picture in a 200-wide cell becomes 400 high; a picture without width counts as
    // 0, which avoids dividing by zero.
    auto heightOf = [&](const ContactSheetEntry& entry) {
        auto size = entry.image.size();
        return size.width > 0 ? cellWidth * size.height / size.width : 0.0;
    };
    std::vector<double> rowHeights;
    for (size_t i = 0; i < entries.size(); ++i) {
        // Five entries in two columns open rows at indices 0, 2 and 4.
        if (i % size_t(columns) == 0)
            rowHeights.push_back(0);
        rowHeights.back() = std::max(rowHeights.back(), heightOf(entries[i]));
    }
    double width = gap + columns * (cellWidth + gap);
    double height = gap;
    for (double row : rowHeights)
        height += captionHeight + row + gap;
    gfx::ImageContext sheet({ width, height }, true, 1);
    auto& context = sheet.context();
    context.setFillColor(gfx::Color::rgb(0.27, 0.29, 0.32));
    context.fillRect({ 0, 0, width, height });
    gfx::TextAttributes attributes;
    attributes.font = gfx::Font::boldSystemFont(13);
    attributes.foregroundColor = gfx::Color::white();
    double y = gap;
    for (size_t row = 0; row < rowHeights.size(); ++row) {
        for (size_t column = 0; column < size_t(columns); ++column) {
            size_t index = row * size_t(columns) + column;
            // The last row may be partly filled.
            if (index >= entries.size())
                break;
            double x = gap + double(column) * (cellWidth + gap);
            gfx::TextLayout caption(gfx::AttributedString(entries[index].caption, attributes), { cellWidth, 2 });
            // Placed from its bottom edge, so captions of different heights all end 4 above their
            // pictures.
            caption.draw(context, { x, y + captionHeight - 4 - caption.size().height });
            if (!entries[index].image.isNull())
                context.drawImage(entries[index].image, gfx::Rect { x, y + captionHeight, cellWidth, heightOf(entries[index]) });
        }
        y += captionHeight + rowHeights[row] + gap;
    }
    return sheet.image();
}

}
