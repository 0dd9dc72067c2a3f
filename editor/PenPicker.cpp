// The card editor's pen picker panel (the brush picker at the top of the
// editor), the pen that draws on the card while it is open, and the wiring
// of the painting tool and colour buttons.
#include "editor/EditorPaintTools.h"
#include "editor/EditorEffects.h"
#include "editor/EditorPanels.h"
#include "editor/EditorTextToolBar.h"
#include "editor/ScreenSurroundings.h"
#include "editor/LayerFrame.h"
#include "editor/EditorZoom.h"
#include "editor/EditorPanelToggles.h"

#include "editor/shared/EditorDevice.h"
#include "editor/PXQuorvinBrushesController.h"
#include "editor/paint/QVToolSettings.h"
#include "painting/render/PXActiveState.h"
#include "painting/render/PXCanvas.h"
#include "platform/base/Log.h"
#include "platform/gfx/Path.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/ViewController.h"

#include <algorithm>

namespace ornivel {
namespace {

// Between the open pen picker and the Save pill under it.
constexpr double kSaveGapBelowPenPicker = 8;

// Where Save, moved below the dropped-down pen picker to `centre`, stands
// clear of the other controls there (the QR button above the card on a
// short screen): it steps to the side of the one it meets that has more room.
gfx::Point sideStepped(const ui::Button& save, gfx::Point centre, const ui::View& panel)
{
    auto parent = save.superview();
    if (!parent)
        return centre;
    auto size = save.frame().size;
    for (const auto& other : parent->subviews()) {
        if (other.get() == &save || other.get() == &panel || other->isHidden() || other->alpha() <= 0
            || !dynamic_cast<const ui::Control*>(other.get()))
            continue;
        gfx::Rect at { centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height };
        auto there = other->frame();
        if (!at.intersects(there))
            continue;
        double left = there.minX() - kSaveGapBelowPenPicker - size.width / 2;
        double right = there.maxX() + kSaveGapBelowPenPicker + size.width / 2;
        bool leftFits = left - size.width / 2 >= 0;
        bool rightFits = right + size.width / 2 <= parent->bounds().width();
        if (leftFits && (!rightFits || there.minX() >= parent->bounds().width() - there.maxX()))
            centre.x = left;
        else if (rightFits)
            centre.x = right;
    }
    return centre;
}

}

double EditorPaintTools::penPickerMargin() const
{
    auto root = screenView();
    bool portrait = root->frame().width() < root->frame().height();
    return (portrait ? m_penPickerPortraitWidth : m_penPickerLandscapeWidth).value_or(0);
}

void EditorPaintTools::wire(const std::shared_ptr<ui::Button>& button, void (EditorPaintTools::*action)())
{
    if (!button)
        return;
    button->addTarget(shared_from_this(), ui::ControlEvent::TouchUpInside, [weak = weak_from_this(), action](auto&) {
        if (auto self = weak.lock())
            ((*self).*action)();
    });
}

void EditorPaintTools::setUpPaintingTools()
{
    auto& settings = m_screen.toolSettings();
    if (!settings) {
        settings = std::make_shared<QVToolSettings>();
        settings->loadFromUserDefaults();
    }
    wire(m_parts.panels->textToolButton(), &EditorPaintTools::chooseTextTool);
    wire(m_eraserButton, &EditorPaintTools::chooseEraserTool);
    if (auto layersButton = m_parts.panels->toggleLayersButton()) {
        layersButton->addTarget(shared_from_this(), ui::ControlEvent::TouchUpInside, [weak = weak_from_this()](auto&) {
            if (auto self = weak.lock())
                self->m_parts.toggles->toggleLayersView();
        });
    }
    wire(m_parts.panels->backgroundTabButton(), &EditorPaintTools::showCustomColorMenu);
    // A long press on the eraser opens the pen picker, and the pen draws while
    // it is open; the next long press puts the pen away and closes the picker.
    if (m_eraserButton) {
        auto press = ui::LongPressGestureRecognizer::create();
        press->addTarget(shared_from_this(), [weak = weak_from_this()](ui::GestureRecognizer& recognizer) {
            auto self = weak.lock();
            if (!self || recognizer.state() != ui::GestureRecognizerState::Began)
                return;
            auto& tools = *self;
            bool open = tools.isPenPickerOpen();
            tools.togglePencilPicker(!open);
            if (open)
                tools.closePenPicker();
        });
        m_eraserButton->addGestureRecognizer(press);
    }

    if (!m_penPickerController) {
        auto board = m_screen.controller.sharedAs<ui::ViewController>()->storyboard();
        auto picker = board ? board->instantiateAs<PXQuorvinBrushesController>("QuorvinSketchPickerView") : nullptr;
        m_penPickerController = picker ? picker : PXQuorvinBrushesController::create();
        m_penPickerController->delegate = weak_from_this();
    }
    auto screen = m_screen.controller.sharedAs<ui::ViewController>();
    auto root = screen->view();
    if (!m_penPickerControllerIMV) {
        m_penPickerControllerIMV = ui::View::create({ 0, -180, root->frame().width(), m_penPickerHeight.value_or(150) });
        root->addSubview(m_penPickerControllerIMV);
    }
    auto panel = m_penPickerControllerIMV;
    panel->setHidden(true);
    auto layer = panel->layer();
    layer->setShadowOffset({ 0, 0 });
    layer->setShadowRadius(5);
    layer->setShadowOpacity(0.15);
    layer->setMasksToBounds(false);
    // The picker's view waits until the picker is first opened (a long
    // press on the eraser): its rows draw their brushes' strokes with GL and
    // read them back, which would double the turn that opens the editor.
}

bool EditorPaintTools::isPenPickerInPanel() const
{
    return m_penPickerController && m_penPickerControllerIMV && m_penPickerController->isViewLoaded()
        && m_penPickerController->view()->superview() == m_penPickerControllerIMV;
}

void EditorPaintTools::putPenPickerInPanel()
{
    auto panel = m_penPickerControllerIMV;
    if (!m_penPickerController || !panel || isPenPickerInPanel())
        return;
    auto screen = m_screen.controller.sharedAs<ui::ViewController>();
    m_penPickerController->willMoveToParent(screen);
    panel->addSubview(m_penPickerController->view());
    screen->addChild(m_penPickerController);
    m_penPickerController->didMoveToParent(screen);
    if (m_penPickerPlaced)
        m_penPickerController->view()->setFrame({ 0, 0, panel->frame().width(), m_penPickerHeight.value_or(0) });
}

void EditorPaintTools::placePenPickerPanel()
{
    auto panel = m_penPickerControllerIMV;
    if (!panel)
        return;
    panel->setHidden(true);
    double margin = penPickerMargin();
    double width = screenView()->frame().width() - margin;
    panel->setFrame({ margin / 2, -180, width, m_penPickerHeight.value_or(0) });
    m_penPickerPlaced = true;
    if (isPenPickerInPanel())
        m_penPickerController->view()->setFrame({ 0, 0, width, m_penPickerHeight.value_or(0) });
}

void EditorPaintTools::releasePenPicker()
{
    // viewIfLoaded: leaving an editor whose pen picker never showed must not
    // build the picker (a rendered preview per brush) only to throw it away.
    if (auto picker = m_penPickerController ? m_penPickerController->viewIfLoaded() : nullptr)
        picker->removeFromSuperview();
    m_penPickerController = nullptr;
}

void EditorPaintTools::togglePencilPicker(bool open)
{
    base::log("togglePencilPicker");
    if (!open) {
        ui::View::animate(0.2, [] { });
        return;
    }
    if (!m_penPickerController)
        return;
    putPenPickerInPanel();
    double margin = penPickerMargin();
    double width = screenView()->frame().width() - margin;
    auto picker = m_penPickerController->view();
    if (m_penPickerControllerIMV && m_penPickerControllerIMV->isHidden()) {
        m_penPickerControllerIMV->setFrame({ margin / 2, -180, width, m_penPickerHeight.value_or(0) });
        picker->setFrame({ 0, 0, width, m_penPickerHeight.value_or(0) });
        m_penPickerControllerIMV->setHidden(false);
        m_penPickerController->viewWillAppear(true);
        m_penPickerController->viewDidAppear(true);
    }
    auto mask = ui::ShapeLayer::create();
    mask->setPath(gfx::Path::roundedRect(picker->bounds(), gfx::CornerRadii { 0, 0, 15, 15 }));
    picker->layer()->setMask(mask);
    ui::View::animate(0.2, [weak = weak_from_this()] {
        if (auto self = weak.lock())
            self->layoutPenPicker(true, true);
    });
    showCanvasForPen(true);
}

void EditorPaintTools::layoutPenPicker(bool show, bool apply)
{
    if (!apply || !m_penPickerControllerIMV)
        return;
    auto root = screenView();
    auto panel = m_penPickerControllerIMV;
    if (!show) {
        if (m_penPickerController)
            m_penPickerController->savePenBrushes();
        panel->setCenter({ panel->center().x, -panel->frame().height() / 2 });
        keepSaveClearOfPenPicker(false);
        fitCardBelowPenPicker();
        return;
    }
    double viewWidth = root->frame().width();
    bool portrait = viewWidth < root->frame().height();
    // CurrentDeviceCheck answers iPhoneX for every size it does not know, pads included.
    auto phone = CurrentDeviceCheck::getDeviceName();
    bool tall = phone == DeviceType::iPhoneX || phone == DeviceType::iPhoneXMax;
    // Its top edge on the window's (or under the sensor housing's strip).
    double y = portrait && tall ? 29 : 0;
    double margin = (portrait ? m_penPickerPortraitWidth : m_penPickerLandscapeWidth).value_or(0);
    double height = panel->frame().height();
    panel->setFrame({ margin / 2, y, viewWidth - margin, height });
    if (m_penPickerController)
        m_penPickerController->view()->setFrame({ 0, 0, viewWidth - margin, height });
    keepSaveClearOfPenPicker(true);
    fitCardBelowPenPicker();
}

double EditorPaintTools::penPickerReach() const
{
    auto panel = m_penPickerControllerIMV;
    if (!panel || panel->isHidden() || !panel->superview())
        return 0;
    return std::max(0.0, panel->frame().maxY());
}

void EditorPaintTools::fitCardBelowPenPicker()
{
    // Upright, the picker drops over the room above the card; in a window
    // wider than tall that room is too low, so the card is fitted again
    // between the picker and the row (and back when the picker goes up).
    auto root = screenView();
    if (root && root->frame().width() > root->frame().height())
        m_parts.toggles->fitCardBesideRow(*m_parts.zoom);
}

void EditorPaintTools::keepSaveClearOfPenPicker(bool open)
{
    // The top bar's "Effects" title would show half beside the dropped-down
    // panel and half through it: it steps aside while the panel covers it.
    if (auto effects = m_parts.effects->efxButton()) {
        bool covered = open && m_penPickerControllerIMV && effects->superview()
            && m_penPickerControllerIMV->frame().intersects(effects->frame());
        effects->setHidden(covered);
    }
    auto save = m_parts.panels->saveTabButton();
    if (!save)
        return;
    if (!open) {
        if (m_saveHomeCenter)
            save->setCenter(*m_saveHomeCenter);
        m_saveHomeCenter.reset();
        return;
    }
    if (!m_penPickerControllerIMV || save->superview() != m_penPickerControllerIMV->superview())
        return;
    if (!m_saveHomeCenter)
        m_saveHomeCenter = save->center();
    auto panel = m_penPickerControllerIMV->frame();
    // On a screen wider than tall the panel leaves the top bar's ends free:
    // Save stays on the bar beside it (below the panel it would lie on the card).
    auto bar = save->superview()->bounds();
    double besideX = panel.maxX() + kSaveGapBelowPenPicker + save->frame().width() / 2;
    double eraserLeft = m_eraserButton && m_eraserButton->superview() == save->superview() ? m_eraserButton->frame().minX() : bar.width();
    if (bar.width() > bar.height() && besideX + save->frame().width() / 2 + kSaveGapBelowPenPicker <= eraserLeft) {
        save->setCenter({ besideX, m_saveHomeCenter->y });
        return;
    }
    save->setCenter(sideStepped(*save, { m_saveHomeCenter->x, panel.maxY() + kSaveGapBelowPenPicker + save->frame().height() / 2 },
        *m_penPickerControllerIMV));
}

void EditorPaintTools::relayoutPenPickerAfterRotation()
{
    if (!m_penPickerController || !isPenPickerOpen())
        return;
    layoutPenPicker(false, true);
    m_penPickerControllerIMV->setHidden(true);
    afterDelay(0.5, [](EditorPaintTools& self) {
        double viewWidth = self.screenView()->frame().width();
        double margin = self.penPickerMargin();
        double panelHeight = self.m_penPickerHeight.value_or(0);
        auto panel = self.m_penPickerControllerIMV;
        if (!panel || !self.m_penPickerController)
            return;
        panel->setFrame({ margin / 2, -180, viewWidth - margin, panelHeight });
        auto picker = self.m_penPickerController->view();
        picker->setFrame({ 0, 0, viewWidth - margin, panelHeight });
        auto mask = ui::ShapeLayer::create();
        mask->setPath(gfx::Path::roundedRect(picker->bounds(), gfx::CornerRadii { 0, 0, 15, 15 }));
        picker->layer()->setMask(mask);
        panel->setHidden(false);
        ui::View::animate(0.3, [weak = self.weak_from_this()] {
            if (auto tools = weak.lock())
                tools->layoutPenPicker(true, true);
        });
    });
}

void EditorPaintTools::showCanvasForPen(bool show)
{
    if (!m_canvas)
        return;
    if (show) {
        if (isEraserOn())
            switchEraserOff();
        if (m_parts.textBar->isShown())
            m_parts.textBar->closeTextToolBar();
        m_activeDrawingToolName = "Pen";
        placeCanvasForErasing(false);
        m_canvas->setDelegate(weak_from_this());
        m_canvas->setIsEraseModeActive(false);
        auto& state = px::PXActiveState::sharedInstance();
        state.setPen1Mode(false);
        state.resetActiveTool();
        // After the eraser the list is its one-brush set: the pen draws with
        // (and the picker shows and saves) the user's own brushes.
        if (state.brushesArePreset()) {
            state.configureBrushes();
            if (m_penPickerController && m_penPickerController->brushTable)
                m_penPickerController->brushTable->reloadData();
        }
        if (m_indexOfActiveBrush >= 0)
            state.selectBrushAtIndex(static_cast<size_t>(m_indexOfActiveBrush));
        auto const& settings = m_screen.toolSettings();
        m_canvas->setBrushColorTint(settings ? settings->primaryColor : gfx::Color::black());
        m_parts.frame->detachLayerGestures();
        m_canvas->setHidden(false);
        m_canvas->setUserInteractionEnabled(true);
        return;
    }
    m_activeDrawingToolName = "";
    m_canvas->setHidden(true);
    m_canvas->setUserInteractionEnabled(false);
    m_parts.frame->prepareActiveLayerForGestures();
}

} // namespace ornivel
