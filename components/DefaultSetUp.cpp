// Fills any table cell from a settings row: title, detail, accessory and icon.
#include "components/DefaultSetUp.h"

#include "components/Row.h"

namespace ornivel {

void defaultSetUp(ui::TableViewCell& cell, const components::Row& row)
{
    cell.textLabel()->setText(row.title());
    // The detail label can be null, in which case the subtitle is skipped.
    if (auto& detail = cell.detailTextLabel()) {
        auto subtitle = row.subtitle();
        // A row without a subtitle still writes an empty string, which clears the text of the row
        // shown before in a reused cell.
        detail->setText(subtitle ? subtitle->text().value_or("") : "");
    }
    cell.setAccessoryView(nullptr);
    cell.setAccessoryType(row.accessoryType());
    if (auto icon = row.icon()) {
        if (auto image = icon->image())
            cell.imageView()->setImage(*image);
        if (auto highlighted = icon->highlightedImage())
            cell.imageView()->setHighlightedImage(*highlighted);
    } else {
        // Clears both images, or a reused cell would keep the previous row's icon.
        cell.imageView()->setImage({});
        cell.imageView()->setHighlightedImage({});
    }
}

} // namespace ornivel
