// The editor's chrome and exit: asking the opener to close it, releasing
// what it holds, the navigation bar colours, the photo access step before
// import, the card background and colour panels, and the menu swipe.
#include "editor/EditorChrome.h"
#include "editor/EditorPictureImport.h"
#include "editor/EditorOrientation.h"
#include "editor/EditorPanels.h"
#include "editor/ScreenSurroundings.h"
#include "editor/CardSideState.h"

#include "editor/shared/EditorDevice.h"
#include "editor/EditorEffects.h"
#include "editor/EditorTextToolBar.h"
#include "editor/EditorZoom.h"
#include "editor/PanelFromStoryboard.h"
#include "editor/QVDrawingViewControllerDelegate.h"
#include "editor/CardLayerStack.h"
#include "editor/paint/CPSampleColorPickerViewController.h"
#include "editor/EditorPaintTools.h"
#include "editor/paint/QVToolSettings.h"

#include "components/NavigationBarColors.h"
#include "components/SwatchColorPicker.h"
#include "painting/render/PXCanvas.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/Log.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UndoManager.h"
#include "platform/sys/PhotoLibrary.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"

namespace ornivel {

// Carries the editor from opening side panels to letting everything go, mostly by handing work to
// the parts it holds and noting the outcome in the side state it shares with the colour menus. The
// exit is a single pass through `releaseEditor`, guarded by a flag in that state. Photo import
// runs from the request through the system's answer and back over the main queue to a picker or an
// alert. The colour panels' pickers and flags belong to the colour menus, which also call back
// into `closeColorPanels`. Animations, timers and the photo request hold the chrome weakly, so a
// late callback after its end does nothing.
EditorChrome::EditorChrome(const ScreenSurroundings& screen, CardSideState& side, Parts parts)
    : m_screen(screen)
    , m_side(side)
    , m_parts(parts)
{
}

void EditorChrome::askOpenerToClose()
{
    // Keep the opener alive through both messages: closing may drop the editor.
    auto opener = m_screen.opener();
    if (!opener)
        return;
    // Once this call returns, only the local `opener` is used and no member is read, so the second
    // message still works if the editor has been dropped by then.
    opener->closeEditView();
    opener->updateMockupImage();
}

// The order matters: the pen settings are saved before their slot is emptied, the canvas loses its
// observers while the tools can still hand it out, and the root view leaves the screen only after
// the parts have let go of what they hold.
void EditorChrome::releaseEditor()
{
    // Released once: a second release only says so.
    bool& released = m_side.isCacheCleared;
    if (released) {
        base::log("aleready cleaned");
        return;
    }
    base::log("clean Edit Viewcontroller");
    // Set before the work begins, so a step below that leads back into this method returns at once
    // instead of releasing twice.
    released = true;

    auto& tools = *m_parts.tools;
    auto& center = base::NotificationCenter::defaultCenter();
    if (tools.canvas()) {
        center.removeObserver(tools.canvas().get());
        tools.canvas()->removeViewCrumbs();
    }
    // The editor's view leaves the home screen as a plain subview, without
    // the disappearance call: the pen settings are kept here, on every way out.
    auto& settings = m_screen.toolSettings();
    if (settings)
        settings->saveToUserDefaults();
    tools.penPicker().releasePenPicker();
    m_screen.stopObservers();
    m_parts.zoom->zoomActionEnd();

    m_parts.stack->layers.clear();
    m_parts.stack->labels.clear();
    auto screen = m_screen.controller.sharedAs<ui::ViewController>();
    // `viewIfLoaded` is asked here because `view()` would load a view just to tear it down.
    if (screen->viewIfLoaded()) {
        if (auto panel = m_parts.panels->designPatterns().shownDesignPanelView())
            panel->removeFromSuperview();
    }
    (*m_screen.controller.undoManager()).removeAllActions();
    m_side.drawingID.clear();
    m_parts.effects->releaseFilterScreen();
    // `settings` refers to the screen's own slot, so this empties it for every reader. Code that
    // may run afterwards has to test for null, as `takeBrushColor` does in the colour menus.
    settings = nullptr;
    m_parts.panels->outlets().textToolButton = nullptr;
    tools.setEraserButton(nullptr);
    m_parts.textBar->tearDown();
    base::log("Old Views released from memory");
    if (auto root = screen->viewIfLoaded())
        root->removeFromSuperview();
    screen->removeFromParent();
}

// With three subviews, three tasks are queued that share one list, and the list is freed when the
// last of them is done. The tasks do nothing but hold it. A null view queues nothing.
void EditorChrome::releaseSubviewsLater(const std::shared_ptr<ui::View>& view)
{
    if (!view)
        return;
    // Each queued task holds the list, so the subviews go no sooner than the
    // main queue has worked through them.
    auto list = std::make_shared<std::vector<std::shared_ptr<ui::View>>>(view->subviews());
    for (size_t index = 0; index < list->size(); ++index)
        base::DispatchQueue::main().async([list, index] { (void)(*list)[index]; });
}

void EditorChrome::updateNavigationBarAppearance()
{
    // The loaded view's style wins because it can differ from the screen's. The screen is asked
    // only while there is no view yet.
    auto root = m_screen.controller.sharedAs<ui::ViewController>()->viewIfLoaded();
    bool dark = root ? root->userInterfaceStyle() == ui::UserInterfaceStyle::Dark
                     : ui::Screen::main().userInterfaceStyle() == ui::UserInterfaceStyle::Dark;
    if (dark)
        NavigationBarColors::shared().apply(gfx::Color::lightText(), gfx::Color::lightGray());
    else
        NavigationBarColors::shared().apply(gfx::Color::darkText(), gfx::Color::darkGray());
}

void EditorChrome::importAction()
{
    base::log("Ask for Import Photo");
    startPhotoImport();
}

void EditorChrome::startPhotoImport()
{
    updateNavigationBarAppearance();
    requestPhotoLibraryAccess();
}

void EditorChrome::requestPhotoLibraryAccess()
{
    // The answer may come on another thread, so both outcomes hop to the main queue before
    // touching the interface. The weak pointer is locked only there, when the chrome is about to
    // be used.
    sys::PhotoLibrary::shared().requestAuthorization([weak = weak_from_this()](sys::PhotoAuthorizationStatus status) {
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
                    self->m_parts.pictureImport->presentPhotoLibraryPicker();
            });
            break;
        // A status that neither grants nor denies access ends the import quietly, with no picker
        // and no alert.
        default:
            break;
        }
    });
}

