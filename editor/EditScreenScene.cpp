// The card editor's "EditScreenVC" scene: its views and outlets, built in
// code, and the wiring of its controls. Start-up then sizes and places them
// for the device.
#include "editor/EditorDevice.h"
#include "editor/QVDrawingViewController.h"
#include "editor/layers/LayerFrame.h"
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
    return context.image();
}

std::shared_ptr<ui::Label> makeCaption(gfx::Rect frame, std::string text)
{
    auto label = ui::Label::create(frame);
    label->setText(std::move(text));
    label->setTextColor(gfx::Color::white());
    label->setTextAlignment(gfx::TextAlignment::Center);
    label->setFont(gfx::Font::systemFont(11));
    return label;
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
    base::DispatchQueue::main().asyncAfter(delay, [weak = weakEditor(), step = std::move(step)] {
        if (auto self = weak.lock())
            step(*self);
    });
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

    auto top = ui::ImageView::withImage(topStripImage());
    top->setFrame({ 0, 0, width, metrics.topStripHeight });
    // The chrome follows the window when it changes shape (the orientation
    // layout places the rest): bars keep to their edges, centred items stay centred.
    using Mask = ui::AutoresizingMask;
    top->setAutoresizingMask(Mask::FlexibleWidth);
    root->addSubview(top);
    topBGView = top;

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
    projectScrollView = scroll;

    auto checker = ui::ImageView::create();
    scroll->addSubview(checker);
    checkerBoardImageView = checker;

    auto card = ui::View::create({ 0, 0, 350, 200 });
    card->setBackgroundColor(gfx::Color::white());
    scroll->addSubview(card);
    layerContainerViewMain = card;
    auto container = ui::View::create(card->bounds());
    container->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    card->addSubview(container);
    layerContainerView = container;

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
    efxButton = effects;
    auto save = makeButton({ 0, 0, 90, 34 }, {}, "Save");
    save->setBackgroundColor(gfx::Color::white());
    save->layer()->setCornerRadius(17);
    save->setAutoresizingMask(Mask::FlexibleLeftMargin | Mask::FlexibleRightMargin);
    root->addSubview(save);
    saveTabButton = save;
    eraserButton = makeButton({ width - 50, 8, 40, 40 }, "eraser");
    eraserButton->setAutoresizingMask(Mask::FlexibleLeftMargin);
    root->addSubview(eraserButton);

    // The brush picker's host view, parked above the screen until it is shown.
    penPickerControllerIMV = ui::View::create({ 0, -180, width, 150 });
    penPickerControllerIMV->setHidden(true);
    root->addSubview(penPickerControllerIMV);

    // The text tool bar and its controls.
    double barHeight = editor::isPad() ? 140 : 110;
    textBlackOverview = ui::View::create({ 0, height - metrics.bottomMenuHeight - barHeight, width, barHeight });
    textBlackOverview->setBackgroundColor(gfx::Color::grey(0.08));
    textBlackOverview->setHidden(true);
    root->addSubview(textBlackOverview);
    textBlackOverviewBackground = ui::View::create(textBlackOverview->bounds());
    textBlackOverviewBackground->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    textBlackOverviewBackground->setBackgroundColor(gfx::Color::grey(0.12));
    textBlackOverview->addSubview(textBlackOverviewBackground);
    auto& panel = textBlackOverviewBackground;

    auto styleButton = [&](double x, const char* title) {
        auto button = makeButton({ x, 8, 28, 28 }, {}, std::string(title));
        button->setTitleColor(gfx::Color::white());
        button->layer()->setBorderWidth(1);
        button->layer()->setBorderColor(gfx::Color::grey(0.5));
        panel->addSubview(button);
        return button;
    };
    auto title = styleButton(38, "A");
    titleEditButton = title;
    auto shadow = styleButton(71, "S");
    shadowEditButton = shadow;
    auto stroke = styleButton(104, "O");
    strokeEditButton = stroke;
    auto addText = makeButton({ width - 46, 6, 40, 32 }, {}, "+T");
    addText->setTitleColor(gfx::Color::white());
    panel->addSubview(addText);
    textButtonAdd = addText;

    stepperLabel = makeCaption({ 0, 0, 80, 14 }, "Opacity");
    stepperLabel->setCenter({ width / 2, editor::isPad() ? 72.0 : 48.0 });
    panel->addSubview(stepperLabel);

    // Controls of the shadow and stroke modes wait hidden at their home
    // places; a mode's set-up slides its own in and shows them.
    double sizeRowY = editor::isPad() ? 82 : 64;
    double offsetRowY = barHeight - (editor::isPad() ? 22 : 18);
    double sliderWidth = std::min(200.0, width / 2);
    sizeSlider = kit::ValuePopUpSlider::create({ 0, 0, sliderWidth, 30 });
    sizeSlider->setMinimumValue(0);
    sizeSlider->setMaximumValue(10);
    sizeSlider->setCenter({ width / 2, sizeRowY });
    sizeSlider->setHidden(true);
    panel->addSubview(sizeSlider);
    sizeSliderLabel = makeCaption({ 0, 0, 100, 14 }, "Shadow Size");
    sizeSliderLabel->setCenter({ width / 2, sizeRowY - 25 });
    sizeSliderLabel->setHidden(true);
    panel->addSubview(sizeSliderLabel);
    offsetXSlider = kit::ValuePopUpSlider::create({ 0, 0, width / 3, 30 });
    // A shadow up to ten points either way suits every card size.
    offsetXSlider->setMinimumValue(-10);
    offsetXSlider->setMaximumValue(10);
    offsetXSlider->setCenter({ width / 2 - width / 6 - 10, offsetRowY });
    offsetXSlider->setHidden(true);
    panel->addSubview(offsetXSlider);
    offsetXSliderLabel = makeCaption({ 0, 0, 100, 14 }, "Offset X");
    offsetXSliderLabel->setCenter({ offsetXSlider->center().x, offsetRowY - 18 });
    offsetXSliderLabel->setHidden(true);
    panel->addSubview(offsetXSliderLabel);
    offsetYSlider = kit::ValuePopUpSlider::create({ 0, 0, width / 3, 30 });
    offsetYSlider->setMinimumValue(-10);
    offsetYSlider->setMaximumValue(10);
    offsetYSlider->setCenter({ width / 2 + width / 6 + 10, offsetRowY });
    offsetYSlider->setHidden(true);
    panel->addSubview(offsetYSlider);
    offsetYSliderLabel = makeCaption({ 0, 0, 100, 14 }, "Offset Y");
    offsetYSliderLabel->setCenter({ offsetYSlider->center().x, offsetRowY - 18 });
    offsetYSliderLabel->setHidden(true);
    panel->addSubview(offsetYSliderLabel);
    auto underline = [&](const char* image) {
        double side = editor::isPad() ? 30 : 26;
        auto button = makeButton({ 0, 0, side, side }, image);
        button->setCenter({ width / 2, sizeRowY });
        button->setHidden(true);
        panel->addSubview(button);
        return button;
    };
    underlineNone = underline("text_underline_none");
    underlineSingle = underline("text_underline_single");
    underlineDouble = underline("text_underline_double");
    activeFontIndicator = ui::ImageView::create({ 0, 0, 6, 6 });
    activeFontIndicator->setBackgroundColor(gfx::Color::white());
    activeFontIndicator->layer()->setCornerRadius(3);
    panel->addSubview(activeFontIndicator);

    // The bottom menu with its six tabs and the active-tab mark.
    bottomMenuView = ui::View::create({ 0, height - metrics.bottomMenuHeight, width, metrics.bottomMenuHeight });
    bottomMenuView->setBackgroundColor(gfx::Color::white());
    bottomMenuView->setAutoresizingMask(Mask::FlexibleWidth | Mask::FlexibleTopMargin);
    root->addSubview(bottomMenuView);
    double tab = metrics.tabButtonSize;
    auto addTab = [&](std::string_view image) {
        auto button = makeButton({ 0, 0, tab, tab }, image);
        button->setAutoresizingMask(Mask::FlexibleLeftMargin | Mask::FlexibleRightMargin);
        bottomMenuView->addSubview(button);
        return button;
    };
    auto background = addTab("color-settings");
    backgroundTabButton = background;
    auto vector = addTab("brush-modern");
    vectorTabButton = vector;
    textToolButton = addTab({});
    textToolButton->setTitle("Aa");
    textToolButton->setTitleColor(gfx::Color::darkGray());
    toggleLayersButton = addTab("duplicate-modern");
    transformLayerButton = addTab("refresh");
    auto import = addTab("square.and.arrow.down");
    importTabButton = import;
    auto indicator = ui::ImageView::create({ 0, 0, 22, 4 });
    indicator->setBackgroundColor(colorFromHex(globalHEXColorSecondary, 1));
    indicator->layer()->setCornerRadius(2);
    indicator->setHidden(true);
    bottomMenuView->addSubview(indicator);
    activeTabIndicator = indicator;

    // The row above the bottom menu.
    double row = metrics.rowButtonSize;
    auto undo = makeRowButton(row, "undo");
    undo->setEnabled(false);
    undo->setAutoresizingMask(Mask::FlexibleTopMargin | Mask::FlexibleLeftMargin | Mask::FlexibleRightMargin);
    root->addSubview(undo);
    undoButton = undo;
    auto redo = makeRowButton(row, "redo");
    redo->setEnabled(false);
    redo->setAutoresizingMask(Mask::FlexibleTopMargin | Mask::FlexibleLeftMargin | Mask::FlexibleRightMargin);
    root->addSubview(redo);
    redoButton = redo;
    auto zoomOut = makeRowButton(row, "bar_minus");
    zoomOut->setAutoresizingMask(Mask::FlexibleTopMargin | Mask::FlexibleLeftMargin | Mask::FlexibleRightMargin);
    root->addSubview(zoomOut);
    zoomMinusButton = zoomOut;
    auto zoomIn = makeRowButton(row, "bar_plus");
    zoomIn->setAutoresizingMask(Mask::FlexibleTopMargin | Mask::FlexibleLeftMargin | Mask::FlexibleRightMargin);
    root->addSubview(zoomIn);
    zoomPlusButton = zoomIn;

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
    wire(undo, ui::ControlEvent::TouchUpInside, &QVDrawingViewController::undoNew);
    wire(redo, ui::ControlEvent::TouchUpInside, &QVDrawingViewController::redoNew);
    wire(save, ui::ControlEvent::TouchUpInside, &QVDrawingViewController::saveMenuActionSave);
    wire(import, ui::ControlEvent::TouchUpInside, &QVDrawingViewController::importAction);
    wire(vector, ui::ControlEvent::TouchUpInside, &QVDrawingViewController::showVectorDesigns);
    wire(effects, ui::ControlEvent::TouchUpInside, &QVDrawingViewController::showEfxMenu);
    // The text, eraser, layer-list and colour tabs are wired with the painting tools.
    wire(transformLayerButton, ui::ControlEvent::TouchUpInside, &QVDrawingViewController::quickTransformActionCall);

    // A running transform: OK and cancel below the card, delete and close at the frame.
    wire(ok, ui::ControlEvent::TouchUpInside, [](QVDrawingViewController& e) { e.layerFrame().resizeOKButtonPressed(); });
    wire(cancel, ui::ControlEvent::TouchUpInside, [](QVDrawingViewController& e) { e.layerFrame().resizeDeleteButtonPressed(); });
    wire(closeLayer, ui::ControlEvent::TouchUpInside, [](QVDrawingViewController& e) { e.layerFrame().closeLayerButtonPressed(); });
    wire(deleteLayer, ui::ControlEvent::TouchUpInside, [](QVDrawingViewController& e) { e.layerFrame().deleteLayerButtonPressed(); });

    // The text tool bar: add, the three styling modes, underline and the sliders.
    wire(addText, ui::ControlEvent::TouchUpInside, &QVDrawingViewController::textButtonAddAction);
    wire(title, ui::ControlEvent::TouchUpInside, &QVDrawingViewController::seUpforTitleEditing);
    wire(shadow, ui::ControlEvent::TouchUpInside, &QVDrawingViewController::seUpForShadowEditing);
    wire(stroke, ui::ControlEvent::TouchUpInside, &QVDrawingViewController::seUpforStrokeEditing);
    wire(underlineNone, ui::ControlEvent::TouchUpInside, &QVDrawingViewController::setUnderlineStyleNone);
    wire(underlineSingle, ui::ControlEvent::TouchUpInside, &QVDrawingViewController::setUnderlineStyleSingle);
    wire(underlineDouble, ui::ControlEvent::TouchUpInside, &QVDrawingViewController::setUnderlineStyleDouble);
    auto sliderAction = [this](const std::shared_ptr<kit::ValuePopUpSlider>& slider, void (QVDrawingViewController::*action)(double)) {
        slider->addTarget(sharedEditor(), ui::ControlEvent::ValueChanged, [weak = weakEditor(), action](ui::Control& sender) {
            if (auto self = weak.lock())
                ((*self).*action)(static_cast<ui::Slider&>(sender).value());
        });
        slider->addTarget(sharedEditor(), ui::ControlEvent::TouchDown, [weak = weakEditor()](ui::Control&) {
            if (auto self = weak.lock()) {
                self->registerLabelStyleUndo();
                self->m_sliderDragRegistered = true;
            }
        });
        slider->addTarget(sharedEditor(), ui::ControlEvent::TouchUpInside | ui::ControlEvent::TouchUpOutside | ui::ControlEvent::TouchCancel,
            [weak = weakEditor()](ui::Control&) {
                if (auto self = weak.lock())
                    self->m_sliderDragRegistered = false;
            });
    };
    sliderAction(sizeSlider, &QVDrawingViewController::sizeSliderChanged);
    sliderAction(offsetXSlider, &QVDrawingViewController::offsetWidthSliderChanged);
    sliderAction(offsetYSlider, &QVDrawingViewController::offsetHeightSliderChanged);

    auto swipe = ui::SwipeGestureRecognizer::create();
    swipe->setDirection(ui::SwipeDirection::Down);
    swipe->setCancelsTouchesInView(false);
    swipe->addTarget(sharedEditor(), [weak = weakEditor()](ui::GestureRecognizer& recognizer) {
        if (auto self = weak.lock())
            self->menuDownSwipe(recognizer);
    });
    root->addGestureRecognizer(swipe);
}
