#pragma once
// The wizard's final step: both sides side by side with the export buttons,
// the way back to the mockup and out of the wizard, and the save of the
// open editor.

#include "platform/gfx/Geometry.h"
#include "wizard/WizardStep.h"

namespace ornivel {

class FinalScreen : public WizardStep {
public:
    using WizardStep::WizardStep;

    // Both cards side by side above the buttons, and the captions with them.
    void placeFinalCards(gfx::Size);
    void callFinalScreen();
    void closeFinalScreen();
    void closeMockupScreen();
    // A side the person saved from the mockup makes the card theirs: it is
    // no longer one in the making that leaving the wizard removes.
    void cardSideSaved();
    void triggerSave();
    void saveLogoForLater();
};

} // namespace ornivel
