// The card editor's "EditScreenVC" scene: its views and outlets, built in
// code, the wiring of its controls, and its start-up: the view-loading
// sequence in both modes (interactive, and the wizard's background set-up of
// a template side) that sizes and places the views for the device, its
// delayed steps, and the small routines only start-up uses.
#include "editor/QVDrawingViewController.h"
#include "editor/CardGestureRules.h"
#include "editor/EditorButtonRow.h"
#include "editor/EditorCardSide.h"
#include "editor/EditorChrome.h"
#include "editor/EditorEffects.h"
#include "editor/EditorFormat.h"
#include "editor/EditorOrientation.h"
#include "editor/EditorPaintTools.h"
#include "editor/EditorPanels.h"
#include "editor/EditorPanelToggles.h"
#include "editor/EditorPictureImport.h"
#include "editor/EditorTextToolBar.h"
#include "editor/EditorUndoRedo.h"
#include "editor/EditorZoom.h"
#include "editor/LayerFrame.h"
#include "editor/paint/PXBarSlider.h"
#include "editor/paint/QVToolSettings.h"
#include "editor/paint/WhiteTemplate.h"
#include "editor/PXQuorvinBrushesController.h"
#include "editor/shared/EditorDevice.h"
#include "editor/TextLabels.h"

#include "components/SwatchColorPicker.h"
#include "painting/render/PXCanvas.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/Log.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/RunLoop.h"
#include "platform/base/UserDefaults.h"
#include "platform/gfx/ImageContext.h"
#include "platform/kit/StatusOverlay.h"
#include "platform/kit/ValuePopUpSlider.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/RotationGestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SwipeGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"

#include <cmath>
#include <utility>

