// The editor's photo library and camera pickers and its mail composer.
#include "editor/EditorPictureImport.h"
#include "editor/PictureLayers.h"
#include "editor/ScreenSurroundings.h"

#include "editor/shared/EditorDevice.h"
#include "platform/kit/StyledAlertView.h"
#include "platform/ui/ViewController.h"

namespace ornivel {
namespace {

// Pickers that slide up inside the editor instead of being presented.
bool picksInsideEditor()
{
    // Opening and cancelling both ask this, so they agree on how the picker was put on screen.
    return editor::isTallPhoneClass();
}

}

EditorPictureImport::EditorPictureImport(const ScreenSurroundings& screen, HeldPart<PictureLayers> pictures)
    : m_screen(screen)
    , m_pictures(pictures)
{
}

// An owning pointer to the editor's controller, taken anew for each use. It can be null, so
// callers check it before presenting or dismissing.
std::shared_ptr<ui::ViewController> EditorPictureImport::presenter() const
{
    return m_screen.controller.sharedAs<ui::ViewController>();
}

EditorPictureImport::~EditorPictureImport() = default;

// shared_from_this requires this object to be owned by a shared_ptr already; otherwise it throws.
// Both the library and the camera picker report back here, so they share the cancel and finish
// handlers below.
std::shared_ptr<sys::ImagePickerController> EditorPictureImport::makePicker(sys::ImagePickerSourceType source)
{
    auto picker = sys::ImagePickerController::create();
    picker->delegate = std::static_pointer_cast<sys::ImagePickerControllerDelegate>(shared_from_this());
    picker->setSourceType(source);
    return picker;
}

// On tall phones the picker's view is added to the editor's own view and slid up; elsewhere the
// picker is presented as a controller. Cancelling later tells the two apart by looking at the
// view's parent.
void EditorPictureImport::presentPhotoLibraryPicker()
{
    auto screen = presenter();
    if (!screen)
        return;
    auto picker = makePicker(sys::ImagePickerSourceType::PhotoLibrary);
    picker->becomeFirstResponder();
    auto root = screen->view();
    auto bounds = root->bounds();
    if (picksInsideEditor()) {
        auto pickerView = picker->view();
        // Starts exactly one editor height down, just out of sight: in bounds 800 high its top is
        // at 800, and the animation below brings it to 0.
        pickerView->setFrame({ 0, bounds.height(), bounds.width(), bounds.height() });
        // It covers the editor whatever shape the window takes while it is up.
        pickerView->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
        picker->willMoveToParent(screen);
        root->addSubview(pickerView);
        // The picker lives as long as its view is shown inside the editor.
        m_embeddedPicker = picker;
        ui::View::animate(0.2, [pickerView, bounds] { pickerView->setFrame({ 0, 0, bounds.width(), bounds.height() }); });
        return;
    }
    // Availability is asked only on the presented route. When there is no photo library, nothing
    // is shown.
    if (sys::ImagePickerController::isSourceTypeAvailable(sys::ImagePickerSourceType::PhotoLibrary))
        screen->present(picker, true, [] { });
}

// Also closes the picker after a successful choice. The shared pointer taken first keeps the
// picker alive until the slide has ended, even if its other owners let go in the meantime.
void EditorPictureImport::imagePickerControllerDidCancel(sys::ImagePickerController& picker)
{
    auto shared = std::static_pointer_cast<sys::ImagePickerController>(picker.shared_from_this());
    auto screen = presenter();
    auto root = screen ? screen->viewIfLoaded() : nullptr;
    // Only a picker whose view lies directly in the editor's root slides down. Any other, such as
    // a camera picker presented on a tall phone, takes the plain dismissal at the end.
    if (picksInsideEditor() && root && shared->isViewLoaded() && shared->view()->superview() == root) {
        auto bounds = root->bounds();
        auto pickerView = shared->view();
        // slideOutImagePickerClosure: the picker slides down out of the
        // screen; dismissImagePickerClosure then lets it go.
        ui::View::animate(0.2, [pickerView, bounds] {
            pickerView->setFrame({ 0, bounds.height(), bounds.width(), bounds.height() });
        }, [weak = weak_from_this(), shared, pickerView](bool) {
            // The view is taken out only after the slide, so it stays visible on its way down.
            pickerView->removeFromSuperview();
            shared->dismiss(true, [] { });
            // The member is cleared only if it still holds this picker. One opened during the 0.2
            // s slide has replaced it and must stay owned.
            if (auto self = weak.lock(); self && self->m_embeddedPicker == shared)
                self->m_embeddedPicker = nullptr;
        });
        return;
    }
    shared->dismiss(true, [] { });
}

// The picture is handed over before the picker starts to close, then closing follows the same path
// as a cancel, embedded or presented.
void EditorPictureImport::imagePickerControllerDidFinishPicking(sys::ImagePickerController& picker, const sys::ImagePickerInfo& info)
{
    m_pictures->placeChosenPicture(info.originalImage);
    imagePickerControllerDidCancel(picker);
}

// The availability check comes before any picker is made, so without a camera the user sees only
// the warning.
void EditorPictureImport::showCameraPrompt()
{
    // The desktop usually has no camera: say so rather than open a picker
    // that cannot take a picture.
    if (!sys::ImagePickerController::isSourceTypeAvailable(sys::ImagePickerSourceType::Camera)) {
        auto alert = kit::StyledAlertView::create();
        alert->setIconTintColor(gfx::Color::white());
        alert->showWarning("No Camera", "This device has no camera. Import a picture from your photo library instead.", "Ok");
        return;
    }
    auto screen = presenter();
    if (!screen)
        return;
    auto picker = makePicker(sys::ImagePickerSourceType::Camera);
    // The finish handler reads only the original image, so an edited version would not be used.
    picker->setAllowsEditing(false);
    picker->setModalPresentationStyle(ui::ModalPresentationStyle::OverCurrentContext);
    screen->present(picker, true, [] { });
}

// The picture travels as a PNG attachment. If encoding yields no bytes, the composer still opens,
// without an attachment.
void EditorPictureImport::mailImage(const gfx::Image& picture)
{
    auto screen = presenter();
    if (!screen)
        return;
    auto composer = sys::MailComposeViewController::create();
    composer->mailComposeDelegate = std::static_pointer_cast<sys::MailComposeViewControllerDelegate>(shared_from_this());
    auto png = picture.pngData();
    if (!png.empty())
        composer->addAttachmentData(std::move(png), "image/png", "Drawing.png");
    screen->present(composer, true);
}

// Closes the composer the same way whether the mail was sent, saved, cancelled or failed; the
// result and the error are not looked at.
void EditorPictureImport::mailComposeControllerDidFinish(sys::MailComposeViewController&, sys::MailComposeResult,
    std::optional<base::Error>)
{
    if (auto screen = presenter())
        screen->dismiss(true);
}

} // namespace ornivel
