/*
 * Declares a row whose contents are fixed at construction and read by the table through the Row
 * and RowStyle interfaces. Two optional parts steer the rest: the subtitle shapes the cell, and
 * the action makes the row tappable.
 */
#pragma once

#include "components/Row.h"

// A row that leads somewhere: a disclosure indicator while it has an action.
// Its cell style and reuse identifier follow its subtitle.
namespace ornivel {

class NavigationRow : public components::Row {
public:
    static std::shared_ptr<NavigationRow> create(std::string title, std::optional<Subtitle> subtitle, std::optional<components::Icon> icon = {},
        Customize customize = {}, Action action = {}, Reusable cellType = Reusable::plainCell());

    const std::string& title() const override { return m_title; }
    std::optional<Subtitle> subtitle() const override { return m_subtitle; }
    const Action& action() const override { return m_action; }
    const Reusable& cellType() const override { return m_cellType; }
    // Must vary with cellStyle(), since a reused cell keeps the style it was made with.
    std::string cellReuseIdentifier() const override;
    ui::TableViewCellStyle cellStyle() const override;
    std::optional<components::Icon> icon() const override { return m_icon; }
    ui::TableViewCellAccessoryType accessoryType() const override;
    // Follows the same test as accessoryType(), so a row without an action shows no indicator and
    // the table refuses to select it.
    bool isSelectable() const override { return static_cast<bool>(m_action); }
    const Customize& customize() const override { return m_customize; }
    bool isEqual(const components::Row&) const override;

protected:
    NavigationRow(std::string title, std::optional<Subtitle>, std::optional<components::Icon>, Customize, Action, Reusable);

private:
    std::string m_title;
    std::optional<Subtitle> m_subtitle;
    Action m_action;
    Reusable m_cellType;
    std::optional<components::Icon> m_icon;
    Customize m_customize;
};

} // namespace ornivel