namespace ornivel {
namespace {

// The scene's own sizes, by idiom (the storyboard's numbers).
struct SceneMetrics {
    double bottomMenuHeight;
    double tabButtonSize;
    double rowButtonSize;
    double resizeButtonSize;
    double topStripHeight;
};
constexpr SceneMetrics kPhoneScene { 62, 44, 40, 44, 56 };
constexpr SceneMetrics kPadScene { 84, 58, 52, 54, 70 };

const SceneMetrics& sceneMetrics()
{
    return editor::isPad() ? kPadScene : kPhoneScene;
}

std::shared_ptr<ui::Button> makeButton(gfx::Rect frame, std::string_view image, std::optional<std::string> title = {})
{
    auto button = ui::Button::create(ui::ButtonType::Custom, frame);
    if (!image.empty())
        button->setImage(editor::iconFitting(editor::bundleImage(image), frame.size, 0.6));
    if (title) {
        button->setTitle(*title);
        button->setTitleColor(gfx::Color::darkGray());
    }
    return button;
}

// A round white button of the row above the bottom menu.
std::shared_ptr<ui::Button> makeRowButton(double size, std::string_view image)
{
    auto button = makeButton({ 0, 0, size, size }, image);
    button->setBackgroundColor(gfx::Color::white());
    button->layer()->setCornerRadius(size / 2);
    return button;
}

// The strip at the top of the screen: a soft white-to-grey band, as wide as
// four of its heights so that any screen width keeps it thin.
gfx::Image topStripImage()
{
    gfx::ImageContext context({ 800, 56 }, true, 1);
    auto& c = context.context();
    for (int y = 0; y < 56; ++y) {
        c.setFillColor(gfx::Color::grey(1.0 - 0.06 * y / 56.0));
        c.fillRect({ 0, double(y), 800, 1 });
    }
    return context.takeImage();
}

}

void QVDrawingViewController::wire(const std::shared_ptr<ui::Button>& button, ui::ControlEvent events,
    std::function<void(QVDrawingViewController&)> action)
{
    if (!button)
        return;
    button->addTarget(sharedEditor(), events, [weak = weakEditor(), action = std::move(action)](auto&) {
        if (auto self = weak.lock())
            action(*self);
    });
}

void QVDrawingViewController::afterDelay(double delay, std::function<void(QVDrawingViewController&)> step)
{
    base::afterDelayWhileAlive(weakEditor(), delay, std::move(step));
}

void QVDrawingViewController::onNextLayout(std::function<void(QVDrawingViewController&)> step)
{
    m_nextLayoutSteps.push_back(std::move(step));
    if (auto root = viewIfLoaded())
        root->setNeedsLayout();
}

void QVDrawingViewController::viewDidLayoutSubviews()
{
    // A step may ask for another pass; it runs in that one.
    auto steps = std::exchange(m_nextLayoutSteps, {});
    for (auto& step : steps)
        step(*this);
}

void QVDrawingViewController::loadView()
{
    auto const& metrics = sceneMetrics();
    auto screen = ui::Screen::main().bounds();
    double width = screen.width();
    double height = screen.height();

    auto root = ui::View::create(screen);
    root->setBackgroundColor(gfx::Color::grey(0.9));
    root->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    setView(root);
    EditorPanels::Outlets outlets;

    // The chrome follows the window when it changes shape (the orientation
    // layout places the rest): bars keep to their edges, centred items stay centred.
    using Mask = ui::AutoresizingMask;

    // The work area and the scroll view that holds the card.
    auto work = ui::View::create({ 0, 0, width, height });
    work->setAutoresizingMask(Mask::FlexibleWidth | Mask::FlexibleHeight);
    root->addSubview(work);
    touchView = work;
    auto scroll = ui::ScrollView::create({ 0, 0, width, height });
    scroll->setMaximumZoomScale(8);
    scroll->setShowsHorizontalScrollIndicator(false);
    scroll->setShowsVerticalScrollIndicator(false);
    scroll->setClipsToBounds(false);
    work->addSubview(scroll);
    zoom().setProjectScrollView(scroll);

    // The top bar's ground lies over the work area, as a navigation bar
    // does: a card zoomed or panned under the bar passes behind it, and the
    // bar's titles keep their own ground whatever the card shows there.
    auto top = ui::ImageView::withImage(topStripImage());
    top->setFrame({ 0, 0, width, metrics.topStripHeight });
    top->setAutoresizingMask(Mask::FlexibleWidth);
    root->addSubview(top);
    topBGView = top;

    auto checker = ui::ImageView::create();
    scroll->addSubview(checker);
    zoom().setCheckerBoardImageView(checker);

    auto card = ui::View::create({ 0, 0, 350, 200 });
    card->setBackgroundColor(gfx::Color::white());
    scroll->addSubview(card);
    outlets.layerContainerViewMain = card;
    auto container = ui::View::create(card->bounds());
    container->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    card->addSubview(container);
    outlets.layerContainerView = container;

    auto border = ui::ImageView::create();
    border->setHidden(true);
    card->addSubview(border);
    auto deleteLayer = makeButton({ 0, 0, 24, 24 }, "trash");
    deleteLayer->setHidden(true);
    card->addSubview(deleteLayer);
    auto closeLayer = makeButton({ 0, 0, 24, 24 }, "dismiss");
    closeLayer->setHidden(true);
    card->addSubview(closeLayer);
    layerFrame().setFrameViews(border, deleteLayer, closeLayer);

    // Top bar: effects on the left, the save tab in the middle, the eraser on the right.
    auto effects = makeButton({ 10, 10, 80, 34 }, {}, "Effects");
    root->addSubview(effects);
    this->effects().setEfxButton(effects);
    auto save = makeButton({ 0, 0, 90, 34 }, {}, "Save");
    save->setBackgroundColor(gfx::Color::white());
    save->layer()->setCornerRadius(17);
    save->setAutoresizingMask(Mask::FlexibleLeftMargin | Mask::FlexibleRightMargin);
    root->addSubview(save);
    outlets.saveTabButton = save;
    paintTools().setEraserButton(makeButton({ width - 50, 8, 40, 40 }, "eraser"));
    paintTools().eraserButton()->setAutoresizingMask(Mask::FlexibleLeftMargin);
    root->addSubview(paintTools().eraserButton());

    // The brush picker's host view, parked above the screen until it is shown.
    paintTools().penPicker().setPenPickerControllerIMV(ui::View::create({ 0, -180, width, 150 }));
    paintTools().penPicker().penPickerControllerIMV()->setHidden(true);
    root->addSubview(paintTools().penPicker().penPickerControllerIMV());

    // The text tool bar and its controls; the "+T" button adds a label.
    auto panel = textToolBar().buildViews(*root, metrics.bottomMenuHeight);
    auto addText = makeButton({ panel->bounds().width() - 46, 6, 40, 32 }, {}, "+T");
    addText->setTitleColor(gfx::Color::white());
    // It keeps to the panel's right end when a turn makes the panel narrower.
    addText->setAutoresizingMask(Mask::FlexibleLeftMargin);
    panel->addSubview(addText);
    outlets.textButtonAdd = addText;

    // The bottom menu with its six tabs and the active-tab mark.
    auto menu = ui::View::create({ 0, height - metrics.bottomMenuHeight, width, metrics.bottomMenuHeight });
    outlets.bottomMenuView = menu;
    menu->setBackgroundColor(gfx::Color::white());
    menu->setAutoresizingMask(Mask::FlexibleWidth | Mask::FlexibleTopMargin);
    root->addSubview(menu);
    double tab = metrics.tabButtonSize;
    auto addTab = [&](std::string_view image) {
        auto button = makeButton({ 0, 0, tab, tab }, image);
        button->setAutoresizingMask(Mask::FlexibleLeftMargin | Mask::FlexibleRightMargin);
        menu->addSubview(button);
        return button;
    };
    auto background = addTab("color-settings");
    outlets.backgroundTabButton = background;
    auto vector = addTab("brush-modern");
    outlets.vectorTabButton = vector;
    outlets.textToolButton = addTab({});
    outlets.textToolButton->setTitle("Aa");
    outlets.textToolButton->setTitleColor(gfx::Color::darkGray());
    outlets.toggleLayersButton = addTab("duplicate-modern");
    outlets.transformLayerButton = addTab("refresh");
    auto import = addTab("square.and.arrow.down");
    outlets.importTabButton = import;
    auto indicator = ui::ImageView::create({ 0, 0, 22, 4 });
    indicator->setBackgroundColor(colorFromHex(globalHEXColorSecondary, 1));
    indicator->layer()->setCornerRadius(2);
    indicator->setHidden(true);
    // It keeps under its tab when a turn spreads the tabs over another width.
    indicator->setAutoresizingMask(Mask::FlexibleLeftMargin | Mask::FlexibleRightMargin);
    menu->addSubview(indicator);
    outlets.activeTabIndicator = indicator;
    panels().connect(std::move(outlets));

    // The row above the bottom menu.
    double row = metrics.rowButtonSize;
    auto undo = makeRowButton(row, "undo");
    undo->setEnabled(false);
    undo->setAutoresizingMask(Mask::FlexibleTopMargin | Mask::FlexibleLeftMargin | Mask::FlexibleRightMargin);
    root->addSubview(undo);
    auto redo = makeRowButton(row, "redo");
    redo->setEnabled(false);
    redo->setAutoresizingMask(Mask::FlexibleTopMargin | Mask::FlexibleLeftMargin | Mask::FlexibleRightMargin);
    root->addSubview(redo);
    auto zoomOut = makeRowButton(row, "bar_minus");
    zoomOut->setAutoresizingMask(Mask::FlexibleTopMargin | Mask::FlexibleLeftMargin | Mask::FlexibleRightMargin);
    root->addSubview(zoomOut);
    auto zoomIn = makeRowButton(row, "bar_plus");
    zoomIn->setAutoresizingMask(Mask::FlexibleTopMargin | Mask::FlexibleLeftMargin | Mask::FlexibleRightMargin);
    root->addSubview(zoomIn);
    buttonRow().setButtons(undo, redo, zoomOut, zoomIn);

    // The buttons of a running transform, parked below the screen by start-up.
    double resize = metrics.resizeButtonSize;
    auto ok = makeRowButton(resize, "checkmark");
    root->addSubview(ok);
    auto cancel = makeRowButton(resize, "dismiss");
    root->addSubview(cancel);
    layerFrame().setResizeButtons(ok, cancel);

    // The scene's wiring of the screen's own actions.
    wire(zoomIn, ui::ControlEvent::TouchDown, [](QVDrawingViewController& e) { e.zoom().zoomPlusAction(); });
    wire(zoomOut, ui::ControlEvent::TouchDown, [](QVDrawingViewController& e) { e.zoom().zoomMinusAction(); });
    for (auto const& button : { zoomIn, zoomOut })
        wire(button, ui::ControlEvent::TouchUpInside | ui::ControlEvent::TouchUpOutside | ui::ControlEvent::TouchCancel,
            [](QVDrawingViewController& e) { e.zoom().zoomActionEnd(); });
    wire(undo, ui::ControlEvent::TouchUpInside, [](QVDrawingViewController& e) { e.undoRedo().undoNew(); });
    wire(redo, ui::ControlEvent::TouchUpInside, [](QVDrawingViewController& e) { e.undoRedo().redoNew(); });
    wire(save, ui::ControlEvent::TouchUpInside, [](QVDrawingViewController& e) { e.panels().saveMenuActionSave(); });
    wire(import, ui::ControlEvent::TouchUpInside, [](QVDrawingViewController& e) { e.chrome().importAction(); });
    wire(vector, ui::ControlEvent::TouchUpInside, [](QVDrawingViewController& e) { e.panels().showVectorDesigns(); });
    wire(effects, ui::ControlEvent::TouchUpInside, [](QVDrawingViewController& e) { e.effects().showEfxMenu(); });
    // The text, eraser, layer-list and colour tabs are wired with the painting tools.
    wire(panels().transformLayerButton(), ui::ControlEvent::TouchUpInside, [](QVDrawingViewController& e) { e.layerFrame().quickTransformActionCall(); });

    // A running transform: OK and cancel below the card, delete and close at the frame.
    wire(ok, ui::ControlEvent::TouchUpInside, [](QVDrawingViewController& e) { e.layerFrame().resizeOKButtonPressed(); });
    wire(cancel, ui::ControlEvent::TouchUpInside, [](QVDrawingViewController& e) { e.layerFrame().resizeDeleteButtonPressed(); });
    wire(closeLayer, ui::ControlEvent::TouchUpInside, [](QVDrawingViewController& e) { e.layerFrame().closeLayerButtonPressed(); });
    wire(deleteLayer, ui::ControlEvent::TouchUpInside, [](QVDrawingViewController& e) { e.layerFrame().deleteLayerButtonPressed(); });

    // The text tool bar's own controls are wired by the bar.
    wire(addText, ui::ControlEvent::TouchUpInside, [](QVDrawingViewController& editor) { editor.textLabels().textButtonAddAction(); });

    auto swipe = ui::SwipeGestureRecognizer::create();
    swipe->setDirection(ui::SwipeDirection::Down);
    swipe->setCancelsTouchesInView(false);
    swipe->addTarget(sharedEditor(), [weak = weakEditor()](ui::GestureRecognizer& recognizer) {
        if (auto self = weak.lock())
            self->chrome().menuDownSwipe(recognizer);
    });
    root->addGestureRecognizer(swipe);
}

// ---- Start-up

namespace {

// Resize frame border widths by the card's size in pixels.
double resizeBorderWidth(gfx::Size project)
{
    double w = project.width;
    double h = project.height;
    if (!(w > 1000 || h > 1000))
        return 1;
    if (w > 4000 || h > 4000)
        return 15;
    if (w > 3000 || h > 3000)
        return editor::phoneClass() == DeviceType::iPhone6 ? 10 : 5;
    return 2;
}

void setShadow(ui::Layer& layer, gfx::Size offset, double radius, double opacity)
{
    layer.setShadowOffset(offset);
    layer.setShadowRadius(radius);
    layer.setShadowOpacity(opacity);
    layer.setMasksToBounds(false);
}

}

gfx::Size QVDrawingViewController::projectPixelSize() const
{
    auto opener = delegate.lock();
    if (!opener)
        return {};
    return { opener->projectWidthValue(), opener->projectHeightValue() };
}

void QVDrawingViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    bool interactive = !isBackgroundProjSetup;
    auto root = view();
    auto touch = touchView.lock();
    auto scroll = zoom().projectScrollView();
    auto card = panels().layerContainerViewMain();
    auto container = panels().layerContainerView();
    auto screen = ui::Screen::main().bounds();

