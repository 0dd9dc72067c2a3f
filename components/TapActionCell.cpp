// The cell of a tap-action row: a wrapping title in the tint colour.
#include "components/TapActionCell.h"

namespace ornivel {

std::shared_ptr<TapActionCell> TapActionCell::create(ui::TableViewCellStyle, std::string reuseIdentifier)
{
    struct Made : TapActionCell {
        explicit Made(std::string id) : TapActionCell(std::move(id)) { }
    };
    auto cell = std::make_shared<Made>(std::move(reuseIdentifier));
    // Runs once the object is complete, so the virtual calls it leads to reach the final
    // overrides.
    cell->setUpAppearance();
    return cell;
}

TapActionCell::TapActionCell(std::string reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, std::move(reuseIdentifier))
{
}

void TapActionCell::setUpAppearance()
{
    textLabel()->setNumberOfLines(0);
    textLabel()->setTextAlignment(gfx::TextAlignment::Left);
    // The label takes the tint as it is now, so tintColorDidChange has to set it again whenever
    // the tint changes.
    textLabel()->setTextColor(tintColor());
}

void TapActionCell::tintColorDidChange()
{
    ui::TableViewCell::tintColorDidChange();
    textLabel()->setTextColor(tintColor());
}

} // namespace ornivel
