#pragma once

#include "components/Configurable.h"
#include "components/SwitchCellDelegate.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string_view>

// The cell of a switch row: its switch is the accessory, and flips go to the delegate.
namespace ornivel {

class SwitchCell : public ui::TableViewCell, public Configurable {
public:
    static constexpr std::string_view displayName = "SwitchCell";
    static std::shared_ptr<SwitchCell> create(ui::TableViewCellStyle = ui::TableViewCellStyle::Default, std::string reuseIdentifier = {});

    // Made on first read; its value changes reach didToggleSwitch.
    const std::shared_ptr<ui::Switch>& switchControl();
    void setSwitchControl(std::shared_ptr<ui::Switch> control) { m_switchControl = std::move(control); }
    std::shared_ptr<SwitchCellDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<SwitchCellDelegate> delegate) { m_delegate = std::move(delegate); }

    void configure(const components::Row&) override;
    void didToggleSwitch(ui::Switch&);

protected:
    SwitchCell(ui::TableViewCellStyle, std::string reuseIdentifier);

private:
    std::shared_ptr<ui::Switch> m_switchControl;
    std::weak_ptr<SwitchCellDelegate> m_delegate;
};

} // namespace ornivel
