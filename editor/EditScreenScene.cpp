// The card editor's "EditScreenVC" scene: its views and outlets, built in
// code, and the wiring of its controls. Start-up then sizes and places them
// for the device.
#include "editor/shared/EditorDevice.h"
#include "editor/QVDrawingViewController.h"
#include "editor/EditorButtonRow.h"
#include "editor/EditorChrome.h"
#include "editor/EditorUndoRedo.h"
#include "editor/EditorEffects.h"
#include "editor/EditorPaintTools.h"
#include "editor/EditorTextToolBar.h"
#include "editor/TextLabels.h"
#include "editor/LayerFrame.h"
#include "editor/EditorPanels.h"
#include "editor/EditorZoom.h"

#include "platform/base/DispatchQueue.h"
#include "platform/base/RunLoop.h"
#include "platform/gfx/ImageContext.h"
#include "platform/kit/ValuePopUpSlider.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SwipeGestureRecognizer.h"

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

} // namespace ornivel
