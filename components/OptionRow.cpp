// A settings row that shows a checkmark while selected.
#include "components/OptionRow.h"

namespace ornivel {

// Makes a row that holds an on/off state and shows it as a checkmark. A change made through
// setSelected() is stored and then queues the row's action; the starting value given here queues
// nothing. The local subclass opens the protected constructor to std::make_shared, and that shared
// ownership is needed by scheduleAction().
std::shared_ptr<OptionRow> OptionRow::create(std::string title, bool isSelected, std::optional<components::Icon> icon,
    Customize customize, Action action, Reusable cellType)
{
    struct Made : OptionRow {
        Made(std::string t, bool v, std::optional<components::Icon> i, Customize c, Action a, Reusable r)
            : OptionRow(std::move(t), v, std::move(i), std::move(c), std::move(a), std::move(r)) { }
    };
    return std::make_shared<Made>(std::move(title), isSelected, std::move(icon), std::move(customize), std::move(action), std::move(cellType));
}

OptionRow::OptionRow(std::string title, bool isSelected, std::optional<components::Icon> icon, Customize customize, Action action, Reusable cellType)
    : m_isSelected(isSelected)
    , m_title(std::move(title))
    , m_action(std::move(action))
    , m_cellType(std::move(cellType))
    , m_cellReuseIdentifier(m_cellType.reuseIdentifier())
    , m_icon(std::move(icon))
    , m_customize(std::move(customize))
{
}

void OptionRow::setSelected(bool selected)
{
    // Setting the current value again must not run the action, so a caller may set a state without
    // checking it first.
    if (selected == m_isSelected)
        return;
    // Stored before the action is queued, so the action reads the new state from the row.
    m_isSelected = selected;
    scheduleAction();
}

ui::TableViewCellAccessoryType OptionRow::accessoryType() const
{
    return m_isSelected ? ui::TableViewCellAccessoryType::Checkmark : ui::TableViewCellAccessoryType::None;
}

bool OptionRow::isEqual(const components::Row& other) const
{
    auto* row = dynamic_cast<const OptionRow*>(&other);
    // Selection counts here, so the same option before and after a tap compares unequal.
    return row && m_title == row->m_title && m_isSelected == row->m_isSelected && m_icon == row->m_icon;
}

} // namespace ornivel