void EditorChrome::showPhotoAccessDeniedAlert()
{
    auto alert = ui::AlertController::create("Access Denied",
        "Please go to Settings > Privacy > Photos and allow access to your photo library.", ui::AlertControllerStyle::Alert);
    alert->addAction(ui::AlertAction::create("OK", ui::AlertActionStyle::Default));
    m_screen.controller.sharedAs<ui::ViewController>()->present(alert, true);
}

void EditorChrome::clearCardBackground()
{
    // Clearing withdraws the chosen background, so this flag goes down while the side still counts
    // as changed and gets saved.
    m_side.userDidChangeBackgroundColor = false;
    if (auto card = m_parts.panels->layerContainerViewMain())
        card->setBackgroundColor(gfx::Color::clear());
    m_side.didUserMakeChanges = true;
}

void EditorChrome::closeColorPanels()
{
    if (auto indicator = m_parts.panels->activeTabIndicator())
        indicator->setHidden(true);
    auto& tools = *m_parts.tools;
    // The card's colour panel comes first: when it is showing, it alone is closed and the
    // wallpaper picker is left as it is.
    if (tools.colorMenus().customColorPickerShowing()) {
        tools.colorMenus().closeCustomColorPicker();
        return;
    }
    auto picker = tools.colorMenus().wallpaperColorPickerView();
    if (!picker)
        return;
    auto panel = picker->view();
    // This is a centre, not a top edge. On a screen 800 high, a panel of 200 gets its centre at
    // 1000 and its top at 900, fully below the edge.
    double below = ui::Screen::main().bounds().height() + panel->frame().height();
    ui::View::animate(0.4, [panel, below] { panel->setCenter({ panel->center().x, below }); },
        [weak = weak_from_this(), picker, panel](bool) {
            auto self = weak.lock();
            if (!self)
                return;
            // The subviews are listed while the panel still has them, so they outlast its removal.
            // The captured `picker` and `panel` keep both alive until the slide has ended.
            releaseSubviewsLater(panel);
            panel->removeFromSuperview();
            picker->removeFromParent();
            self->m_parts.tools->colorMenus().setWallpaperColorPickerShowing(false);
        });
}

