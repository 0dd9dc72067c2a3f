// The editor's chrome and exit: asking the opener to close it, releasing
// what it holds, the navigation bar colours, the photo access step before
// import, the card background and colour pickers, the menu swipe and the
// placement of the resize handles.
#include "editor/EditorDevice.h"
#include "editor/EditorPanels.h"
#include "editor/EditorPictureImport.h"
#include "editor/QVDrawingViewController.h"
#include "editor/EditorOrientation.h"
#include "editor/PanelFromStoryboard.h"
#include "editor/EditorEffects.h"
#include "editor/paint/EditorPaintTools.h"
#include "editor/EditorTextToolBar.h"
#include "editor/EditorZoom.h"

#include "components/NavigationBarColors.h"
#include "components/SwatchColorPicker.h"
#include "components/ValueStepper.h"
#include "editor/paint/CPSampleColorPickerViewController.h"
#include "editor/paint/PXQuorvinBrushesController.h"
#include "editor/paint/QVToolSettings.h"
#include "painting/render/PXCanvas.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/Log.h"
#include "platform/base/NotificationCenter.h"
#include "platform/sys/PhotoLibrary.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

namespace {


}

void QVDrawingViewController::dismissEditView()
{
    // Keep the opener alive through both messages: closing may drop the editor.
    auto opener = delegate.lock();
    if (!opener)
        return;
    opener->closeEditView();
    opener->updateMockupImage();
}

void QVDrawingViewController::cleanEditView()
{
    if (isCacheCleared) {
        base::log("aleready cleaned");
        return;
    }
    base::log("clean Edit Viewcontroller");
    isCacheCleared = true;

    auto& center = base::NotificationCenter::defaultCenter();
    if (paintTools().canvas()) {
        center.removeObserver(paintTools().canvas().get());
        paintTools().canvas()->removeViewCrumbs();
    }
    // The editor's view leaves the home screen as a plain subview, without
    // the disappearance call: the pen settings are kept here, on every way out.
    if (toolSettings)
        toolSettings->saveToUserDefaults();
    paintTools().releasePenPicker();
    center.removeObserver(this);
    zoom().zoomActionEnd();

    layerStack().layers.clear();
    layerStack().labels.clear();
    if (auto root = viewIfLoaded()) {
        if (auto panel = panels().shownDesignPanelView())
            panel->removeFromSuperview();
    }
    m_undoManager.removeAllActions();
    drawingID.clear();
    effects().releaseFilterScreen();
    toolSettings = nullptr;
    panels().outlets().textToolButton = nullptr;
    paintTools().setEraserButton(nullptr);
    textToolBar().tearDown();
    base::log("Old Views released from memory");
    if (auto root = viewIfLoaded())
        root->removeFromSuperview();
    removeFromParent();
}

void QVDrawingViewController::clearSubviews(const std::shared_ptr<ui::View>& view)
{
    if (!view)
        return;
    // Each queued task holds the list, so the subviews go no sooner than the
    // main queue has worked through them.
    auto list = std::make_shared<std::vector<std::shared_ptr<ui::View>>>(view->subviews());
    for (size_t index = 0; index < list->size(); ++index)
        base::DispatchQueue::main().async([list, index] { (void)(*list)[index]; });
}

void QVDrawingViewController::traitCollectionDidChange()
{
    updateNavigationBarAppearance();
}

void QVDrawingViewController::updateNavigationBarAppearance()
{
    bool dark = viewIfLoaded() ? view()->userInterfaceStyle() == ui::UserInterfaceStyle::Dark
                               : ui::Screen::main().userInterfaceStyle() == ui::UserInterfaceStyle::Dark;
    if (dark)
        NavigationBarColors::shared().apply(gfx::Color::lightText(), gfx::Color::lightGray());
    else
        NavigationBarColors::shared().apply(gfx::Color::darkText(), gfx::Color::darkGray());
}

void QVDrawingViewController::importAction()
{
    base::log("Ask for Import Photo");
    startPhotoImport();
}

void QVDrawingViewController::startPhotoImport()
{
    updateNavigationBarAppearance();
    requestPhotoLibraryAccess();
}

