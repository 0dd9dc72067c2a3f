/*
 * Declares the plain checkmark option, usable alone or inside a RadioSection. The selection is its
 * one value that changes after construction, and setSelected() is the way to change it; the table
 * reads the result back through accessoryType().
 */
#pragma once

#include "components/OptionSelectable.h"

// A row that shows a checkmark while selected; its action runs (later) whenever the selection changes.
namespace ornivel {

class OptionRow : public OptionSelectable {
public:
    static std::shared_ptr<OptionRow> create(std::string title, bool isSelected, std::optional<components::Icon> icon = {},
        Customize customize = {}, Action action = {}, Reusable cellType = Reusable::plainCell());

    bool isSelected() const override { return m_isSelected; }
    void setSelected(bool) override;

    const std::string& title() const override { return m_title; }
    std::optional<Subtitle> subtitle() const override { return std::nullopt; }
    const Action& action() const override { return m_action; }
    const Reusable& cellType() const override { return m_cellType; }
    std::string cellReuseIdentifier() const override { return m_cellReuseIdentifier; }
    ui::TableViewCellStyle cellStyle() const override { return ui::TableViewCellStyle::Default; }
    std::optional<components::Icon> icon() const override { return m_icon; }
    ui::TableViewCellAccessoryType accessoryType() const override;
    // Selectable even without an action, because the tap itself changes the selection.
    bool isSelectable() const override { return true; }
    const Customize& customize() const override { return m_customize; }
    bool isEqual(const components::Row&) const override;

protected:
    OptionRow(std::string title, bool isSelected, std::optional<components::Icon>, Customize, Action, Reusable);

private:
    bool m_isSelected;
    std::string m_title;
    Action m_action;
    Reusable m_cellType;
    // Worked out once in the constructor, since deriving it runs a regular expression. Its
    // initialiser reads m_cellType, and members are initialised in declaration order, so it must
    // stay declared after that one.
    std::string m_cellReuseIdentifier;
    std::optional<components::Icon> m_icon;
    Customize m_customize;
};

} // namespace ornivel
