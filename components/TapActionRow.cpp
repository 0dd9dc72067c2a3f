// A settings row that runs its action when tapped.
#include "components/TapActionRow.h"

#include "components/TapActionCell.h"

namespace ornivel {

std::shared_ptr<TapActionRow> TapActionRow::create(std::string title, Customize customize, std::optional<components::Icon> icon,
    Action action, Reusable cellType)
{
    // The constructor is protected, so make_shared cannot call it; this local subclass gives it a
    // public one and adds no state.
    struct Made : TapActionRow {
        Made(std::string t, Customize c, std::optional<components::Icon> i, Action a, Reusable r)
            : TapActionRow(std::move(t), std::move(c), std::move(i), std::move(a), std::move(r)) { }
    };
    return std::make_shared<Made>(std::move(title), std::move(customize), std::move(icon), std::move(action), std::move(cellType));
}

Reusable TapActionRow::defaultCellType()
{
    return Reusable::of<TapActionCell>();
}

// m_cellType must be declared before m_cellReuseIdentifier, which is read from the member because
// the parameter has been moved from by then.
TapActionRow::TapActionRow(std::string title, Customize customize, std::optional<components::Icon> icon, Action action, Reusable cellType)
    : m_title(std::move(title))
    , m_action(std::move(action))
    , m_cellType(std::move(cellType))
    , m_cellReuseIdentifier(m_cellType.reuseIdentifier())
    , m_icon(std::move(icon))
    , m_customize(std::move(customize))
{
}

bool TapActionRow::isEqual(const components::Row& other) const
{
    // A row of another type gives null and compares unequal. Icon, action and cell type are left
    // out of the comparison.
    auto* row = dynamic_cast<const TapActionRow*>(&other);
    return row && m_title == row->m_title && subtitle() == row->subtitle();
}

} // namespace ornivel
