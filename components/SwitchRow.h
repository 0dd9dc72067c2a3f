/*
 * Describes a settings row that carries an on/off value along with what a table needs to show it.
 * After construction only that value can change, through setSwitchValue, and a real change
 * schedules the action. The other answers are fixed or come from members set once.
 */
#pragma once

#include "components/Switchable.h"

// A row with a switch; its action runs (later, on the main queue) whenever the value changes.
namespace ornivel {

class SwitchRow : public Switchable {
public:
    static std::shared_ptr<SwitchRow> create(std::string title, bool switchValue, std::optional<components::Icon> icon = {},
        Customize customize = {}, Action action = {}, Reusable cellType = defaultCellType());
    static Reusable defaultCellType();

    bool switchValue() const override { return m_switchValue; }
    void setSwitchValue(bool) override;

    const std::string& title() const override { return m_title; }
    std::optional<Subtitle> subtitle() const override { return std::nullopt; }
    const Action& action() const override { return m_action; }
    const Reusable& cellType() const override { return m_cellType; }
    std::string cellReuseIdentifier() const override { return m_cellReuseIdentifier; }
    ui::TableViewCellStyle cellStyle() const override { return ui::TableViewCellStyle::Default; }
    std::optional<components::Icon> icon() const override { return m_icon; }
    ui::TableViewCellAccessoryType accessoryType() const override { return ui::TableViewCellAccessoryType::None; }
    // Keeps a tap on the row from choosing it, so the action is reached through the value alone.
    bool isSelectable() const override { return false; }
    const Customize& customize() const override { return m_customize; }
    bool isEqual(const components::Row&) const override;

protected:
    SwitchRow(std::string title, bool switchValue, std::optional<components::Icon>, Customize, Action, Reusable);

private:
    bool m_switchValue;
    std::string m_title;
    Action m_action;
    // Must stay declared before m_cellReuseIdentifier, which the constructor computes from it;
    // members are initialised in declaration order.
    Reusable m_cellType;
    std::string m_cellReuseIdentifier;
    std::optional<components::Icon> m_icon;
    Customize m_customize;
};

} // namespace ornivel
