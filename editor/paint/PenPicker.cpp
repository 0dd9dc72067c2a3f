// The card editor's pen picker panel (the brush picker at the top of the
// editor), the pen that draws on the card while it is open, and the wiring
// of the painting tool and colour buttons.
#include "editor/paint/EditorPaintTools.h"

#include "editor/EditorDevice.h"
#include "editor/EditorPanels.h"
#include "editor/QVDrawingViewController.h"
#include "editor/EditorEffects.h"
#include "editor/EditorTextToolBar.h"
#include "editor/layers/LayerFrame.h"

#include "editor/paint/PXQuorvinBrushesController.h"
#include "editor/paint/QVToolSettings.h"
#include "painting/render/PXActiveState.h"
#include "painting/render/PXCanvas.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/Log.h"
#include "platform/gfx/Path.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/ShapeLayer.h"

namespace {

// Between the open pen picker and the Save pill under it.
constexpr double kSaveGapBelowPenPicker = 8;

}

// The tools start with an empty canvas of their own. No delegate is set here because
// weak_from_this() yields nothing until a shared_ptr owns the object; setCanvas and
// showCanvasForPen set it later.
EditorPaintTools::EditorPaintTools(QVDrawingViewController& editor)
    : m_editor(editor)
    , m_canvas(px::PXCanvas::create({}))
    , m_infoLabelBlockErasing(ui::Label::create({ 0, 0, 240, 50 }))
{
}

EditorPaintTools::~EditorPaintTools() = default;

// Runs the step on the main queue after the delay, holding the editor only weakly in between. If
// the editor has gone by then the step is dropped; otherwise the lock keeps the editor alive while
// the step runs, and the step gets the tools as a reference, so it need not capture them.
void EditorPaintTools::afterDelay(double delay, std::function<void(EditorPaintTools&)> step)
{
    base::DispatchQueue::main().asyncAfter(delay, [weak = m_editor.weakEditor(), step = std::move(step)] {
        if (auto editor = weak.lock())
            step(editor->paintTools());
    });
}

// Connects a button's release to a method of these tools. The tools are looked up through the
// editor at each press, so the button holds no pointer to them, and a button the screen does not
// have is simply skipped.
void EditorPaintTools::wire(const std::shared_ptr<ui::Button>& button, void (EditorPaintTools::*action)())
{
    if (!button)
        return;
    button->addTarget(m_editor.sharedEditor(), ui::ControlEvent::TouchUpInside, [weak = m_editor.weakEditor(), action](auto&) {
        if (auto editor = weak.lock())
            (editor->paintTools().*action)();
    });
}

void EditorPaintTools::setCanvas(std::shared_ptr<px::PXCanvas> canvas)
{
    // The canvas may be null: the delegate is then left alone, and showCanvasForPen does nothing
    // until a canvas is set.
    m_canvas = std::move(canvas);
    if (m_canvas)
        m_canvas->setDelegate(weak_from_this());
}

// The two widths are used as margins, not as panel widths: the panel is the root view's width less
// the margin, centred. With a portrait width of 20 on a view 375 wide, the panel is 355 wide and
// starts at x 10.
void EditorPaintTools::setPenPickerGeometry(double portraitWidth, double landscapeWidth, double height)
{
    m_penPickerPortraitWidth = portraitWidth;
    m_penPickerLandscapeWidth = landscapeWidth;
    m_penPickerHeight = height;
}

bool EditorPaintTools::isPenPickerOpen() const
{
    // Only the hidden flag counts, not the position. A panel that layoutPenPicker(false, true) has
    // moved above the screen still counts as open until it is also hidden.
    return m_penPickerControllerIMV && !m_penPickerControllerIMV->isHidden();
}