void QVDrawingViewController::requestPhotoLibraryAccess()
{
    sys::PhotoLibrary::shared().requestAuthorization([weak = weakEditor()](sys::PhotoAuthorizationStatus status) {
        switch (status) {
        case sys::PhotoAuthorizationStatus::Restricted:
        case sys::PhotoAuthorizationStatus::Denied:
            base::DispatchQueue::main().async([weak] {
                if (auto self = weak.lock())
                    self->showPhotoAccessDeniedAlert();
            });
            break;
        case sys::PhotoAuthorizationStatus::Authorized:
        case sys::PhotoAuthorizationStatus::Limited:
            base::DispatchQueue::main().async([weak] {
                if (auto self = weak.lock())
                    self->m_pictureImport->presentPhotoLibraryPicker();
            });
            break;
        default:
            break;
        }
    });
}

void QVDrawingViewController::showPhotoAccessDeniedAlert()
{
    auto alert = ui::AlertController::create("Access Denied",
        "Please go to Settings > Privacy > Photos and allow access to your photo library.", ui::AlertControllerStyle::Alert);
    alert->addAction(ui::AlertAction::create("OK", ui::AlertActionStyle::Default));
    present(alert, true);
}

void QVDrawingViewController::setTransparentBackground()
{
    userDidChangeBackgroundColor = false;
    if (auto card = panels().layerContainerViewMain())
        card->setBackgroundColor(gfx::Color::clear());
    didUserMakeChanges = true;
}

void QVDrawingViewController::closeColorPickerWheels()
{
    if (auto indicator = panels().activeTabIndicator())
        indicator->setHidden(true);
    if (paintTools().customColorPickerShowing()) {
        paintTools().closeCustomColorMenu();
        return;
    }
    auto picker = paintTools().wallpaperColorPickerView();
    if (!picker)
        return;
    auto panel = picker->view();
    double below = ui::Screen::main().bounds().height() + panel->frame().height();
    ui::View::animate(0.4, [panel, below] { panel->setCenter({ panel->center().x, below }); },
        [weak = weakEditor(), picker, panel](bool) {
            auto self = weak.lock();
            if (!self)
                return;
            self->clearSubviews(panel);
            panel->removeFromSuperview();
            picker->removeFromParent();
            self->paintTools().setWallpaperColorPickerShowing(false);
        });
}

void QVDrawingViewController::showWallpaperColorPicker()
{
    if (paintTools().mainColorPickerView() && !paintTools().mainColorPickerView()->isHidden())
        paintTools().toggleMainColorPicker();
    paintTools().setWallpaperColorPickerShowing(true);
    auto panel = panels().shownDesignPanelView();
    if (!panel)
        return;
    // The picker takes the place of the design panel, as high as it was.
    double panelHeight = panel->frame().height();
    panels().closeActivePanel();
    afterDelay(0.7, [panelHeight](QVDrawingViewController& self) {
        auto picker = editor::panelFromStoryboard<CPSampleColorPickerViewController>(self, "ToolSettingsBarView");
        self.paintTools().setWallpaperColorPickerView(picker);
        if (!picker)
            return;
        picker->isWallpaperView = true;
        auto root = self.view();
        picker->willMoveToParent(self.sharedEditor());
        root->addSubview(picker->view());
        bool portrait = root->frame().width() < root->frame().height();
        picker->yValue = editor::isTallPhoneClass() && portrait && self.orientation().notchBackground()
            ? static_cast<uint64_t>(self.orientation().notchBackground()->frame().height())
            : 0;
        picker->heightValue = static_cast<uint64_t>(panelHeight);
        picker->xValue = 0;
        picker->widthValue = static_cast<uint64_t>(root->frame().width());
        auto card = self.panels().layerContainerViewMain();
        auto cardColor = card ? card->backgroundColor() : std::nullopt;
        if (!cardColor || *cardColor == gfx::Color::clear()) {
            picker->color = gfx::Color::white();
            if (card)
                card->setBackgroundColor(gfx::Color::white());
        } else {
            picker->color = *cardColor;
        }
        picker->delegate = std::static_pointer_cast<CPColorPickerViewControllerDelegate>(self.sharedEditor());
        self.userDidChangeBackgroundColor = true;
        self.didUserMakeChanges = true;
    });
}

void QVDrawingViewController::menuDownSwipe(ui::GestureRecognizer& recognizer)
{
    auto bar = textToolBar().textBlackOverview();
    if (!bar)
        return;
    auto location = recognizer.location(view().get());
    if (location.y < bar->frame().origin.y + 20)
        closeColorPickerWheels();
}
