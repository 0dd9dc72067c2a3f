// PenPicker: the card editor's pen picker panel (the brush picker at the top
// of the editor), where it lies, and what steps aside while it is open.
#include "editor/PenPicker.h"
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

void PenPicker::makePenPicker()
{
    if (!m_penPickerController) {
        auto board = m_screen.controller.sharedAs<ui::ViewController>()->storyboard();
        auto picker = board ? board->instantiateAs<PXQuorvinBrushesController>("QuorvinSketchPickerView") : nullptr;
        m_penPickerController = picker ? picker : PXQuorvinBrushesController::create();
        m_penPickerController->delegate = m_tools.weak_from_this();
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

void PenPicker::setPenPickerGeometry(double portraitWidth, double landscapeWidth, double height)
{
    m_penPickerPortraitWidth = portraitWidth;
    m_penPickerLandscapeWidth = landscapeWidth;
    m_penPickerHeight = height;
}

bool PenPicker::isPenPickerOpen() const
{
    return m_penPickerControllerIMV && !m_penPickerControllerIMV->isHidden();
}

double PenPicker::penPickerMargin() const
{
    auto root = screenView();
    bool portrait = root->frame().width() < root->frame().height();
    return (portrait ? m_penPickerPortraitWidth : m_penPickerLandscapeWidth).value_or(0);
}

bool PenPicker::isPenPickerInPanel() const
{
    return m_penPickerController && m_penPickerControllerIMV && m_penPickerController->isViewLoaded()
        && m_penPickerController->view()->superview() == m_penPickerControllerIMV;
}

void PenPicker::putPenPickerInPanel()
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

void PenPicker::placePenPickerPanel()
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

void PenPicker::releasePenPicker()
{
    // viewIfLoaded: leaving an editor whose pen picker never showed must not
    // build the picker (a rendered preview per brush) only to throw it away.
    if (auto picker = m_penPickerController ? m_penPickerController->viewIfLoaded() : nullptr)
        picker->removeFromSuperview();
    m_penPickerController = nullptr;
}

void PenPicker::togglePencilPicker(bool open)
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
    ui::View::animate(0.2, [weak = weakRole(*this)] {
        if (auto self = weak.lock())
            self->layoutPenPicker(true, true);
    });
    m_tools.showCanvasForPen(true);
}

void PenPicker::layoutPenPicker(bool show, bool apply)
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

double PenPicker::penPickerReach() const
{
    auto panel = m_penPickerControllerIMV;
    if (!panel || panel->isHidden() || !panel->superview())
        return 0;
    return std::max(0.0, panel->frame().maxY());
}

void PenPicker::fitCardBelowPenPicker()
{
    // Upright, the picker drops over the room above the card; in a window
    // wider than tall that room is too low, so the card is fitted again
    // between the picker and the row (and back when the picker goes up).
    auto root = screenView();
    if (root && root->frame().width() > root->frame().height())
        m_parts.toggles->fitCardBesideRow(*m_parts.zoom);
    else if (root)
        m_parts.toggles->keepQRButtonClear();
}

void PenPicker::keepSaveClearOfPenPicker(bool open)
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
    auto barMiddle = [&save] { return save->superview() ? save->superview()->bounds().midX() : save->center().x; };
    if (!open) {
        if (m_saveHomeFromMiddle)
            save->setCenter({ barMiddle() + m_saveHomeFromMiddle->x, m_saveHomeFromMiddle->y });
        m_saveHomeFromMiddle.reset();
        return;
    }
    if (!m_penPickerControllerIMV || save->superview() != m_penPickerControllerIMV->superview())
        return;
    if (!m_saveHomeFromMiddle)
        m_saveHomeFromMiddle = gfx::Point { save->center().x - barMiddle(), save->center().y };
    gfx::Point home { barMiddle() + m_saveHomeFromMiddle->x, m_saveHomeFromMiddle->y };
    auto panel = m_penPickerControllerIMV->frame();
    // On a screen wider than tall the panel leaves the top bar's ends free:
    // Save stays on the bar beside it (below the panel it would lie on the card).
    auto bar = save->superview()->bounds();
    double besideX = panel.maxX() + kSaveGapBelowPenPicker + save->frame().width() / 2;
    auto const& eraser = m_tools.eraserButton();
    double eraserLeft = eraser && eraser->superview() == save->superview() ? eraser->frame().minX() : bar.width();
    if (bar.width() > bar.height() && besideX + save->frame().width() / 2 + kSaveGapBelowPenPicker <= eraserLeft) {
        save->setCenter({ besideX, home.y });
        return;
    }
    save->setCenter(sideStepped(*save, { home.x, panel.maxY() + kSaveGapBelowPenPicker + save->frame().height() / 2 },
        *m_penPickerControllerIMV));
}

void PenPicker::relayoutPenPickerAfterRotation()
{
    if (!m_penPickerController || !isPenPickerOpen())
        return;
    layoutPenPicker(false, true);
    m_penPickerControllerIMV->setHidden(true);
    afterDelay(*this, 0.5, [](PenPicker& self) {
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
        ui::View::animate(0.3, [weak = self.weakRole(self)] {
            if (auto tools = weak.lock())
                tools->layoutPenPicker(true, true);
        });
    });
}

void PenPicker::closePenPicker()
{
    // The panel holds the brush picker; without either there is nothing to close.
    if (!m_penPickerController || !isPenPickerOpen())
        return;
    m_penPickerController->savePenBrushes();
    // The picker leaves the screen: it stops following the brush list.
    m_penPickerController->viewWillDisappear(true);
    auto panel = m_penPickerControllerIMV;
    auto picker = m_penPickerController;
    ui::View::animate(0.15, [weak = weakRole(*this)] {
        if (auto self = weak.lock())
            self->layoutPenPicker(false, true);
    }, [panel, picker](bool) {
        panel->setHidden(true);
        picker->viewDidDisappear(true);
    });
    if (m_tools.activeDrawingToolName() == "Pen")
        m_tools.showCanvasForPen(false);
}

} // namespace ornivel