    // 1. The work area takes the screen.
    isFinishedLoading = false;
    double h0 = root->frame().height();
    touch->setFrame({ 0, 0, screen.width(), screen.height() });

    // 2. Device adjustments.
    if (interactive) {
        if (editor::isLargePadPro()) {
            bool elevenInch = screen.width() == 1194 || screen.height() == 1194;
            touch->setFrame({ 0, 0, touch->frame().width(), h0 - (elevenInch ? 10 : 5) });
        } else if (!editor::isPad() && editor::isTallPhoneClass()) {
            auto turn = ui::Device::current().orientation();
            double viewWidth = root->frame().width();
            double viewHeight = root->frame().height();
            auto t = touch->frame();
            orientation().placeNotchBackground(turn, { viewWidth, viewHeight }, t.height());
            if (turn == ui::DeviceOrientation::LandscapeLeft)
                touch->setFrame({ 30, 0, t.width() - 30, h0 - 15 });
            else if (turn == ui::DeviceOrientation::LandscapeRight)
                touch->setFrame({ 0, 0, t.width() - 30, h0 - 15 });
            else
                touch->setFrame({ 0, 30, t.width(), h0 - 45 });
            orientation().notchBackground()->setBackgroundColor(gfx::Color::clear());
            onNextLayout([](QVDrawingViewController& self) {
                self.view()->bringSubviewToFront(self.orientation().notchBackground());
            });
        }
        textToolBar().placeControlsForDevice(!editor::isPad() && editor::isTallPhoneClass());
        if (!editor::isPad())
            onNextLayout([](QVDrawingViewController& self) { self.textToolBar().layoutTextToolOffsetSliders(); });
    }