// Prepares the tools without showing any of them: loads the settings, wires the buttons, then
// creates the picker controller and its hidden panel. Settings, controller and panel are created
// only where missing, so existing ones are kept.
void EditorPaintTools::setUpPaintingTools()
{
    if (!m_editor.toolSettings) {
        m_editor.toolSettings = std::make_shared<QVToolSettings>();
        m_editor.toolSettings->loadFromUserDefaults();
    }
    wire(m_editor.panels().textToolButton(), &EditorPaintTools::activatepen4button);
    wire(m_eraserButton, &EditorPaintTools::activatepen6button);
    if (auto layersButton = m_editor.panels().toggleLayersButton()) {
        layersButton->addTarget(m_editor.sharedEditor(), ui::ControlEvent::TouchUpInside, [weak = m_editor.weakEditor()](auto&) {
            if (auto editor = weak.lock())
                editor->toggleLayersView();
        });
    }
    wire(m_editor.panels().backgroundTabButton(), &EditorPaintTools::showCustomColorMenu);
    // A long press on the eraser opens the pen picker, and the pen draws while
    // it is open; the next long press puts the pen away and closes the picker.
    if (m_eraserButton) {
        auto press = ui::LongPressGestureRecognizer::create();
        press->addTarget(m_editor.sharedEditor(), [weak = m_editor.weakEditor()](ui::GestureRecognizer& recognizer) {
            auto editor = weak.lock();
            // A long press reports several states while the finger stays down. Acting on Began
            // alone makes one press count once; otherwise the same press could open the picker and
            // close it again.
            if (!editor || recognizer.state() != ui::GestureRecognizerState::Began)
                return;
            auto& tools = editor->paintTools();
            // Read before togglePencilPicker runs, because opening unhides the panel. Asked
            // afterwards, the answer would be true for a picker that has just opened, and it would
            // be closed at once. Closing is left to closePenPicker, since
            // togglePencilPicker(false) changes nothing on screen.
            bool open = tools.isPenPickerOpen();
            tools.togglePencilPicker(!open);
            if (open)
                tools.closePenPicker();
        });
        m_eraserButton->addGestureRecognizer(press);
    }

    if (!m_penPickerController) {
        // The storyboard's picker is preferred; one made in code stands in when there is no
        // storyboard or it yields no such controller.
        auto picker = m_editor.storyboard() ? m_editor.storyboard()->instantiateAs<PXQuorvinBrushesController>("QuorvinSketchPickerView") : nullptr;
        m_penPickerController = picker ? picker : PXQuorvinBrushesController::create();
        m_penPickerController->delegate = weak_from_this();
    }
    auto root = m_editor.view();
    if (!m_penPickerControllerIMV) {
        // Parked above the top edge: at y -180 with the fallback height of 150, the bottom edge
        // lies at -30. The margins are not applied yet; placePenPickerPanel and togglePencilPicker
        // do that.
        m_penPickerControllerIMV = ui::View::create({ 0, -180, root->frame().width(), m_penPickerHeight.value_or(150) });
        root->addSubview(m_penPickerControllerIMV);
    }
    auto panel = m_penPickerControllerIMV;
    panel->setHidden(true);
    auto layer = panel->layer();
    layer->setShadowOffset({ 0, 0 });
    layer->setShadowRadius(5);
    layer->setShadowOpacity(0.15);
    // The shadow is drawn outside the layer's bounds, so clipping here would cut it off. This is
    // also why the rounded mask goes on the picker's own layer and not on the panel's.
    layer->setMasksToBounds(false);
    // The picker's view waits until the picker is first opened (a long
    // press on the eraser): its rows draw their brushes' strokes with GL and
    // read them back, which would double the turn that opens the editor.
}

bool EditorPaintTools::isPenPickerInPanel() const
{
    // isViewLoaded is asked before view(), so that merely checking does not load the picker's
    // view, which is meant to wait for the first opening.
    return m_penPickerController && m_penPickerControllerIMV && m_penPickerController->isViewLoaded()
        && m_penPickerController->view()->superview() == m_penPickerControllerIMV;
}

// Puts the picker's view into the panel on first use and makes the controller a child of the
// editor. Further calls return early, so togglePencilPicker can call this at each opening. The
// will and did notices must stay on either side of the insertion.
void EditorPaintTools::putPenPickerInPanel()
{
    auto panel = m_penPickerControllerIMV;
    if (!m_penPickerController || !panel || isPenPickerInPanel())
        return;
    m_penPickerController->willMoveToParent(m_editor.sharedEditor());
    panel->addSubview(m_penPickerController->view());
    m_editor.addChild(m_penPickerController);
    m_penPickerController->didMoveToParent(m_editor.sharedEditor());
    // Before placePenPickerPanel has run the panel does not have its final width, so the picker is
    // not sized from it. That method sizes a picker already in the panel, so the two may run in
    // either order.
    if (m_penPickerPlaced)
        m_penPickerController->view()->setFrame({ 0, 0, panel->frame().width(), m_penPickerHeight.value_or(0) });
}

// Hides the panel and parks it above the screen at the width for the current orientation. Nothing
// is animated, and the Save button is not moved.
void EditorPaintTools::placePenPickerPanel()
{
    auto panel = m_penPickerControllerIMV;
    if (!panel)
        return;
    panel->setHidden(true);
    auto root = m_editor.view();
    // A square view counts as landscape, because portrait needs a width strictly below the height.
    // The other layout methods here use the same test and must agree with it.
    bool portrait = root->frame().width() < root->frame().height();
    double margin = (portrait ? m_penPickerPortraitWidth : m_penPickerLandscapeWidth).value_or(0);
    double width = root->frame().width() - margin;
    panel->setFrame({ margin / 2, -180, width, m_penPickerHeight.value_or(0) });
    m_penPickerPlaced = true;
    if (isPenPickerInPanel())
        m_penPickerController->view()->setFrame({ 0, 0, width, m_penPickerHeight.value_or(0) });
}

