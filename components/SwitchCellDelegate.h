#pragma once

namespace ornivel {

class SwitchCell;

// Told when the user flips a switch cell's switch.
class SwitchCellDelegate {
public:
    virtual ~SwitchCellDelegate() = default;
    virtual void switchCell(SwitchCell&, bool didToggleSwitch) = 0;
};

} // namespace ornivel
