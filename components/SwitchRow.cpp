// A settings row with a switch, whose action runs on the main queue when the value changes.
#include "components/SwitchRow.h"

#include "components/SwitchCell.h"

namespace ornivel {

std::shared_ptr<SwitchRow> SwitchRow::create(std::string title, bool switchValue, std::optional<components::Icon> icon,
    Customize customize, Action action, Reusable cellType)
{
    struct Made : SwitchRow {
        Made(std::string t, bool v, std::optional<components::Icon> i, Customize c, Action a, Reusable r)
            : SwitchRow(std::move(t), v, std::move(i), std::move(c), std::move(a), std::move(r)) { }
    };
    return std::make_shared<Made>(std::move(title), switchValue, std::move(icon), std::move(customize), std::move(action), std::move(cellType));
}

Reusable SwitchRow::defaultCellType()
{
    return Reusable::of<SwitchCell>();
}

// The starting value goes straight into the member, not through setSwitchValue, so creating a row
// never schedules its action.
SwitchRow::SwitchRow(std::string title, bool switchValue, std::optional<components::Icon> icon, Customize customize, Action action, Reusable cellType)
    : m_switchValue(switchValue)
    , m_title(std::move(title))
    , m_action(std::move(action))
    , m_cellType(std::move(cellType))
    , m_cellReuseIdentifier(m_cellType.reuseIdentifier())
    , m_icon(std::move(icon))
    , m_customize(std::move(customize))
{
}

void SwitchRow::setSwitchValue(bool value)
{
    // Setting the value it already has does nothing, so true followed by true schedules the action
    // once at most.
    if (value == m_switchValue)
        return;
    // Stored before scheduling, so an action that reads the row later finds the new value.
    m_switchValue = value;
    scheduleAction();
}

// Compares title, value and icon only. Two rows that differ just in action, customize or cell type
// count as equal, while a row of another type never does, as the cast then gives null.
bool SwitchRow::isEqual(const components::Row& other) const
{
    auto* row = dynamic_cast<const SwitchRow*>(&other);
    return row && m_title == row->m_title && m_switchValue == row->m_switchValue && m_icon == row->m_icon;
}

} // namespace ornivel
