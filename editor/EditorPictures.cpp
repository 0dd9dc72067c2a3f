// The editor's small services around pictures and files: colours from hex
// text, the drawings and card side folders, the photo library and camera
// pickers, and the mail, share and exit-confirmation routines.
#include "editor/EditorDevice.h"
#include "editor/QVDrawingViewController.h"

#include "platform/base/DispatchQueue.h"
#include "platform/base/FileManager.h"
#include "platform/base/RunLoop.h"
#include "platform/base/Scanner.h"
#include "platform/base/UserDefaults.h"
#include "platform/kit/StatusOverlay.h"
#include "platform/kit/StyledAlertView.h"
#include "platform/sys/ActivityViewController.h"
#include "platform/sys/ImagePickerController.h"
#include "platform/sys/MailComposeViewController.h"

namespace {

// Pickers that slide up inside the editor instead of being presented.
bool picksInsideEditor()
{
    return editor::isTallPhoneClass();
}

}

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
    auto picker = sys::ImagePickerController::create();
    picker->delegate = std::static_pointer_cast<sys::ImagePickerControllerDelegate>(sharedEditor());
    picker->setSourceType(sys::ImagePickerSourceType::PhotoLibrary);
    picker->becomeFirstResponder();
    auto root = view();
    auto bounds = root->bounds();
    if (picksInsideEditor()) {
        auto pickerView = picker->view();
        pickerView->setFrame({ 0, bounds.height(), bounds.width(), bounds.height() });
        picker->willMoveToParent(sharedEditor());
        root->addSubview(pickerView);
        // The picker lives as long as its view is shown inside the editor.
        m_embeddedPicker = picker;
        ui::View::animate(0.2, [pickerView, bounds] { pickerView->setFrame({ 0, 0, bounds.width(), bounds.height() }); });
        return;
    }
    if (sys::ImagePickerController::isSourceTypeAvailable(sys::ImagePickerSourceType::PhotoLibrary))
        present(picker, true, [] { });
}

void QVDrawingViewController::imagePickerControllerDidCancel(sys::ImagePickerController& picker)
{
    auto shared = std::static_pointer_cast<sys::ImagePickerController>(picker.shared_from_this());
    if (picksInsideEditor() && shared->isViewLoaded() && shared->view()->superview() == view()) {
        auto bounds = view()->bounds();
        auto pickerView = shared->view();
        ui::View::animate(0.2, [pickerView, bounds] {
            pickerView->setFrame({ 0, bounds.height(), bounds.width(), bounds.height() });
        }, [weak = weakEditor(), shared, pickerView](bool) {
            pickerView->removeFromSuperview();
            shared->dismiss(true, [] { });
            if (auto self = weak.lock(); self && self->m_embeddedPicker == shared)
                self->m_embeddedPicker = nullptr;
        });
        return;
    }
    shared->dismiss(true, [] { });
}

void QVDrawingViewController::showCameraPrompt()
{
    // The desktop usually has no camera: say so rather than open a picker
    // that cannot take a picture.
    if (!sys::ImagePickerController::isSourceTypeAvailable(sys::ImagePickerSourceType::Camera)) {
        auto alert = kit::StyledAlertView::create();
        alert->setIconTintColor(gfx::Color::white());
        alert->showWarning("No Camera", "This device has no camera. Import a picture from your photo library instead.", "Ok");
        return;
    }
    auto picker = sys::ImagePickerController::create();
    picker->delegate = std::static_pointer_cast<sys::ImagePickerControllerDelegate>(sharedEditor());
    picker->setSourceType(sys::ImagePickerSourceType::Camera);
    picker->setAllowsEditing(false);
    picker->setModalPresentationStyle(ui::ModalPresentationStyle::OverCurrentContext);
    present(picker, true, [] { });
}

void QVDrawingViewController::mailImage(const gfx::Image& picture)
{
    auto composer = sys::MailComposeViewController::create();
    composer->mailComposeDelegate = std::static_pointer_cast<sys::MailComposeViewControllerDelegate>(sharedEditor());
    auto png = picture.pngData();
    if (!png.empty())
        composer->addAttachmentData(std::move(png), "image/png", "Drawing.png");
    present(composer, true);
}

void QVDrawingViewController::mailComposeControllerDidFinish(sys::MailComposeViewController&, sys::MailComposeResult,
    std::optional<base::Error>)
{
    dismiss(true);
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
            self->deleteCurrentDrawing();
        base::RunLoop::main().perform(self, "dismissEditView", 0.3, [weak] {
            if (auto self = weak.lock())
                self->dismissEditView();
        });
        self->autosave().removeAutosaveBackup();
    });
    alert->showWarning("Canceling Changes", "Are you sure you want to exit without saving?", "Cancel");
}