void EditorPaintTools::releasePenPicker()
{
    if (m_penPickerController)
        m_penPickerController->view()->removeFromSuperview();
    // The panel itself stays. Without a controller togglePencilPicker returns early, until
    // setUpPaintingTools creates a new picker for the same panel.
    m_penPickerController = nullptr;
}

void EditorPaintTools::updateActiveIndex()
{
    auto index = px::PXActiveState::sharedInstance().indexOfActiveBrush();
    // With no active brush the last known index is kept, so showCanvasForPen can select that brush
    // again. PXNotFound must not reach the cast, as it is a marker and not a position.
    if (index != px::PXNotFound)
        m_indexOfActiveBrush = static_cast<int64_t>(index);
}

// Opening runs in a fixed order: put the picker in the panel, place both above the screen, show
// them, cut the mask, slide down, then hand the canvas to the pen. Passing false leaves panel and
// canvas as they are.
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
    auto root = m_editor.view();
    bool portrait = root->frame().width() < root->frame().height();
    double margin = (portrait ? m_penPickerPortraitWidth : m_penPickerLandscapeWidth).value_or(0);
    double width = root->frame().width() - margin;
    auto picker = m_penPickerController->view();
    // Only a hidden panel is moved back to its starting place and told that it appears. If it is
    // already open, these steps are skipped, so it does not jump up and the appearance calls are
    // not repeated.
    if (m_penPickerControllerIMV && m_penPickerControllerIMV->isHidden()) {
        m_penPickerControllerIMV->setFrame({ margin / 2, -180, width, m_penPickerHeight.value_or(0) });
        picker->setFrame({ 0, 0, width, m_penPickerHeight.value_or(0) });
        m_penPickerControllerIMV->setHidden(false);
        // The panel is shown by unhiding it, so the appearance calls are made by hand.
        // closePenPicker makes the matching disappearance calls.
        m_penPickerController->viewWillAppear(true);
        m_penPickerController->viewDidAppear(true);
    }
    auto mask = ui::ShapeLayer::create();
    // The path is cut from the picker's bounds, so it must follow the setFrame calls above, and a
    // change of width needs a new mask.
    mask->setPath(gfx::Path::roundedRect(picker->bounds(), gfx::CornerRadii { 0, 0, 15, 15 }));
    picker->layer()->setMask(mask);
    ui::View::animate(0.2, [weak = m_editor.weakEditor()] {
        if (auto editor = weak.lock())
            editor->paintTools().layoutPenPicker(true, true);
    });
    showCanvasForPen(true);
}

// Sets the final positions for the open or closed panel, without animating them itself: callers
// run it inside an animation block to get the slide. With apply false it does nothing.
void EditorPaintTools::layoutPenPicker(bool show, bool apply)
{
    if (!apply || !m_penPickerControllerIMV)
        return;
    auto root = m_editor.view();
    auto panel = m_penPickerControllerIMV;
    if (!show) {
        if (m_penPickerController)
            m_penPickerController->savePenBrushes();
        // A centre at minus half the height puts the bottom edge exactly at 0. A panel 150 high
        // gets its centre at -75 and covers -150 to 0.
        panel->setCenter({ panel->center().x, -panel->frame().height() / 2 });
        keepSaveClearOfPenPicker(false);
        return;
    }
    double viewWidth = root->frame().width();
    bool portrait = viewWidth < root->frame().height();
    // CurrentDeviceCheck answers iPhoneX for every size it does not know, pads included.
    auto phone = CurrentDeviceCheck::getDeviceName();
    bool tall = phone == DeviceType::iPhoneX || phone == DeviceType::iPhoneXMax;
    // In portrait, the sizes reported as iPhoneX or iPhoneXMax start the panel lower, at 29. In
    // landscape and on the other phones it starts at -1.
    double y = portrait && tall ? 29 : -1;
    double margin = (portrait ? m_penPickerPortraitWidth : m_penPickerLandscapeWidth).value_or(0);
    double height = panel->frame().height();
    panel->setFrame({ margin / 2, y, viewWidth - margin, height });
    if (m_penPickerController)
        m_penPickerController->view()->setFrame({ 0, 0, viewWidth - margin, height });
    keepSaveClearOfPenPicker(true);
}