    // 3. The card area: one third of the project's pixels, in whole points.
    scroll->setDelegate(m_zoom);
    scroll->setFrame(touch->frame());
    auto project = projectPixelSize();
    double w3 = std::round(project.width / 3);
    double h3 = std::round(project.height / 3);
    base::log("DELEGATE SIZE PROJECT: " + editor::formatNumber(w3) + " " + editor::formatNumber(h3));
    card->setFrame({ 0, 0, w3, h3 });
    container->setFrame(card->frame());

    // 4.–5.
    layerFrame().showResizeButtons(false);
    if (sideState().isNewProject)
        sideState().didUserMakeChanges = true;
    auto tap = ui::TapGestureRecognizer::create();
    tap->addTarget(sharedEditor(), [weak = weakEditor()](ui::GestureRecognizer& recognizer) {
        if (auto self = weak.lock())
            self->layerStack().highlightLayerWithTap(&recognizer);
    });
    card->addGestureRecognizer(tap);
    container->setTag(999);
    layerFrame().dismissResizeBorder();

    // 6. The stored drawing tool settings.
    toolSettings = std::make_shared<QVToolSettings>();
    toolSettings->loadFromUserDefaults();

    // 7. Bars, then the card side itself.
    panels().bars().prepareEditorBars();
    cardSide().startProject();

