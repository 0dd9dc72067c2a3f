// A settings row that leads somewhere, with a disclosure indicator while it has an action.
#include "components/NavigationRow.h"

namespace ornivel {

// Builds a row that leads somewhere and derives its look from what it was given: the subtitle
// decides cell style and reuse identifier, the action decides the disclosure indicator. The
// constructor is protected, so create() goes through a local subclass that std::make_shared can
// construct; shared ownership is what lets Row::scheduleAction() hold the row weakly.
std::shared_ptr<NavigationRow> NavigationRow::create(std::string title, std::optional<Subtitle> subtitle, std::optional<components::Icon> icon,
    Customize customize, Action action, Reusable cellType)
{
    struct Made : NavigationRow {
        Made(std::string t, std::optional<Subtitle> s, std::optional<components::Icon> i, Customize c, Action a, Reusable r)
            : NavigationRow(std::move(t), std::move(s), std::move(i), std::move(c), std::move(a), std::move(r)) { }
    };
    return std::make_shared<Made>(std::move(title), std::move(subtitle), std::move(icon), std::move(customize), std::move(action), std::move(cellType));
}

NavigationRow::NavigationRow(std::string title, std::optional<Subtitle> subtitle, std::optional<components::Icon> icon, Customize customize,
    Action action, Reusable cellType)
    : m_title(std::move(title))
    , m_subtitle(std::move(subtitle))
    , m_action(std::move(action))
    , m_cellType(std::move(cellType))
    , m_icon(std::move(icon))
    , m_customize(std::move(customize))
{
}

std::string NavigationRow::cellReuseIdentifier() const
{
    auto identifier = m_cellType.reuseIdentifier();
    // The table reuses cells by this identifier and calls cellStyle() only when it makes a new
    // one, so rows of different styles need different identifiers or they would receive each
    // other's cells.
    if (m_subtitle)
        identifier += stringValue(m_subtitle->style());
    return identifier;
}

ui::TableViewCellStyle NavigationRow::cellStyle() const
{
    return m_subtitle ? m_subtitle->style() : ui::TableViewCellStyle::Default;
}

ui::TableViewCellAccessoryType NavigationRow::accessoryType() const
{
    return m_action ? ui::TableViewCellAccessoryType::DisclosureIndicator : ui::TableViewCellAccessoryType::None;
}

bool NavigationRow::isEqual(const components::Row& other) const
{
    auto* row = dynamic_cast<const NavigationRow*>(&other);
    // A row of another class casts to null and compares unequal. The cell type is left out of the
    // comparison too.
    return row && m_title == row->m_title && m_subtitle == row->m_subtitle && m_icon == row->m_icon;
}

} // namespace ornivel
