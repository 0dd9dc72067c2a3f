#pragma once

#include "templates/FrontCardItems.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ornivel {
namespace templates {

// The premade card layouts ship as one table file, "templates/PremadeLayouts.txt"
// of the resources: a line per layout in table order, 31 fields separated by
// "|" in the order of FrontCardItems. Centres are "x,y", sizes "WxH";
// colours are hexadecimal RGB at alpha 1, "clear" or "white"; "-" is an
// absent icon colour.

// One table line as a record; nothing and a reason when it is malformed.
std::optional<FrontCardItems> parsePremadeLayout(std::string_view line, std::string* error = nullptr);

// Every layout of a table file in order. Comment lines ("#") and blank lines
// are skipped; a malformed line is logged with its number and left out, so a
// damaged file never stops the wizard.
std::vector<FrontCardItems> readPremadeLayouts(const std::filesystem::path& file);

// The program's own table; empty (and logged) when the resource is missing.
std::vector<FrontCardItems> premadeLayouts();

}

} // namespace ornivel
