#pragma once
// A new card made from a chosen layout: each side built in the editor from
// the layout and the form's texts, then the mockup of both.

#include "wizard/WizardStep.h"

namespace ornivel {

class NewCardFromTemplate : public WizardStep {
public:
    using WizardStep::WizardStep;

    void openEditorWithTemplate(bool isFirstSide);
    void continueProjectCreating();
    void finishProjectCreating();
    void closeProjectCreating();
    void continueWithMockupShowing();
    void showNewCardMockup();
    void showCreatingAnimation();
};

} // namespace ornivel