    // 8.
    if (auto ok = layerFrame().resizeOkButton())
        ok->setHidden(true);
    if (auto cancel = layerFrame().resizeDeleteButton())
        cancel->setHidden(true);
    zoom().centerCardInScrollView();
    container->setClipsToBounds(true);

    // 9. Interactive chrome: the scroll view's look and the parked transform buttons.
    if (interactive) {
        scroll->setCanCancelContentTouches(true);
        setShadow(*scroll->layer(), { 2, 2 }, 5, 0.3);
        if (auto cancel = layerFrame().resizeDeleteButton())
            cancel->setCenter({ touch->center().x + cancel->frame().width(), h0 + cancel->frame().height() });
        if (auto ok = layerFrame().resizeOkButton())
            ok->setCenter({ touch->center().x - ok->frame().width(), h0 + ok->frame().height() });
        auto& defaults = base::UserDefaults::standard();
        if (defaults.boolForKey("openCameraScreen")) {
            base::RunLoop::main().perform(sharedEditor(), "showCameraPrompt", 0.3, [weak = weakEditor()] {
                if (auto self = weak.lock())
                    self->m_pictureImport->showCameraPrompt();
            });
            defaults.setBool(false, "openCameraScreen");
        }
        textToolBar().setUpTextToolPanel();
    }

