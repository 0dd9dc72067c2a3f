// The card editor's platform hooks: appearance, orientation and traits.
#include "editor/QVDrawingViewController.h"

// Answers the platform's call-backs for the editor screen: loading goes to the base controller,
// the orientation mask and the zoomed view are given here, and the remaining hooks have empty
// bodies.
void QVDrawingViewController::loadView()
{
    ui::ViewController::loadView();
}

void QVDrawingViewController::viewDidLoad()
{
}

void QVDrawingViewController::viewWillAppear(bool)
{
}

void QVDrawingViewController::viewWillDisappear(bool)
{
}

ui::InterfaceOrientationMask QVDrawingViewController::supportedInterfaceOrientations() const
{
    // Upside down is allowed too, but EditorOrientation::noteTurn answers false for it, so that
    // turn sets off no new layout.
    return ui::InterfaceOrientationMask::All;
}

void QVDrawingViewController::traitCollectionDidChange()
{
}

std::shared_ptr<ui::View> QVDrawingViewController::viewForZooming(ui::ScrollView&)
{
    // The container is held weakly, so the answer is null once it is gone.
    return layerContainerViewMain.lock();
}

void QVDrawingViewController::scrollViewDidEndZooming(ui::ScrollView&, const std::shared_ptr<ui::View>&, double)
{
}

void QVDrawingViewController::imagePickerControllerDidCancel(sys::ImagePickerController&)
{
}

void QVDrawingViewController::mailComposeControllerDidFinish(sys::MailComposeViewController&, sys::MailComposeResult,
    std::optional<base::Error>)
{
}

void QVDrawingViewController::imageFilterDidFinish(const gfx::Image&)
{
}

void QVDrawingViewController::imageFilterDidFinishLayer(const gfx::Image&)
{
}

void QVDrawingViewController::imageFilterDidCancel()
{
}
