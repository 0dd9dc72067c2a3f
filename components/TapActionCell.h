#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string_view>

// The cell of a tap-action row: a wrapping, left-aligned title in the tint colour.
namespace ornivel {

class TapActionCell : public ui::TableViewCell {
public:
    static constexpr std::string_view displayName = "TapActionCell";
    // The style asked for is ignored: the cell always has the default style.
    static std::shared_ptr<TapActionCell> create(ui::TableViewCellStyle = ui::TableViewCellStyle::Default, std::string reuseIdentifier = {});

    void setUpAppearance();
    void tintColorDidChange() override;

protected:
    explicit TapActionCell(std::string reuseIdentifier);
};

} // namespace ornivel
