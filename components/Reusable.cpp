// A table cell class as settings rows name it: display name, reuse identifier and maker.
#include "components/Reusable.h"

#include <regex>

namespace ornivel {

// Supplies the stock cell class and turns display names into reuse identifiers, where a name
// without the private-type form is used unchanged.
Reusable Reusable::plainCell()
{
    return { "UITableViewCell", [](ui::TableViewCellStyle style, const std::string& identifier) {
                return ui::TableViewCell::create(style, identifier);
            } };
}

std::string Reusable::reuseIdentifierFor(std::string_view displayName)
{
    std::string name(displayName);
    std::regex pattern;
    try {
        pattern = std::regex(R"(^\(([\w\d]+)\sin\s_[0-9A-F]+\)$)", std::regex::icase | std::regex::ECMAScript);
    } catch (const std::regex_error&) {
        return name;
    }
    std::string last;
    bool collected = false;
    for (std::sregex_iterator match(name.begin(), name.end(), pattern), end; match != end; ++match)
        for (size_t group = 0; group < match->size(); ++group) {
            // Group 0 is the whole match and group 1 the inner name, so the last one kept is the
            // inner name: "(Name in _1A2B)" gives "Name".
            last = (*match)[group].str();
            collected = true;
        }
    return collected ? last : name;
}

} // namespace ornivel
