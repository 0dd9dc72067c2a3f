// The final step: both sides side by side, the way back to the mockup and
// out of the wizard, and the save of the open editor.
#include "app/QVDrawingsViewController.h"

#include "components/Toast.h"
#include "editor/QVDrawingViewController.h"
#include "platform/base/Bundle.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/Log.h"
#include "platform/base/RunLoop.h"
#include "platform/base/UserDefaults.h"
#include "platform/sys/PhotoLibrary.h"
#include "wizard/CardSharing.h"
#include "wizard/WizardLayout.h"

namespace {

using Screen = QVDrawingsViewController;

std::shared_ptr<Screen> lockScreen(const std::weak_ptr<Screen>& weak)
{
    return weak.lock();
}

void clearUnfinishedProjectName()
{
    auto& defaults = base::UserDefaults::standard();
    defaults.setString("", "projectNameString");
    defaults.synchronize();
}

// An editor still loading is let go once it has loaded (or after 30 s).
void releaseWhenLoaded(std::shared_ptr<QVDrawingViewController> editor, int poll)
{
    if (editor->isFinisheLoading || poll >= 30) {
        editor->cleanEditView();
        return;
    }
    base::DispatchQueue::main().asyncAfter(1.0, [editor, poll] { releaseWhenLoaded(editor, poll + 1); });
}

void slide(const std::shared_ptr<ui::View>& panel, gfx::Point centre, std::function<void(bool)> completion = {})
{
    ui::View::animate(0.2, [&] { panel->setCenter(centre); }, std::move(completion));
}

}

void QVDrawingsViewController::callFinalScreen()
{
    base::log("SHOW FINAL SCREEN");
    if (!finalView)
        return;
    if (finalFrontImageView && mockupFrontImageView) {
        finalFrontImageView->setImage(mockupFrontImageView->image());
        finalFrontImageView->setBackgroundColor(mockupFrontImageView->backgroundColor());
    }
    if (finalBackImageView && mockupBackImageView) {
        finalBackImageView->setImage(mockupBackImageView->image());
        finalBackImageView->setBackgroundColor(mockupBackImageView->backgroundColor());
    }
    auto back = finalBackImageView ? finalBackImageView->image() : gfx::Image {};
    double bandMidY = finalCenterBG ? finalCenterBG->center().y : view()->bounds().midY();
    if (auto frames = finalCardFrames(isPad(currentWizardDevice()), view()->frame(), back.isNull() ? gfx::Size {} : back.size(), bandMidY)) {
        finalFrontImageView->setFrame(frames->front);
        finalBackImageView->setFrame(frames->back);
        if (finalFrontWhiteView)
            finalFrontWhiteView->setFrame(frames->frontWhite);
        if (finalBackWhiteView)
            finalBackWhiteView->setFrame(frames->backWhite);
    }

    auto root = view();
    finalView->setCenter({ outsideViewXPoint, root->center().y });
    finalView->setHidden(false);
    root->bringSubviewToFront(finalView);
    std::weak_ptr<QVDrawingsViewController> weak = self();
    slide(finalView, root->bounds().center(), [weak](bool) {
        if (auto self = lockScreen(weak))
            self->triggerSave();
        clearUnfinishedProjectName();
    });

    colorForExport = mockupFrontImageView ? mockupFrontImageView->backgroundColor() : std::nullopt;
    requestPhotoLibraryAccess();
    base::DispatchQueue::main().asyncAfter(1.0, [] {
        if (sys::PhotoLibrary::shared().authorizationStatus() != sys::PhotoAuthorizationStatus::Denied)
            return;
        Toast::make("Allow access to Photo Gallery in Settings, to be able to save to photo gallery.", 0, 3.5)->show();
    });
}

void QVDrawingsViewController::closeFinalScreen()
{
    base::log("CLOSE FINAL SCREEN");
    if (!finalView)
        return;
    auto panel = finalView;
    slide(panel, { outsideViewXPoint, view()->center().y }, [panel](bool) { panel->setHidden(true); });
}

void QVDrawingsViewController::closeMockupScreen()
{
    base::log("CLOSE MOCKUP SCREEN");
    if (loadOldProject) {
        playTopAnimation();
        loadOldProject = false;
        if (auto editor = editScreen) {
            triggerSave();
            clearUnfinishedProjectName();
            newLogoIndex = -1;
            newLogoID.clear();
            editScreen = nullptr;
            // An editor still loading is let go when it has loaded, so its
            // view, observers and canvas do not outlive the mockup.
            if (editor->isFinisheLoading) {
                editor->cleanEditView();
            } else {
                releaseWhenLoaded(editor, 0);
            }
        }
    }
    if (!mockupView)
        return;
    std::weak_ptr<QVDrawingsViewController> weak = self();
    slide(mockupView, { outsideViewXPoint, view()->center().y }, [weak](bool) {
        auto self = lockScreen(weak);
        if (!self)
            return;
        self->mockupView->setHidden(true);
        if (self->mockupFrontImageView)
            self->mockupFrontImageView->setImage({});
        if (self->mockupBackImageView)
            self->mockupBackImageView->setImage({});
    });
}

void QVDrawingsViewController::triggerSave()
{
    if (editScreen)
        editScreen->finishEditing();
}

void QVDrawingsViewController::saveLogoForLater()
{
    base::log("Save logo For Later");
    std::weak_ptr<QVDrawingsViewController> weak = self();
    base::DispatchQueue::main().asyncAfter(0.3, [weak] {
        auto self = lockScreen(weak);
        if (!self)
            return;
        clearUnfinishedProjectName();
        self->newLogoIndex = -1;
        self->newLogoID.clear();
        if (self->editScreen)
            self->editScreen->cleanEditView();
        self->editScreen = nullptr;
        self->closeFinalScreen();
        self->closeMockupScreen();
        self->closeLogoPicker();
    });
}
