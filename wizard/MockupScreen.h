#pragma once
// The wizard's mockup of the card's two sides, its add-QR buttons, the
// one-time layout of the final screen's icon panel, and the hand-off to the
// card editor that makes or changes a side.

#include "platform/gfx/Geometry.h"
#include "wizard/WizardStep.h"

#include <string>

namespace ornivel {

class MockupScreen : public WizardStep {
public:
    using WizardStep::WizardStep;

    // Editor hand-off (wizard/EditorHandOff.cpp).
    void openEditorForNewProject();
    void presentMockupForProject(const std::string& projectID);
    void callFrontEditScreen();
    void callBackEditScreen();
    void callBackAddLogo();
    void closeEditView();
    // Mockup (wizard/MockupScreen.cpp).
    void setupMockupScreen();
    void updateMockupImage();
    void mockupFrontAddQRBTNAction();
    void mockupBackAddQRBTNAction();
    void addQRCodeToMockup(bool isFront);
    // The final screen's icon panel, set up once with the mockup's.
    void setupDownloadIcons();
    // The export panel, its buttons and the cards for a view of this size.
    void placeFinalScreen(gfx::Size);
};

} // namespace ornivel