    // 10. Zoom: the first fit, by the scroll view's orientation.
    zoom().setZoomLimits(0.1, scroll->maximumZoomScale());
    auto scrollFrame = scroll->frame();
    if (scrollFrame.width() < scrollFrame.height()) {
        if (w3 + 30 > 0)
            scroll->setZoomScale(scrollFrame.width() / (w3 + 30));
    } else if (h3 - 30 > 0) {
        scroll->setZoomScale(scrollFrame.height() / (h3 - 30));
    }
    afterDelay(0.1, [](QVDrawingViewController& self) { self.zoom().zoomCardToFit(0); });
    if (auto checker = zoom().checkerBoardImageView())
        checker->setFrame(card->frame());
    zoom().setOriginalZoomScale(scroll->zoomScale());
    orientation().noteCardBounds(container->bounds());

    // 11. The resize frame's border grows with the card's pixel size.
    if (auto border = layerFrame().resizingBorderView()) {
        border->layer()->setBorderWidth(resizeBorderWidth(project));
        border->layer()->setBorderColor(colorFromHex("#2F2E2C", 1));
    }

    // 12.
    if (interactive) {
        if (auto* manager = undoManager())
            manager->setLevelsOfUndo(99);
        base::RunLoop::main().perform(sharedEditor(), "becomeFirstResponder", 3.0, [weak = weakEditor()] {
            auto self = weak.lock();
            if (!self)
                return;
            // Keys typed into a label a person is already editing stay there.
            auto editing = self->layerStack().currentlyEditingLabel;
            if (editing && editing->labelTextView && editing->labelTextView->isFirstResponder())
                return;
            self->becomeFirstResponder();
        });
        layerFrame().setDisableResizeGestures(true);
        setUpSwatchColorPicker();
    }

    // 13. The font strip joins the text tool bar (and its layout is due a
    // second later); the alignment button, made with the editor, gets its picture.
    textToolBar().setUpFontStripAndAlignment(interactive);

    // 14. Text defaults for new labels.
    textToolBar().recordSliderFramesAndDefaults();
    toolSettings->lineWidth = 30;
    afterDelay(2.0, [](QVDrawingViewController& self) { self.applyDefaultBrushSize(); });

    // 15. Recognisers: the layer gestures (added to the scroll view while a
    // transform runs) and the card's own two-finger pan and pinch.
    layerFrame().makeGestures(gestureRules());
    zoom().makeGestures(gestureRules());

    // 16. The card settles in the middle; the scroll view's own zoom is shut a moment later.
    if (paintTools().colorMenus().mainColorPickerView())
        paintTools().colorMenus().mainColorPickerView()->selectSwatch(97);
    paintTools().colorMenus().setToolsMenuActive(false);
    if (auto checker = zoom().checkerBoardImageView()) {
        checker->setFrame(card->frame());
        checker->setHidden(true);
    }
    scroll->setMaximumZoomScale(zoom().maximumZoomScale());
    scroll->setMinimumZoomScale(zoom().minimumZoomScale());
    ui::View::animate(0.01, [weak = weakEditor()] {
        if (auto self = weak.lock())
            self->zoom().centerCardInScrollView();
    });
    if (auto checker = zoom().checkerBoardImageView()) {
        checker->setHidden(false);
        checker->setFrame(card->frame());
    }
    afterDelay(0.1, [](QVDrawingViewController& self) {
        auto card = self.panels().layerContainerViewMain();
        if (auto checker = self.zoom().checkerBoardImageView(); checker && card)
            checker->setFrame(card->frame());
        self.disableTapGestures = false;
        self.zoom().holdCardStill();
    });

    // 17.
    setUpLoadingHub();

    // 17 and 18: the text tool bar's down swipe, its sliders' pop-up colour and its shadow.
    textToolBar().finishStartUp(colorFromHex(globalHEXColorSecondary, 0.9));
    afterDelay(2.0, [](QVDrawingViewController& self) { self.completeStartUp(); });

