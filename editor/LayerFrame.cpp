// The resize frame's views: its corner handles, showing it around the active
// layer, following the layer, closing it, and where OK and cancel stand; and
// the active layer's move, pinch and rotate gestures while the frame is up.
#include "editor/LayerFrame.h"
#include "platform/ui/ViewController.h"

#include "components/DeviceClass.h"
#include "editor/shared/EditorDevice.h"
#include "editor/EditorPanels.h"
#include "editor/EditorTextToolBar.h"
#include "editor/EditorZoom.h"
#include "editor/ScreenSurroundings.h"
#include "editor/CardLayerStack.h"
#include "editor/LayerListPanel.h"
#include "editor/EditorPaintTools.h"
#include "editor/paint/WhiteTemplate.h"
#include "editor/text/QVStickerLabelView.h"
#include "templates/HexColor.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/RotationGestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "editor/CardSideState.h"
#include "editor/EditorUndoRedo.h"
#include "editor/UndoableSetters.h"
#include "editor/text/QVAttributedTextView.h"

#include <algorithm>

namespace ornivel {

// Puts a resize frame around the active layer and lets the user move, pinch and turn that layer.
// The views are handed in first, then createResizeHandles builds the corner circles and their
// touch targets, and a show method opens the frame through openFrame. Each gesture handler asks
// gestureTarget for the label or image view to change, changes it, and ends in
// updateResizeBorderFrame, so border, handles and corner buttons follow the layer. The handlers
// share m_disableResizeGestures: hideBorder sets it, and while it is set they do nothing.
LayerFrame::LayerFrame(const ScreenSurroundings& screen, CardSideState& side, Parts parts)
    : m_screen(screen)
    , m_side(side)
    , m_parts(parts)
{
}

LayerFrame::~LayerFrame() = default;

// Hands over a weak reference, so a waiting step does not keep the frame alive. weak_from_this()
// is empty until a shared_ptr owns the frame, so this is no use from the constructor.
void LayerFrame::afterDelay(double delay, std::function<void(LayerFrame&)> step)
{
    base::afterDelayWhileAlive(weak_from_this(), delay, std::move(step));
}

// Call this before createResizeHandles, which reads the border for its line width and sizes the
// two corner buttons.
void LayerFrame::setFrameViews(const std::shared_ptr<ui::ImageView>& border, const std::shared_ptr<ui::Button>& deleteLayer,
    const std::shared_ptr<ui::Button>& closeLayer)
{
    m_resizingBorderView = border;
    m_deleteLayerButton = deleteLayer;
    m_closeLayerButton = closeLayer;
}

void LayerFrame::setResizeButtons(const std::shared_ptr<ui::Button>& ok, const std::shared_ptr<ui::Button>& cancel)
{
    m_resizeOkButton = ok;
    // The cancel button is the one kept as the resize "delete" button; the button that stands at
    // the frame's corner with the trash icon is m_deleteLayerButton.
    m_resizeDeleteButton = cancel;
}

bool LayerFrame::isShowing() const
{
    auto border = resizingBorderView();
    return border && !border->isHidden();
}

// Call this once the screen's view has its size, since the view's width or height is a divisor
// below. Each call adds a new set of circles and touch targets and removes none. Without border,
// card or scroll view no handles are made, and the later layout skips the missing ones.
void LayerFrame::createResizeHandles()
{
    auto border = resizingBorderView();
    auto card = m_parts.panels->layerContainerViewMain();
    auto scroll = m_parts.zoom->projectScrollView();
    if (!border || !card || !scroll)
        return;
    // Half the line's width is the middle of the border's line, where the circles are centred.
    double half = border->layer()->borderWidth() / 2;
    double base = editor::isPad() ? 20 : 9;
    auto project = m_screen.cardPixelSize();
    double viewWidth = m_screen.controller.view()->frame().width();
    double viewHeight = m_screen.controller.view()->frame().height();
    // The ratio is taken along the card's longer side, and a square card uses the width. With a
    // content height of 1600 in a view 800 high, at zoom 2 and base 9, the diameter is 9 * 2 / 2 =
    // 9.
    double ratio = project.width < project.height ? scroll->contentSize().height / viewHeight
                                                  : scroll->contentSize().width / viewWidth;
    // A zoom scale of zero counts as 1, so the diameter is never divided by zero.
    double zoom = scroll->zoomScale() > 0 ? scroll->zoomScale() : 1;
    double diameter = base * ratio / zoom;
    auto dark = templates::colorFromHex("#2F2E2C", 1);

    // The circles are subviews of the border, so their centres are in the border's own
    // coordinates. The lower two stay clear because layoutResizeHandles centres the close and
    // delete buttons over them.
    auto circle = [&](bool filled) {
        auto view = ui::ImageView::create({ 0, 0, diameter, diameter });
        view->setBackgroundColor(filled ? dark : gfx::Color::clear());
        view->layer()->setCornerRadius(diameter / 2);
        border->addSubview(view);
        return view;
    };
    m_resizingCircleLeftUp = circle(true);
    // This centre does not depend on the frame's size, so it is set here once; layoutResizeHandles
    // moves only the other three circles.
    m_resizingCircleLeftUp->setCenter({ half, half });
    m_resizingCircleRightUp = circle(true);
    m_resizingCircleLeftDown = circle(false);
    m_resizingCircleRightDown = circle(false);
    // The frame's two buttons live on the zoomed card too: sized like the
    // handles, they keep about their scene size on screen.
    double buttonSide = 2.6 * diameter;
    for (auto const& [button, icon] : { std::pair { closeLayerButton(), "dismiss" }, std::pair { deleteLayerButton(), "trash" } }) {
        if (!button)
            continue;
        // Setting the frame at the origin moves the button, so its centre is kept and put back
        // after the resize.
        auto center = button->center();
        button->setFrame({ 0, 0, buttonSide, buttonSide });
        button->setCenter(center);
        // White sign, white ring and a soft dark edge around the frame's
        // colour: the circle reads on light and dark cards alike.
        button->setImage(whiteTemplate(editor::iconFitting(editor::bundleImage(icon), { buttonSide, buttonSide }, 0.6)));
        button->setBackgroundColor(templates::colorFromHex("#2F2E2C", 0.4));
        button->layer()->setCornerRadius(button->frame().height() / 2);
        // The ring never gets thinner than 1: a side of 23.4 gives 0.975, which is raised to 1.
        button->layer()->setBorderWidth(std::max(1.0, buttonSide / 24));
        button->layer()->setBorderColor(gfx::Color::white().withAlpha(0.9));
        button->layer()->setShadowColor(gfx::Color::black());
        button->layer()->setShadowOpacity(0.5);
        button->layer()->setShadowOffset({ 0, 0 });
        button->layer()->setShadowRadius(std::max(1.0, buttonSide / 16));
    }
    // Each corner's touch target drags its corner, and takes the layer's own
    // move and two-finger gestures off while it is touched.
    using CornerAction = void (LayerFrame::*)(ui::PanGestureRecognizer&);
    // The touch target is twice as wide as its circle, which makes the corner easier to catch. It
    // is added to the card and not to the border, so its centre has to be worked out in other
    // coordinates than the circle's.
    auto target = [&](CornerAction action) {
        auto button = ui::Button::create(ui::ButtonType::Custom, { 0, 0, 2 * diameter, 2 * diameter });
        button->setBackgroundColor(gfx::Color::clear());
        auto drag = ui::PanGestureRecognizer::create();
        drag->addTarget(this, [weak = weak_from_this(), action](ui::GestureRecognizer& recognizer) {
            // The recognizer holds the frame weakly and a drag that comes after the frame is gone
            // does nothing.
            if (auto self = weak.lock())
                (self.get()->*action)(static_cast<ui::PanGestureRecognizer&>(recognizer));
        });
        button->addGestureRecognizer(drag);
        button->addTarget(this, ui::ControlEvent::TouchDown, [weak = weak_from_this()](auto&) {
            if (auto self = weak.lock())
                self->removeTwoFingerGestures();
        });
        card->addSubview(button);
        return button;
    };
    m_resizingCircleLeftUpButton = target(&LayerFrame::circleViewDidPanLeftUp);
    m_resizingCircleRightUpButton = target(&LayerFrame::circleViewDidPanRightUp);
    m_resizingCircleLeftDownButton = target(&LayerFrame::circleViewDidPanLeftDown);
    m_resizingCircleRightDownButton = target(&LayerFrame::circleViewDidPanRightDown);
}

// Draws the frame's line around the layer instead of over its edge, with a child view made on the
// first call and kept. Being inserted at index 0 it lies under the circles, and it takes no
// touches, so it cannot block them.
void LayerFrame::drawLineOutsideLayer(ui::ImageView& border)
{
    auto& own = *border.layer();
    if (!m_outsideLine) {
        m_outsideLine = ui::View::create(border.bounds());
        m_outsideLine->setBackgroundColor(gfx::Color::clear());
        m_outsideLine->setUserInteractionEnabled(false);
        m_outsideLine->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
        border.insertSubview(m_outsideLine, 0);
    }
    // The border view keeps its border width (the handles are placed by
    // it); its own line is taken over by the one outside.
    if (!(own.borderColor() == gfx::Color::clear())) {
        // The colour is taken over whenever the border has one, so a colour given to the border
        // later is picked up at the next layout. Once the border's own is clear, the remembered
        // colour stays in use.
        m_lineColor = own.borderColor();
        own.setBorderColor(gfx::Color::clear());
    }
    double width = own.borderWidth();
    // A negative inset grows the rectangle: bounds of 100 by 50 with a line of 2 give 104 by 54,
    // starting at (-2, -2).
    m_outsideLine->setFrame(border.bounds().insetBy(-width, -width));
    m_outsideLine->layer()->setBorderWidth(width);
    m_outsideLine->layer()->setBorderColor(m_lineColor.value_or(gfx::Color::clear()));
}

// Places everything from the border's present frame, so that frame must be set before the call.
// The order counts: circles first, then the touch targets that read the circles' centres, then the
// delete and close buttons that read the targets' centres.
void LayerFrame::layoutResizeHandles()
{
    auto border = resizingBorderView();
    if (!border)
        return;
    drawLineOutsideLayer(*border);
    double a = border->layer()->borderWidth() / 2;
    auto frame = border->frame();
    double w = frame.width();
    double h = frame.height();
    if (m_resizingCircleRightUp)
        m_resizingCircleRightUp->setCenter({ w - a, a });
    if (m_resizingCircleLeftDown)
        m_resizingCircleLeftDown->setCenter({ a, h - a });
    if (m_resizingCircleRightDown)
        m_resizingCircleRightDown->setCenter({ w - a, h - a });
    // Adding the frame's origin turns a centre in the border into one on the card. With a frame at
    // (40, 30), 200 wide, and a line of 4, the upper right circle is at (198, 2) and its target at
    // (238, 32).
    auto place = [&](const std::shared_ptr<ui::Button>& button, const std::shared_ptr<ui::ImageView>& circle) {
        if (button && circle)
            button->setCenter({ frame.origin.x + circle->center().x, frame.origin.y + circle->center().y });
    };
    place(m_resizingCircleRightUpButton, m_resizingCircleRightUp);
    place(m_resizingCircleLeftDownButton, m_resizingCircleLeftDown);
    place(m_resizingCircleRightDownButton, m_resizingCircleRightDown);
    place(m_resizingCircleLeftUpButton, m_resizingCircleLeftUp);
    if (auto remove = deleteLayerButton(); remove && m_resizingCircleRightDownButton)
        remove->setCenter(m_resizingCircleRightDownButton->center());
    if (auto close = closeLayerButton(); close && m_resizingCircleLeftDownButton)
        close->setCenter(m_resizingCircleLeftDownButton->center());
}

// With no active layer view the border keeps its old frame, but the handles are still laid out
// around it.
void LayerFrame::updateResizeBorderFrame()
{
    auto border = resizingBorderView();
    if (!border)
        return;
    if (auto active = m_parts.stack->activeLayerImageView())
        border->setFrame(active->frame());
    layoutResizeHandles();
}

namespace {

// The frame around the active layer, taking touches; the card's checker
// board comes up under it.
void openFrame(const LayerFrame::Parts& parts, LayerFrame& frame, ui::ImageView& border)
{
    if (auto active = parts.stack->activeLayerImageView())
        border.setFrame(active->frame());
    // The handles are laid out after the border takes the layer's frame and before it is shown, so
    // they do not appear at the last layer's corners.
    frame.layoutResizeHandles();
    border.setHidden(false);
    border.setUserInteractionEnabled(true);
    frame.setDisableResizeGestures(false);
    if (auto checker = parts.zoom->checkerBoardImageView())
        ui::View::animate(0.2, [checker] { checker->setAlpha(1); });
}

}

// Opens the frame without the OK and cancel buttons. It does nothing when the border is already
// up, so following a layer then is left to updateResizeBorderFrame.
void LayerFrame::showResizeBorder()
{
    auto border = resizingBorderView();
    if (!border || !border->isHidden())
        return;
    openFrame(m_parts, *this, *border);
    if (auto container = m_parts.panels->layerContainerView())
        container->bringSubviewToFront(border);
    // The corner buttons are raised after the border, so that they are not left beneath it.
    showCornerButtons();
}

void LayerFrame::showResizeBorderWithButtons()
{
    auto border = resizingBorderView();
    if (!border || !border->isHidden())
        return;
    openFrame(m_parts, *this, *border);
    auto okButton = resizeOkButton();
    auto deleteButton = resizeDeleteButton();
    for (auto& button : { okButton, deleteButton }) {
        if (!button)
            continue;
        button->setUserInteractionEnabled(true);
        button->setHidden(false);
    }
    showCornerButtons();
    if (auto container = m_parts.panels->layerContainerView()) {
        // Only direct subviews of the container are raised. The list's order puts OK and cancel
        // above the border.
        for (auto front : std::initializer_list<std::shared_ptr<ui::View>> { border, okButton, deleteButton })
            if (front && front->superview() == container)
                container->bringSubviewToFront(front);
    }
}

void LayerFrame::showCornerButtons()
{
    auto main = m_parts.panels->layerContainerViewMain();
    for (auto& button : { deleteLayerButton(), closeLayerButton() }) {
        if (!button)
            continue;
        button->setHidden(false);
        if (main)
            main->bringSubviewToFront(button);
    }
}

// Opens the frame for a text layer. Unlike the two show methods it does not stop when the border
// is already visible, so the frame is fitted again to the active layer. The label gives up its own
// touches first, even when no frame can be opened.
void LayerFrame::setUpResizeButtonsAndView(QVStickerLabelView& label)
{
    label.setUserInteractionEnabled(false);
    base::log("Set Up Resize Buttons ");
    auto border = resizingBorderView();
    if (!border || !m_parts.stack->activeLayerImageView())
        return;
    openFrame(m_parts, *this, *border);
    m_parts.textBar->updateTextToolControls(true);
    m_parts.list->reloadLayerPreviews();
}

// Ends label editing in every case, then closes the frame if it was open. The border goes at once,
// while OK and cancel slide out below the screen and are hidden with the corner buttons at the
// end.
void LayerFrame::dismissResizeBorder()
{
    m_parts.stack->endLabelEditing();
    if (!hideBorder())
        return;
    auto touch = m_screen.workArea();
    auto okButton = resizeOkButton();
    auto deleteButton = resizeDeleteButton();
    auto deleteLayer = deleteLayerButton();
    auto closeLayer = closeLayerButton();
    double height = m_screen.controller.view()->bounds().size.height;
    // The closures copy the view pointers and the height but not the frame itself, so the
    // animation can finish after the frame is gone.
    ui::View::animate(0.2, [=] {
        if (!touch)
            return;
        // The centre lies a whole button height below the screen: with a height of 800 and a
        // button of 40 it is at 840, so the button's top edge at 820 is out of sight.
        if (deleteButton)
            deleteButton->setCenter({ touch->center().x + deleteButton->bounds().size.width, height + deleteButton->bounds().size.height });
        if (okButton)
            okButton->setCenter({ touch->center().x - okButton->bounds().size.width, height + okButton->bounds().size.height });
    }, [=](bool) {
        for (auto& button : { deleteButton, okButton, deleteLayer, closeLayer })
            if (button)
                button->setHidden(true);
    });
}

// Returns true only when this call hid the border, which lets dismissResizeBorder skip its
// animation on a repeated call. The buttons are left as they are.
bool LayerFrame::hideBorder()
{
    auto border = resizingBorderView();
    if (!border || border->isHidden())
        return false;
    border->setHidden(true);
    m_disableResizeGestures = true;
    return true;
}

// Changes only the alpha. Whether the buttons are hidden is a separate state, kept by the show,
// dismiss and park methods.
void LayerFrame::showResizeButtons(bool visible)
{
    if (auto ok = resizeOkButton())
        ok->setAlpha(visible ? 1 : 0);
    if (auto cancel = resizeDeleteButton())
        cancel->setAlpha(visible ? 1 : 0);
}

// Stacks the buttons above whatever covers the bottom of the work area. With an area 600 high, a
// panel of 150, a button of 40 and visible swatches of 50, the centre is at 600 - 150 - 40 - 50 =
// 360, which leaves half a button's height free below.
void LayerFrame::placeResizeButtonsAtBottom()
{
    auto touch = m_screen.workArea();
    auto okButton = resizeOkButton();
    auto deleteButton = resizeDeleteButton();
    if (!touch || !okButton || !deleteButton)
        return;
    double y = touch->bounds().size.height;
    if (auto panel = m_parts.panels->designPatterns().shownDesignPanelView())
        y -= panel->frame().size.height;
    y -= deleteButton->bounds().size.height;
    auto swatches = std::shared_ptr<ui::View>(m_parts.tools->colorMenus().mainColorPickerView());
    if (swatches && !swatches->isHidden())
        y -= swatches->frame().size.height;
    double h = deleteButton->bounds().size.height;
    double x = touch->center().x;
    // The button's height stands in for its width here, so for round or square buttons the gap
    // between the two is 10.
    deleteButton->setCenter({ x + h / 2 + 5, y });
    okButton->setCenter({ x - h / 2 - 5, y });
}

// Moves the buttons and the colour swatches to fit the design panel that is open; with no panel,
// everything stays where it is.
void LayerFrame::updateResizeButtonsPosition()
{
    auto device = CurrentDeviceCheck::getDeviceName();
    double n = device == DeviceType::iPhoneX || device == DeviceType::iPhoneXMax ? 30 : 0;
    auto panel = m_parts.panels->designPatterns().shownDesignPanelView();
    if (!panel)
        return;
    auto touch = m_screen.workArea();
    auto okButton = resizeOkButton();
    auto deleteButton = resizeDeleteButton();
    if (!touch || !okButton || !deleteButton)
        return;
    if (ui::Device::current().userInterfaceIdiom() == ui::UserInterfaceIdiom::Pad) {
        double half = deleteButton->bounds().size.height / 2;
        // With an area 1000 high, a panel of 300, a button of 40 and n at 0, the centre is at 1000
        // - 300 - 20 - 10 = 670, so the button ends 10 above the panel.
        double y = touch->bounds().size.height - panel->frame().size.height - half + n - 10;
        deleteButton->setCenter({ touch->center().x + half + 5, y });
        okButton->setCenter({ touch->center().x - half - 10, y });
    } else if (!deleteButton->isHidden()) {
        placeResizeButtonsAtBottom();
    }
    auto swatches = std::shared_ptr<ui::View>(m_parts.tools->colorMenus().mainColorPickerView());
    if (swatches && !swatches->isHidden()) {
        auto center = swatches->center();
        // The centre is half the swatches' height above the panel's top, so their lower edge rests
        // on the panel.
        swatches->setCenter({ center.x, panel->frame().origin.y - swatches->bounds().size.height / 2 });
    }
}

void LayerFrame::parkResizeButtonsForLabel()
{
    auto okButton = resizeOkButton();
    auto deleteButton = resizeDeleteButton();
    if (okButton)
        okButton->setHidden(true);
    if (deleteButton)
        deleteButton->setHidden(true);
    // Outside the Pad the hidden buttons are already put in their usual place, ready to be shown
    // there.
    if (ui::Device::current().userInterfaceIdiom() != ui::UserInterfaceIdiom::Pad) {
        placeResizeButtonsAtBottom();
        return;
    }
    auto touch = m_screen.workArea();
    double height = m_screen.controller.view()->bounds().size.height;
    if (touch && deleteButton)
        deleteButton->setCenter({ touch->center().x + deleteButton->bounds().size.width, height + deleteButton->bounds().size.height });
    if (touch && okButton)
        okButton->setCenter({ touch->center().x - okButton->bounds().size.width, okButton->bounds().size.height - height });
}

// ----
// The active layer's move, pinch and rotate gestures while the resize frame
// is up; on a text layer they act on its label and the layer's view follows.

void LayerFrame::makeGestures(std::weak_ptr<ui::GestureRecognizerDelegate> rotateDelegate)
{
    // The frame owns the recognizers, so a strong reference in their targets would keep the frame
    // alive for good. They are only made here and not yet put on a view.
    auto weak = weak_from_this();
    m_pan = ui::PanGestureRecognizer::create();
    m_pan->addTarget(this, [weak](ui::GestureRecognizer& recognizer) {
        if (auto self = weak.lock())
            self->handlePan(static_cast<ui::PanGestureRecognizer&>(recognizer));
    });
    m_pinch = ui::PinchGestureRecognizer::create();
    m_pinch->addTarget(this, [weak](ui::GestureRecognizer& recognizer) {
        if (auto self = weak.lock())
            self->handlePinch(static_cast<ui::PinchGestureRecognizer&>(recognizer));
    });
    m_rotate = ui::RotationGestureRecognizer::create();
    m_rotate->addTarget(this, [weak](ui::GestureRecognizer& recognizer) {
        if (auto self = weak.lock())
            self->handleRotate(static_cast<ui::RotationGestureRecognizer&>(recognizer));
    });
    m_rotate->setDelegate(std::move(rotateDelegate));
}

// Tells whether a pinch would go to the layer: the recognizer is on a view and the frame accepts
// gestures. It does not mean that fingers are down.
bool LayerFrame::isPinchingLayer() const
{
    return m_pinch && m_pinch->view() && !m_disableResizeGestures;
}

void LayerFrame::noteOnlyTap()
{
    m_isOnlyTap = true;
    afterDelay(0.1, [](LayerFrame& frame) { frame.m_isOnlyTap = false; });
}

// The layer's gestures sit on the scroll view, not on the layer, so this is where they are taken
// off. They stay off until something adds them again.
void LayerFrame::detachLayerGestures()
{
    auto scroll = m_parts.zoom->projectScrollView();
    if (!scroll)
        return;
    for (auto const& recognizer : std::initializer_list<std::shared_ptr<ui::GestureRecognizer>> { m_pan, m_pinch, m_rotate }) {
        if (recognizer)
            scroll->removeGestureRecognizer(recognizer);
    }
}

// Takes the layer's pan, pinch and rotation off as a corner is touched, so that they do not
// compete with the corner's drag, and puts them back after 0.05 s. The scroll view is looked up
// anew then, since it may have gone in between.
void LayerFrame::removeTwoFingerGestures()
{
    if (!m_parts.zoom->projectScrollView())
        return;
    detachLayerGestures();
    afterDelay(0.05, [](LayerFrame& frame) {
        auto view = frame.m_parts.zoom->projectScrollView();
        if (!view)
            return;
        for (auto const& recognizer : std::initializer_list<std::shared_ptr<ui::GestureRecognizer>> { frame.m_pan, frame.m_pinch, frame.m_rotate }) {
            if (recognizer)
                view->addGestureRecognizer(recognizer);
        }
    });
}

// Picks the view a gesture changes and tells the caller through textMode whether it is a label.
// Null means there is nothing to change, as with an image layer that has no picture, and the
// handlers then stop.
std::shared_ptr<ui::View> LayerFrame::gestureTarget(ui::GestureRecognizer& recognizer, bool& textMode)
{
    textMode = activeLayerIsText();
    std::shared_ptr<ui::View> target;
    if (textMode) {
        target = labelMovedByGestures();
    } else {
        auto imageView = m_parts.stack->activeLayerImageView();
        if (imageView && imageView->image().isNull()) {
            base::log("CLEAR VIEW");
            return nullptr;
        }
        target = imageView;
    }
    if (!target)
        return nullptr;
    // This runs once per gesture, before the handler touches the view, so the start that is taken
    // shows the layer as it stood before the change.
    if (recognizer.state() == ui::GestureRecognizerState::Began) {
        // A layer made active without a transform of its own (a picture just
        // added, a label chosen in the list) starts one where it stands now,
        // and a label moved before its start was taken likewise.
        if (!transformStartedOnActiveLayer())
            startTransformHere(textMode);
        else if (textMode && m_labelSnapshotPending)
            takeLabelSnapshot();
        // The side counts as changed from the gesture's beginning, even if the fingers then hardly
        // move.
        m_side.didUserMakeChanges = true;
        sideChangeBegins();
        m_parts.setters->offerUndoOfPendingTransform();
    }
    return target;
}

// Copies the label's geometry to the layer's image view after a pinch or turn. The label is
// refitted first, because its text view's frame is read afterwards.
void LayerFrame::followLabel()
{
    auto label = m_parts.stack->currentlyEditingLabel;
    if (!label)
        return;
    label->refitToText();
    if (auto imageView = m_parts.stack->activeLayerImageView()) {
        // The record's view takes the geometry of the label's text.
        imageView->setTransform(gfx::AffineTransform::identity());
        // The frame is set while the transform is identity, as a frame does not describe a
        // transformed view properly. It is in the label's coordinates and so gives the right size
        // but not the place, which is why the centre is set last.
        imageView->setFrame(label->labelTextView->frame());
        imageView->setTransform(label->transform());
        imageView->setCenter(label->center());
    }
}

void LayerFrame::handlePan(ui::PanGestureRecognizer& recognizer)
{
    auto touch = m_screen.workArea();
    if (!touch)
        return;
    // Touches outside the work area do not move the layer.
    auto location = recognizer.location(touch.get());
    if (!touch->bounds().contains(location))
        return;
    if (m_disableResizeGestures) {
        base::log("Touch disabled");
        return;
    }
    auto tab = m_screen.openTabName();
    if (tab != "" && tab != "Text") {
        if (auto panel = m_parts.panels->designPatterns().shownDesignPanelView()) {
            auto area = touch->bounds();
            // The open panel's height is cut from the bottom: an area 600 high with a panel of 150
            // lets the layer be dragged only by touches in the upper 450.
            gfx::Rect allowed { 0, area.origin.y, area.size.width, area.size.height - panel->frame().size.height };
            if (!allowed.contains(location))
                return;
        }
    }
    bool textMode = false;
    auto target = gestureTarget(recognizer, textMode);
    if (!target)
        return;
    if (recognizer.state() == ui::GestureRecognizerState::Began)
        m_originalImageViewCenter = target->center();
    if (recognizer.state() == ui::GestureRecognizerState::Ended)
        return;
    // The translation is read and reset in the same container, so both use the same units at any
    // zoom of the card.
    auto measuredIn = textMode ? m_parts.panels->layerContainerView() : m_parts.panels->layerContainerViewMain();
    auto t = recognizer.translation(measuredIn.get());
    auto center = target->center();
    target->setCenter({ center.x + t.x, center.y + t.y });
    // The translation adds up from its last reset. Without this, a move of 5 would be added again
    // at the next call.
    recognizer.setTranslation({ 0, 0 }, measuredIn.get());
    if (textMode)
        if (auto imageView = m_parts.stack->activeLayerImageView())
            imageView->setCenter(target->center());
    updateResizeBorderFrame();
}

void LayerFrame::handlePinch(ui::PinchGestureRecognizer& recognizer)
{
    if (m_disableResizeGestures) {
        base::log("Touch disabled");
        return;
    }
    bool textMode = false;
    auto target = gestureTarget(recognizer, textMode);
    if (!target || recognizer.state() == ui::GestureRecognizerState::Ended)
        return;
    double scale = recognizer.scale();
    target->setTransform(target->transform().scaled(scale, scale));
    // The scale is reset so that each call brings only the new part. Reports of 1.2 and then 1.25
    // make 1.5 in all; without the reset the second would read 1.5 and the layer would grow to
    // 1.8.
    recognizer.setScale(1.0);
    if (textMode)
        followLabel();
    updateResizeBorderFrame();
}

void LayerFrame::handleRotate(ui::RotationGestureRecognizer& recognizer)
{
    if (m_disableResizeGestures) {
        base::log("Touch disabled");
        return;
    }
    bool textMode = false;
    auto target = gestureTarget(recognizer, textMode);
    if (!target || recognizer.state() == ui::GestureRecognizerState::Ended)
        return;
    target->setTransform(target->transform().rotated(recognizer.rotation()));
    // The angle is reset for the same reason: turns reported as 0.2 and then 0.3 in total would
    // otherwise add up to 0.5.
    recognizer.setRotation(0);
    if (textMode)
        followLabel();
    updateResizeBorderFrame();
}

// Called as a gesture begins, before its undo is offered. Old layers are deleted only while the
// undo part reports an undo by the user; otherwise this does nothing.
void LayerFrame::sideChangeBegins()
{
    if (m_parts.undoRedo->isUserTriggeringUndo())
        m_parts.undoRedo->findAndDeleteOldLayers();
}

} // namespace ornivel
