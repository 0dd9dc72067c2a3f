// What a settings row shows beside its title, and the cell style that needs.
#include "components/Subtitle.h"

namespace ornivel {

// Falls out of the switch only for a value outside the enumerators. With no default label in it,
// compilers can warn when a new Kind has no style.
ui::TableViewCellStyle Subtitle::style() const
{
    switch (kind) {
    case Kind::belowTitle: return ui::TableViewCellStyle::Subtitle;
    case Kind::rightAligned: return ui::TableViewCellStyle::Value1;
    case Kind::leftAligned: return ui::TableViewCellStyle::Value2;
    case Kind::none: return ui::TableViewCellStyle::Default;
    }
    return ui::TableViewCellStyle::Default;
}

std::optional<std::string> Subtitle::text() const
{
    // Only the kind decides whether there is text. An empty payload still counts, so
    // belowTitle("") gives an empty string, not nullopt.
    if (kind == Kind::none)
        return std::nullopt;
    return payload;
}

std::string stringValue(ui::TableViewCellStyle style)
{
    switch (style) {
    case ui::TableViewCellStyle::Default: return ".default";
    case ui::TableViewCellStyle::Value1: return ".value1";
    case ui::TableViewCellStyle::Value2: return ".value2";
    case ui::TableViewCellStyle::Subtitle: return ".subtitle";
    }
    return ".default";
}

} // namespace ornivel