    // 19. The interactive rest: handles, observers, panels, the first fit.
    if (interactive) {
        layerFrame().createResizeHandles();
        auto& center = base::NotificationCenter::defaultCenter();
        center.addObserver(sharedEditor(), std::string(ui::Application::keyboardWillHideNotification), nullptr,
            [weak = weakEditor()](const base::Notification&) {
                if (auto self = weak.lock())
                    self->textLabels().keyboardDidHide();
            });
        orientation().setShowingLandscapeView(false);
        center.addObserver(sharedEditor(), std::string(ui::Device::orientationDidChangeNotification), nullptr,
            [weak = weakEditor()](const base::Notification&) {
                if (auto self = weak.lock())
                    self->orientation().orientationChanged();
            });
        panelToggles().layoutSidePanels();
        panelToggles().positionLayersPanel(false);
        panels().highlightBottomTab("");
        if (paintTools().colorMenus().mainColorPickerView())
            paintTools().colorMenus().mainColorPickerView()->setHidden(true);
        afterDelay(0.1, [](QVDrawingViewController& self) { self.textToolBar().restTextTools(); });

        panels().setUpSidePanels();
        zoom().attachGestures(*scroll);
        panels().lockTabButtonsBriefly();
        paintTools().colorMenus().setBrushColorTint(colorFromHex(globalHEXColorSecondary, 1));
        toolSettings->primaryColor = colorFromHex(globalHEXColorSecondary, 1);
        reloadLayerPreviews();

        if (paintTools().hintBanner().infoLabelBlockErasing())
            paintTools().hintBanner().infoLabelBlockErasing()->setHidden(true);
        if (auto const& banner = undoRedo().infoLabelUndoRedo())
            banner->setHidden(true);
        // A screen wider than tall has no room below the card for the row.
        if (root->frame().width() > root->frame().height())
            panelToggles().fitCardBesideRow(zoom());
        else {
            zoom().scheduleZoomToFit(0);
            // A panel opened with the editor (the mockup's "Logo" opens the
            // designs) placed the row over a card not fitted yet: once the
            // card has its frame, the row goes over the panel again, and the
            // card above it when the panel reaches over it.
            afterDelay(0.15, [](QVDrawingViewController& self) { self.panelToggles().placeRowOverOpenPanels(); });
        }

        if (auto top = topBGView.lock()) {
            auto image = top->image();
            double viewWidth = root->frame().width();
            if (image && image.size().height > 0)
                top->setFrame({ 0, 0, viewWidth, viewWidth / (image.size().width / image.size().height) });
            // The strip reaches under the whole top bar (Effects, Save, the
            // eraser), so they stand on it rather than on the grey below it.
            double barBottom = 0;
            for (auto const& button : { effects().efxButton(), panels().saveTabButton(), paintTools().eraserButton() }) {
                if (button && button->superview() == top->superview())
                    barBottom = std::max(barBottom, button->frame().maxY());
            }
            if (barBottom + 6 > top->frame().height())
                top->setFrame({ 0, 0, viewWidth, barBottom + 6 });
        }
        // A line along the top edge, as wide as the view it lies on through
        // every turn; taps go through it to what lies below.
        auto addHairline = [](ui::View& onto, const gfx::Color& color, double width) {
            auto line = ui::View::create({ 0, 0, width, 2 });
            line->setBackgroundColor(color);
            line->setUserInteractionEnabled(false);
            line->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth);
            onto.addSubview(line);
        };
        if (auto menu = panels().bottomMenuView()) {
            addHairline(*menu, colorFromHex("3C5170", 0.9), menu->frame().width());
            if (auto panel = textToolBar().textBlackOverviewBackground())
                addHairline(*panel, colorFromHex("A4A3A1", 1), menu->frame().width());
        }
    }

    // 20.
    base::log("COMPANY & SLOGAN: " + premade.companyText + " " + premade.sloganText);
    sideState().isCacheCleared = false;
}

