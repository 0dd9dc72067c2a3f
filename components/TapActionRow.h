/*
 * Describes a table row by the values it was created with. Outside code gets a row through
 * create(), and the private members have no setters, so a row keeps its contents for life. The
 * overrides hand these values out, and isEqual() compares two rows by their text alone.
 */
#pragma once

#include "components/Tappable.h"

// A row that runs its action when tapped; without an action it cannot be selected.
namespace ornivel {

class TapActionRow : public Tappable {
public:
    static std::shared_ptr<TapActionRow> create(std::string title, Customize customize = {}, std::optional<components::Icon> icon = {},
        Action action = {}, Reusable cellType = defaultCellType());
    static Reusable defaultCellType();

    const std::string& title() const override { return m_title; }
    // No subtitle at this level; isEqual() makes the virtual call, so a subclass that supplies one
    // is compared by it as well.
    std::optional<Subtitle> subtitle() const override { return std::nullopt; }
    const Action& action() const override { return m_action; }
    const Reusable& cellType() const override { return m_cellType; }
    std::string cellReuseIdentifier() const override { return m_cellReuseIdentifier; }
    ui::TableViewCellStyle cellStyle() const override { return ui::TableViewCellStyle::Default; }
    std::optional<components::Icon> icon() const override { return m_icon; }
    ui::TableViewCellAccessoryType accessoryType() const override { return ui::TableViewCellAccessoryType::None; }
    bool isSelectable() const override { return static_cast<bool>(m_action); }
    const Customize& customize() const override { return m_customize; }
    bool isEqual(const components::Row&) const override;

protected:
    TapActionRow(std::string title, Customize, std::optional<components::Icon>, Action, Reusable);

private:
    std::string m_title;
    Action m_action;
    Reusable m_cellType;
    // Read once from m_cellType in the constructor, so the order of these two members matters.
    std::string m_cellReuseIdentifier;
    std::optional<components::Icon> m_icon;
    Customize m_customize;
};

} // namespace ornivel
