#pragma once

#include "platform/gfx/Image.h"
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

namespace px {

// A row of a stylus list; it draws the stylus's battery gauge.
class PXStylusTableCell : public ui::TableViewCell {
public:
    static std::shared_ptr<PXStylusTableCell> create(ui::TableViewCellStyle = ui::TableViewCellStyle::Default, std::string reuseIdentifier = {});

    // A 20 × 28 gauge filled to `percentage` (0 … 1); null for a negative value.
    static gfx::Image batteryImageWithPercentage(float percentage);

protected:
    PXStylusTableCell(ui::TableViewCellStyle, std::string reuseIdentifier);
};

}
