// The cell of a switch row, whose flips go to the delegate.
#include "components/SwitchCell.h"

#include "components/Switchable.h"

namespace ornivel {

std::shared_ptr<SwitchCell> SwitchCell::create(ui::TableViewCellStyle style, std::string reuseIdentifier)
{
    struct Made : SwitchCell {
        Made(ui::TableViewCellStyle s, std::string id) : SwitchCell(s, std::move(id)) { }
    };
    return std::make_shared<Made>(style, std::move(reuseIdentifier));
}

SwitchCell::SwitchCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier))
{
    textLabel()->setNumberOfLines(0);
    // The detail label can be null, so it is tested before use.
    if (detailTextLabel())
        detailTextLabel()->setNumberOfLines(0);
}

const std::shared_ptr<ui::Switch>& SwitchCell::switchControl()
{
    if (!m_switchControl) {
        m_switchControl = ui::Switch::create();
        // The cell owns the switch and the switch keeps this handler, so a strong pointer here
        // would form a cycle and neither would be freed.
        std::weak_ptr<SwitchCell> weak = std::static_pointer_cast<SwitchCell>(sharedView());
        m_switchControl->addTarget(this, ui::ControlEvent::ValueChanged, [weak](ui::Control& sender) {
            if (auto self = weak.lock())
                self->didToggleSwitch(static_cast<ui::Switch&>(sender));
        });
    }
    return m_switchControl;
}

void SwitchCell::configure(const components::Row& row)
{
    // The row's value is written at each configure, because a reused cell's switch still shows the
    // state of its former row.
    if (auto* switchable = dynamic_cast<const Switchable*>(&row))
        switchControl()->setOn(switchable->switchValue(), false);
    setAccessoryView(switchControl());
}

void SwitchCell::didToggleSwitch(ui::Switch& control)
{
    // The cell passes on the new state and leaves the row untouched; storing the value is up to
    // the listener. If the delegate is gone, the flip is dropped.
    if (auto listener = delegate())
        listener->switchCell(*this, control.isOn());
}

} // namespace ornivel