void QVDrawingViewController::setUpSwatchColorPicker()
{
    auto root = view();
    auto touch = touchView.lock();
    double width = touch ? touch->frame().width() : root->frame().width();
    double viewHeight = root->frame().height();
    gfx::Rect frame;
    if (editor::isPad()) {
        if (editor::isLargePadPro()) {
            auto screen = ui::Screen::main().bounds();
            bool elevenInch = screen.width() == 1194 || screen.height() == 1194;
            frame = { 0, viewHeight - (elevenInch ? 55 : 45), width, 45 };
        } else {
            frame = { 0, viewHeight - 40, width, 40 };
        }
    } else if (editor::phoneClass() == DeviceType::iPhone5) {
        frame = { 0, viewHeight - 40, width, 40 };
    } else if (editor::isTallPhoneClass() && touch) {
        frame = { 0, touch->frame().maxY() - 30, width, 30 };
    } else {
        frame = { 0, viewHeight - 30, width, 30 };
    }
    paintTools().colorMenus().setMainColorPickerView(SwatchColorPicker::create(frame));
    root->addSubview(paintTools().colorMenus().mainColorPickerView());
    if (layerStack().currentlyEditingLabel && layerStack().currentlyEditingLabel->labelTextView) {
        // Assigning the alignment again makes the label lay its text out anew.
        auto& text = *layerStack().currentlyEditingLabel->labelTextView;
        text.setTextAlignment(text.textAlignment());
    }
    paintTools().colorMenus().mainColorPickerView()->setDelegate(paintTools().shared_from_this());
    paintTools().colorMenus().mainColorPickerView()->setSelectionColor(gfx::Color::darkGray());
    paintTools().colorMenus().mainColorPickerView()->setSelectedBorderWidth(4);
    paintTools().colorMenus().mainColorPickerView()->setCellSpacing(0);
    auto layer = paintTools().colorMenus().mainColorPickerView()->layer();
    layer->setShadowOffset({ 0, -1 });
    layer->setShadowRadius(2);
    layer->setShadowOpacity(0.15);
    layer->setMasksToBounds(false);
    paintTools().colorMenus().mainColorPickerView()->selectSwatch(0);
}

void QVDrawingViewController::setUpLoadingHub()
{
    auto touch = touchView.lock();
    if (!touch)
        return;
    kit::StatusOverlay::shared().setOffsetFromCenter({ 0, touch->center().y / 3 });
}

namespace {

constexpr double kDefaultBrushSize = 300;

// The brush picker's active brush and, once the picker has been opened, its
// slider take the start-up size (an unopened picker's slider reads the
// brush's size when it is made); false when there is no picker yet.
bool setDefaultBrushSize(QVDrawingViewController& editor)
{
    auto const& picker = editor.paintTools().penPicker().penPickerController();
    if (!picker)
        return false;
    if (picker->brushSlider)
        picker->brushSlider->setValue(static_cast<float>(kDefaultBrushSize));
    picker->setBrushSize(kDefaultBrushSize);
    return true;
}

}

void QVDrawingViewController::applyDefaultBrushSize()
{
    if (setDefaultBrushSize(*this))
        return;
    // The picker may still be on its way: one more try, then the size stays.
    afterDelay(2.0, [](QVDrawingViewController& self) { (void)setDefaultBrushSize(self); });
}

void QVDrawingViewController::completeStartUp()
{
    textToolBar().roundModeButtons();
    // The home places are read after the layout still due has placed the controls.
    if (auto root = viewIfLoaded())
        root->layoutIfNeeded();
    textToolBar().recordTextToolHomePositions();
    // Ends only an edit that loading left behind, not one a person began.
    if (layerStack().currentlyEditingLabel && !layerChosenWhileOpening)
        layerStack().endLabelEditing();
    afterDelay(0.5, [](QVDrawingViewController& self) {
        self.layerStack().attachLayerTapRecognizers();
        self.isFinishedLoading = true;
        self.cardSide().recovery().tellWhatOpeningLeftOut();
    });
}

gfx::Image QVDrawingViewController::aspectFillImage(const gfx::Image& image, double width, double height)
{
    if (!image)
        return {};
    auto size = image.size();
    gfx::ImageContext context({ width, height }, false, ui::Screen::main().scale());
    if (size.width > 0 && size.height > 0) {
        double ratio = size.width / size.height;
        gfx::Size drawn = width / height < ratio ? gfx::Size { ratio * height, height } : gfx::Size { width, width / ratio };
        context.context().drawImage(image, { (width - drawn.width) / 2, (height - drawn.height) / 2, drawn.width, drawn.height });
    }
    return context.takeImage();
}

} // namespace ornivel
