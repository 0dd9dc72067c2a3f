// The template picker's US/EU card size switch.
#include "wizard/TemplatePicker.h"

#include "wizard/NewCardWizard.h"

#include "platform/base/DispatchQueue.h"
#include "platform/base/Log.h"
#include "wizard/WizardLayout.h"

namespace ornivel {

// Flips the picker between US and EU cards and brings the grid into line. The new state is set
// first, because the switch control, the delayed reload and the inset change all read it. The grid
// and the wizard are reached through weak references, so a missing one is skipped.
std::optional<double> TemplatePicker::roundedToThousandths(double value)
{
    // The namespace qualifier is needed: without it the name would find this member and call
    // itself forever.
    return ornivel::roundedToThousandths(value);
}

void TemplatePicker::switchExportSize()
{
    pickerState.sizeSwitchEUBool = !pickerState.sizeSwitchEUBool;
    base::log(pickerState.sizeSwitchEUBool ? "EU" : "US");
    if (templatePicker.sizeSwitch)
        templatePicker.sizeSwitch->setOn(pickerState.sizeSwitchEUBool, true);
    pickerState.previewGeometry.premadeLogoSize.reset();
    // The block runs 0.3 seconds later and may outlive the wizard, so it holds it weakly. The
    // reload comes before the captions are placed over the cards.
    auto weak = m_wizard.weak_from_this();
    base::DispatchQueue::main().asyncAfter(0.3, [weak] {
        if (auto self = std::static_pointer_cast<NewCardWizard>(weak.lock()))
            if (auto grid = self->templatePicker.logoCollectionPicker.lock()) {
                grid->reloadData();
                self->pickerStep().placePhoneCaptionsOverTheirCards();
            }
    });
    if (auto grid = templatePicker.logoCollectionPicker.lock()) {
        auto insets = grid->contentInset();
        // The step is added to the present inset, not set from a base value, so it must be applied
        // once for each flip.
        insets.bottom += sizeSwitchInsetStep(pickerState.sizeSwitchEUBool);
        grid->setContentInset(insets);
    }
}

} // namespace ornivel