void EditorPaintTools::keepSaveClearOfPenPicker(bool open)
{
    // The top bar's "Effects" title would show half beside the dropped-down
    // panel and half through it: it steps aside while the panel covers it.
    if (auto effects = m_editor.effects().efxButton()) {
        bool covered = open && m_penPickerControllerIMV && effects->superview()
            && m_penPickerControllerIMV->frame().intersects(effects->frame());
        effects->setHidden(covered);
    }
    auto save = m_editor.panels().saveTabButton();
    if (!save)
        return;
    // Closing gives Save its remembered centre back and forgets it, so the next opening measures
    // afresh. Without a remembered centre, Save stays where it is.
    if (!open) {
        if (m_saveHomeCenter)
            save->setCenter(*m_saveHomeCenter);
        m_saveHomeCenter.reset();
        return;
    }
    // Frames are given in the superview's coordinates, so the panel's lower edge means something
    // for Save only when both have the same superview.
    if (!m_penPickerControllerIMV || save->superview() != m_penPickerControllerIMV->superview())
        return;
    // Remembered only once per opening. A second layout while the panel is open would otherwise
    // store the moved place as home, and Save would never return.
    if (!m_saveHomeCenter)
        m_saveHomeCenter = save->center();
    auto panel = m_penPickerControllerIMV->frame();
    // Only the height changes. A panel at y 29 and 150 high ends at 179; a Save button 40 high
    // then gets its centre at 179 + 8 + 20 = 207.
    save->setCenter({ m_saveHomeCenter->x, panel.maxY() + kSaveGapBelowPenPicker + save->frame().height() / 2 });
}

// Takes an open picker off the screen at once, then brings it back in the new width. Moving it
// away first also saves the brushes and returns Save to its home centre, so that centre is
// measured again after the turn. A second call during the wait returns early, because the hidden
// panel counts as closed.
void EditorPaintTools::relayoutPenPickerAfterRotation()
{
    if (!m_penPickerController || !isPenPickerOpen())
        return;
    layoutPenPicker(false, true);
    m_penPickerControllerIMV->setHidden(true);
    // The view's size is read inside the step and not before it, so that the frames and the mask
    // use the size after the turn.
    afterDelay(0.5, [](EditorPaintTools& self) {
        auto root = self.m_editor.view();
        double viewWidth = root->frame().width();
        bool portrait = viewWidth < root->frame().height();
        double margin = (portrait ? self.m_penPickerPortraitWidth : self.m_penPickerLandscapeWidth).value_or(0);
        double panelHeight = self.m_penPickerHeight.value_or(0);
        auto panel = self.m_penPickerControllerIMV;
        // The picker may have been released during the wait, so both are checked again.
        if (!panel || !self.m_penPickerController)
            return;
        panel->setFrame({ margin / 2, -180, viewWidth - margin, panelHeight });
        auto picker = self.m_penPickerController->view();
        picker->setFrame({ 0, 0, viewWidth - margin, panelHeight });
        auto mask = ui::ShapeLayer::create();
        mask->setPath(gfx::Path::roundedRect(picker->bounds(), gfx::CornerRadii { 0, 0, 15, 15 }));
        picker->layer()->setMask(mask);
        panel->setHidden(false);
        ui::View::animate(0.3, [weak = self.m_editor.weakEditor()] {
            if (auto editor = weak.lock())
                editor->paintTools().layoutPenPicker(true, true);
        });
    });
}

// Switches the canvas between the pen and the layers. While it shows, the pen takes the touches
// and the layer gestures are detached; hiding it prepares the active layer for gestures again.
void EditorPaintTools::showCanvasForPen(bool show)
{
    if (!m_canvas)
        return;
    // The eraser must go first: switchEraserOff empties the tool name and hides the canvas, which
    // would undo the steps below if it ran after them.
    if (show) {
        if (isEraserOn())
            switchEraserOff();
        if (m_editor.textToolBar().isShown())
            m_editor.textToolBar().closeTextToolBar();
        // closePenPicker compares against this name to decide whether the canvas must be put away
        // along with the picker.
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
        // A negative index means no brush has been remembered, and the current selection stays.
        // This follows configureBrushes because the index refers to the user's list, not to the
        // eraser's set.
        if (m_indexOfActiveBrush >= 0)
            state.selectBrushAtIndex(static_cast<size_t>(m_indexOfActiveBrush));
        m_canvas->setBrushColorTint(m_editor.toolSettings ? m_editor.toolSettings->primaryColor : gfx::Color::black());
        m_editor.layerFrame().detachLayerGestures();
        m_canvas->setHidden(false);
        m_canvas->setUserInteractionEnabled(true);
        return;
    }
    m_activeDrawingToolName = "";
    m_canvas->setHidden(true);
    m_canvas->setUserInteractionEnabled(false);
    m_editor.layerFrame().prepareActiveLayerForGestures();
}
