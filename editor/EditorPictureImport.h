#pragma once

// The editor's pickers and mail composer: the photo library picker (on a
// tall phone it slides up inside the editor's view instead of being
// presented, and lives while it shows there), the camera picker, and the
// mail composer for a picture. The part is their delegate; a chosen
// picture goes to the picture layers. It reaches the screen that owns it
// only through its `ScreenSurroundings`.

#include "editor/HeldPart.h"
#include "platform/sys/ImagePickerController.h"
#include "platform/sys/MailComposeViewController.h"

#include <memory>

namespace ui {
class ViewController;
}

namespace ornivel {

class PictureLayers;
struct ScreenSurroundings;

class EditorPictureImport
    : public sys::ImagePickerControllerDelegate
    , public sys::MailComposeViewControllerDelegate
    , public std::enable_shared_from_this<EditorPictureImport> {
public:
    // `screen` is the editor screen's own (the pickers and the composer are
    // shown over it); the picker's answer (null when it gave none; it closes
    // just after) goes to `pictures`. Both outlive the part.
    EditorPictureImport(const ScreenSurroundings& screen, HeldPart<PictureLayers> pictures);
    ~EditorPictureImport() override;

    void presentPhotoLibraryPicker();
    // Without a camera the user is told so instead.
    void showCameraPrompt();
    void mailImage(const gfx::Image&);

    // A picker closes as a cancel closes it: one inside the screen's view
    // slides away and is let go, a presented one is dismissed.
    void imagePickerControllerDidCancel(sys::ImagePickerController&) override;
    void imagePickerControllerDidFinishPicking(sys::ImagePickerController&, const sys::ImagePickerInfo&) override;
    void mailComposeControllerDidFinish(sys::MailComposeViewController&, sys::MailComposeResult,
        std::optional<base::Error>) override;

private:
    // A picker of the source with this part as its delegate.
    std::shared_ptr<sys::ImagePickerController> makePicker(sys::ImagePickerSourceType);

    // The screen the pickers and the composer are shown over.
    std::shared_ptr<ui::ViewController> presenter() const;

    const ScreenSurroundings& m_screen;
    HeldPart<PictureLayers> m_pictures;
    // A photo library picker shown inside the screen's view (not presented).
    std::shared_ptr<sys::ImagePickerController> m_embeddedPicker;
};

} // namespace ornivel