void EditorChrome::openWallpaperColorPanel()
{
    auto& tools = *m_parts.tools;
    // The swatch strip is slid away first, and only if it is out, because the same call would
    // bring a hidden strip in.
    if (tools.colorMenus().mainColorPickerView() && !tools.colorMenus().mainColorPickerView()->isHidden())
        tools.colorMenus().toggleMainColorPicker();
    tools.colorMenus().setWallpaperColorPickerShowing(true);
    auto panel = m_parts.panels->designPatterns().shownDesignPanelView();
    if (!panel)
        return;
    // The picker takes the place of the design panel, as high as it was.
    double panelHeight = panel->frame().height();
    // The height has been read by now and travels into the timer by value, so the closed panel's
    // frame is not needed again.
    m_parts.panels->closeActivePanel();
    base::DispatchQueue::main().asyncAfter(0.7, [weak = weak_from_this(), panelHeight] {
        auto self = weak.lock();
        if (!self)
            return;
        auto screen = self->m_screen.controller.sharedAs<ui::ViewController>();
        auto picker = editor::panelFromStoryboard<CPSampleColorPickerViewController>(*screen, "ToolSettingsBarView");
        // Stored before the null test, so a failed load also drops the picker of an earlier
        // opening.
        self->m_parts.tools->colorMenus().setWallpaperColorPickerView(picker);
        if (!picker)
            return;
        picker->isWallpaperView = true;
        auto root = screen->view();
        picker->willMoveToParent(screen);
        root->addSubview(picker->view());
        bool portrait = root->frame().width() < root->frame().height();
        auto strip = self->m_parts.orientation->notchBackground();
        // Only a tall phone held upright starts the picker below the strip: a strip 44 high gives
        // 44, other cases give 0. The casts drop fractions, so a height of 216.5 becomes 216.
        picker->yValue = editor::isTallPhoneClass() && portrait && strip ? static_cast<uint64_t>(strip->frame().height()) : 0;
        picker->heightValue = static_cast<uint64_t>(panelHeight);
        picker->xValue = 0;
        picker->widthValue = static_cast<uint64_t>(root->frame().width());
        // This is more than a read: a clear card is turned white here and marked as changed.
        picker->color = self->m_parts.tools->colorMenus().cardColourForPanel();
        picker->delegate = self->m_screen.colorPanelDelegate;
        self->m_side.userDidChangeBackgroundColor = true;
        self->m_side.didUserMakeChanges = true;
    });
}

void EditorChrome::menuDownSwipe(ui::GestureRecognizer& recognizer)
{
    auto bar = m_parts.textBar->textBlackOverview();
    if (!bar)
        return;
    auto location = recognizer.location(m_screen.controller.sharedAs<ui::ViewController>()->view().get());
    // The 20 points let a swipe begin slightly inside the bar. With the bar's top at 700, a swipe
    // at 719 closes the panels and one at 720 does not.
    if (location.y < bar->frame().origin.y + 20)
        closeColorPanels();
}

} // namespace ornivel
