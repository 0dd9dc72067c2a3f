// The template picker's US/EU card size switch.
#include "app/QVDrawingsViewController.h"

#include "platform/base/DispatchQueue.h"
#include "platform/base/Log.h"
#include "wizard/WizardLayout.h"

std::optional<double> QVDrawingsViewController::roundedToThousandths(double value)
{
    return ::roundedToThousandths(value);
}

void QVDrawingsViewController::switchExportSize()
{
    pickerState.sizeSwitchEUBool = !pickerState.sizeSwitchEUBool;
    base::log(pickerState.sizeSwitchEUBool ? "EU" : "US");
    if (templatePicker.sizeSwitch)
        templatePicker.sizeSwitch->setOn(pickerState.sizeSwitchEUBool, true);
    pickerState.previewGeometry.premadeLogoSize.reset();
    auto weak = weak_from_this();
    base::DispatchQueue::main().asyncAfter(0.3, [weak] {
        if (auto self = std::static_pointer_cast<QVDrawingsViewController>(weak.lock()))
            if (auto grid = self->templatePicker.logoCollectionPicker.lock())
                grid->reloadData();
    });
    if (auto grid = templatePicker.logoCollectionPicker.lock()) {
        auto insets = grid->contentInset();
        insets.bottom += sizeSwitchInsetStep(pickerState.sizeSwitchEUBool);
        grid->setContentInset(insets);
    }
}
