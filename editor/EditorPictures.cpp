// The editor's small services around pictures and files: colours from hex
// text, the drawings and card side folders, the share and exit-confirmation
// routines; the pickers and the mail composer are the part EditorPictureImport.
#include "editor/EditorDevice.h"
#include "editor/QVDrawingViewController.h"
#include "editor/EditorCardSide.h"
#include "editor/EditorPictureImport.h"

#include "platform/base/DispatchQueue.h"
#include "platform/base/FileManager.h"
#include "platform/base/RunLoop.h"
#include "platform/base/Scanner.h"
#include "platform/base/UserDefaults.h"
#include "platform/kit/StatusOverlay.h"
#include "platform/kit/StyledAlertView.h"
#include "platform/sys/ActivityViewController.h"

uint32_t QVDrawingViewController::intFromHex(const std::string& hex)
{
    base::Scanner scanner(hex, "#");
    return scanner.scanHexInt().value_or(0);
}

gfx::Color QVDrawingViewController::colorFromHex(const std::string& hex, double alpha)
{
    uint32_t value = intFromHex(hex);
    return gfx::Color::rgb(((value >> 16) & 255) / 255.0, ((value >> 8) & 255) / 255.0, (value & 255) / 255.0, alpha);
}

std::string QVDrawingViewController::drawingsFolderPath()
{
    return (base::FileManager::defaultManager().documentsDirectory() / "drawings").string();
}

std::filesystem::path QVDrawingViewController::cardSideFolderURL()
{
    return std::filesystem::path(drawingsFolderPath()) / drawingID / (isFrontCardProject ? "Front" : "Back");
}

void QVDrawingViewController::presentPhotoLibraryPicker()
{
    m_pictureImport->presentPhotoLibraryPicker();
}

void QVDrawingViewController::showCameraPrompt()
{
    m_pictureImport->showCameraPrompt();
}

void QVDrawingViewController::mailImage(const gfx::Image& picture)
{
    m_pictureImport->mailImage(picture);
}

void QVDrawingViewController::shareImage(const gfx::Image& picture)
{
    auto sheet = sys::ActivityViewController::create({ sys::ActivityItem::withImage(picture) });
    if (editor::isPad()) {
        auto touch = touchView.lock();
        auto& popover = sheet->popoverPresentation();
        popover.sourceView = touch;
        popover.permittedArrowDirections = ui::PopoverArrowDirection::Up;
        if (touch)
            popover.sourceRect = { touch->frame().width() / 2, touch->frame().height() / 4, 1, 1 };
    }
    sheet->completionWithItemsHandler = [weak = weakEditor()](std::optional<sys::ActivityType>, bool completed,
                                             std::optional<base::Error>) {
        if (!completed)
            return;
        auto& overlay = kit::StatusOverlay::shared();
        overlay.setMinimumDismissTimeInterval(0);
        overlay.showSuccess("Image Exported");
        base::DispatchQueue::main().asyncAfter(1.0, [weak] {
            if (auto self = weak.lock())
                self->setUpLoadingHub();
        });
    };
    present(sheet, true);
}

void QVDrawingViewController::dismissPresentedScreen()
{
    dismiss(true, [] { });
}

void QVDrawingViewController::confirmExitWithoutSaving()
{
    auto alert = kit::StyledAlertView::create();
    alert->setIconTintColor(gfx::Color::white());
    alert->addButton("Cancel Changes & Exit", [weak = weakEditor()] {
        auto self = weak.lock();
        if (!self)
            return;
        base::UserDefaults::standard().setBool(false, "isStartedEditing");
        if (self->isNewDrawing)
            self->cardSide().deleteCurrentDrawing();
        base::RunLoop::main().perform(self, "dismissEditView", 0.3, [weak] {
            if (auto self = weak.lock())
                self->dismissEditView();
        });
        self->autosave().removeAutosaveBackup();
    });
    alert->showWarning("Canceling Changes", "Are you sure you want to exit without saving?", "Cancel");
}
