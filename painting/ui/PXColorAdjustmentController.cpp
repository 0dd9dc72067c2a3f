// The floating panel that adjusts the colours of the painting's active layer.
#include "painting/ui/PXColorAdjustmentController.h"

#include "painting/model/PXLayer.h"
#include "painting/model/PXPainting.h"
#include "painting/render/PXCanvas.h"
#include "painting/render/SharpCenter.h"
#include "painting/ui/PXBlockingView.h"
#include "painting/ui/PXEtchedLine.h"
#include "painting/ui/PXModalTitleBar.h"
#include "painting/ui/PXPaletteBackgroundView.h"
#include "painting/ui/PXTouchEatingView.h"
#include "platform/base/Bundle.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/UserDefaults.h"
#include "platform/gfx/GeometryText.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cmath>

namespace px {

namespace {

// Runs a floating panel from its appearance to its removal. runModalOverView() loads the view,
// lays a blocking view over the window, puts the panel in the canvas's superview and turns the
// canvas's gestures off; cancel() and accept() both end in dismissAnimated(), which undoes this
// and drops the view. Drags move the panel by its centre, and their end limits it to the superview
// and stores its origin for the next showing. Subclasses fill the rows through the frame and label
// helpers.
constexpr double handleInset = 75;
constexpr double bounceStep = 0.1;

// Prefers the application delegate's window and falls back to the key window. The result can be
// null, which runModalOverView() checks.
std::shared_ptr<ui::View> appWindow()
{
    if (auto delegate = ui::Application::shared().delegate())
        if (auto window = delegate->window())
            return window;
    return ui::Application::shared().keyWindow();
}

}

PXColorAdjustmentController::PXColorAdjustmentController(std::string defaultsName, std::string title, int rows)
    : m_defaultsName(std::move(defaultsName))
    , m_title(std::move(title))
    , m_rows(rows)
{
}

// Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3 before the sign is formatted.
std::string PXColorAdjustmentController::formattedValue(double roundedValue)
{
    return base::formatSigned(static_cast<int64_t>(std::lround(roundedValue)));
}

// Rows start 10 below the title bar and leave 10 between them: row 0 spans y 54 to 94, row 1 spans
// 104 to 144. nameFrame(), controlFrame() and valueFrame() share this vertical rule and split the
// 320 width into x 12–96, 98–266 and 268–312, so a change to one column affects its neighbours.
gfx::Rect PXColorAdjustmentController::nameFrame(int row) const
{
    return { 12, titleBarHeight + 10 + row * rowHeight, 84, rowHeight - 10 };
}

gfx::Rect PXColorAdjustmentController::controlFrame(int row) const
{
    return { 98, titleBarHeight + 10 + row * rowHeight, 168, rowHeight - 10 };
}

gfx::Rect PXColorAdjustmentController::valueFrame(int row) const
{
    return { 268, titleBarHeight + 10 + row * rowHeight, 44, rowHeight - 10 };
}

// The text is shown as passed, without localisation. The label goes into the current view, which
// dismissAnimated() discards, so labels have to be made again for each newly loaded view.
std::shared_ptr<ui::Label> PXColorAdjustmentController::makeNameLabel(int row, const std::string& text)
{
    auto label = ui::Label::create(nameFrame(row));
    label->setFont(gfx::Font::systemFont(15));
    label->setTextColor(gfx::Color::darkGray());
    label->setText(text);
    view()->addSubview(label);
    return label;
}

// The label starts without text; the caller fills it in.
std::shared_ptr<ui::Label> PXColorAdjustmentController::makeValueLabel(int row)
{
    auto label = ui::Label::create(valueFrame(row));
    label->setFont(gfx::Font::boldSystemFont(15));
    label->setTextAlignment(gfx::TextAlignment::Right);
    view()->addSubview(label);
    return label;
}

void PXColorAdjustmentController::loadView()
{
    // With 3 rows the height is 44 + 20 + 150 = 214. The last row ends at 194, which leaves 20
    // free below it.
    double height = titleBarHeight + 20 + m_rows * rowHeight;
    auto view = ui::View::create({ 0, 0, panelWidth, height });
    m_background = PXPaletteBackgroundView::create({ 0, titleBarHeight, panelWidth, height - titleBarHeight });
    view->addSubview(m_background);
    m_navBar = PXModalTitleBar::create({ 0, 0, panelWidth, titleBarHeight });
    m_navBar->setBackgroundColor(gfx::Color::grey(0.97));
    auto item = std::make_shared<ui::NavigationItem>();
    item->setTitle(base::localized(m_title));
    // The buttons belong to the view and the view to this controller, so a strong capture would
    // form a cycle that keeps all of them alive.
    std::weak_ptr<PXColorAdjustmentController> weak = sharedAs<PXColorAdjustmentController>();
    item->setLeftBarButtonItem(ui::BarButtonItem::withSystemItem(ui::BarButtonSystemItem::Cancel, [weak] {
        if (auto self = weak.lock())
            self->cancel();
    }));
    item->setRightBarButtonItem(ui::BarButtonItem::withSystemItem(ui::BarButtonSystemItem::Done, [weak] {
        if (auto self = weak.lock())
            self->accept();
    }));
    m_navBar->setItems({ item });
    view->addSubview(m_navBar);
    // Added last, so the line lies over the seam between title bar and background.
    m_etchedLine = PXEtchedLine::create({ 0, titleBarHeight, panelWidth, 2 });
    view->addSubview(m_etchedLine);
    setView(view);
}

void PXColorAdjustmentController::viewDidLoad()
{
    ViewController::viewDidLoad();
    auto view = this->view();
    auto barFrame = m_navBar->frame();
    // The handle covers the title bar except 75 at each end, here x 75 to 245, which leaves Cancel
    // and Done free to take their own touches.
    m_dragHandle = PXTouchEatingView::create(
        { barFrame.minX() + handleInset, barFrame.minY(), barFrame.width() - 2 * handleInset, barFrame.height() });
    m_dragHandle->setBackgroundColor(std::nullopt);
    m_dragHandle->setOpaque(false);
    m_dragHandle->setExclusiveTouch(true);
    view->addSubview(m_dragHandle);
    auto pan = ui::PanGestureRecognizer::create();
    std::weak_ptr<PXColorAdjustmentController> weak = sharedAs<PXColorAdjustmentController>();
    pan->addTarget(this, [weak](ui::GestureRecognizer& recognizer) {
        if (auto self = weak.lock())
            self->handlePanGesture(static_cast<ui::PanGestureRecognizer&>(recognizer));
    });
    pan->setDelaysTouchesBegan(true);
    pan->setDelegate(std::static_pointer_cast<ui::GestureRecognizerDelegate>(sharedAs<PXColorAdjustmentController>()));
    m_dragHandle->addGestureRecognizer(pan);

    m_background->setCornerRadius(cornerRadius);
    m_background->setRoundedCorners(4 | 8);
    m_navBar->setCornerRadius(cornerRadius);
    m_navBar->setRoundedCorners(1 | 2);

    view->setBackgroundColor(std::nullopt);
    view->setOpaque(false);
    // The view itself has no fill, so the shadow gets an explicit outline with the same corner
    // radius as the bar and background. It is taken from the bounds once, so resizing the panel
    // would need a new path.
    view->layer()->setShadowPath(gfx::Path::roundedRect(view->bounds(), cornerRadius));
    view->layer()->setShadowOpacity(0.4);
    view->layer()->setShadowRadius(2);
    view->layer()->setShadowOffset({ 0, 0 });
}

// Does nothing without a canvas, a superview for it or a window. The canvas is remembered only at
// the end, so canvas() does not yet return it when resetShiftsToZero() is called.
void PXColorAdjustmentController::runModalOverView(const std::shared_ptr<PXCanvas>& canvasView)
{
    auto host = canvasView ? canvasView->superview() : nullptr;
    auto window = appWindow();
    if (!host || !window)
        return;
    // Loads the view if needed, so the controls exist before resetShiftsToZero() has to set them.
    auto panel = view();
    m_blockingView = PXBlockingView::create(ui::Screen::main().bounds());
    // The blocking view spans the whole screen; the panel is exempted so that its own controls
    // still work.
    m_blockingView->setPassthroughViews({ panel });
    std::weak_ptr<PXColorAdjustmentController> weak = sharedAs<PXColorAdjustmentController>();
    m_blockingView->setTarget(weak, [weak](PXBlockingView&) {
        if (auto self = weak.lock())
            self->blockingViewTapped();
    });
    window->addSubview(m_blockingView);

    auto size = panel->frame().size;
    gfx::Point origin;
    auto stored = base::UserDefaults::standard().stringForKey(m_defaultsName);
    if (stored) {
        origin = gfx::pointFromString(*stored);
    } else {
        // The canvas's centre where the panel goes: in the canvas's superview.
        auto centre = canvasView->convertPoint(canvasView->bounds().center(), host.get());
        // Used until a drag has stored a position. A canvas centre of (512, 384) and a 320 by 214
        // panel give the origin (352, 277); rounding down keeps it on whole points.
        origin = { std::floor(centre.x - size.width / 2), std::floor(centre.y - size.height / 2) };
    }
    centreOnOrigin(origin);
    resetShiftsToZero();
    // The panel is added by hand rather than presented, so the appearance callbacks have to be
    // bracketed around addSubview() here.
    beginAppearanceTransition(true, false);
    host->addSubview(panel);
    endAppearanceTransition();
    // Has to follow addSubview(), because the limits come from the superview. It catches a stored
    // position that no longer fits the superview's present size.
    bringOnScreenAnimated(false);
    m_canvas = canvasView;
    canvasView->setGesturesDisabled(true);
}

// Turns an origin into the matching centre, as setSharpCenter() places views by their centre.
void PXColorAdjustmentController::centreOnOrigin(gfx::Point origin)
{
    auto size = view()->frame().size;
    setSharpCenter(*view(), gfx::Rect(origin, size).center());
}

// Empty while the panel has no superview. Asking through viewIfLoaded() avoids loading the view
// just to answer.
gfx::Rect PXColorAdjustmentController::constrainRect() const
{
    auto panel = viewIfLoaded();
    auto superview = panel ? panel->superview() : nullptr;
    return superview ? superview->bounds() : gfx::Rect {};
}

void PXColorAdjustmentController::constrainOriginToSuperview(gfx::Point origin, bool animated)
{
    auto panel = view();
    auto size = panel->frame().size;
    auto area = constrainRect().insetBy(screenMargin, screenMargin);
    float left = static_cast<float>(area.minX());
    float top = static_cast<float>(area.minY());
    float right = static_cast<float>(area.minX() + area.width() - size.width);
    float bottom = static_cast<float>(area.minY() + area.height() - size.height);
    // In a 1024 by 768 superview a 320 by 214 panel may have x from 5 to 699 and y from 5 to 549,
    // so (900, -20) becomes (699, 5). The outer max wins if the area is smaller than the panel,
    // which keeps the left and top edges, and with them the title bar, in view.
    float x = std::max(left, std::min(static_cast<float>(origin.x), right));
    float y = std::max(top, std::min(static_cast<float>(origin.y), bottom));
    gfx::Point limited { x, y };
    if (!animated) {
        centreOnOrigin(limited);
        return;
    }
    std::weak_ptr<PXColorAdjustmentController> weak = sharedAs<PXColorAdjustmentController>();
    ui::View::animate(0.3, 0, ui::ViewAnimationOptions::CurveEaseOut, [weak, limited] {
        if (auto self = weak.lock())
            self->centreOnOrigin(limited);
    });
}

// Tests against the full bounds, without the margin: a panel resting 2 from an edge stays there,
// while one that crosses the edge is moved to 5 inside it.
void PXColorAdjustmentController::bringOnScreenAnimated(bool animated)
{
    auto frame = view()->frame();
    if (!constrainRect().contains(frame))
        constrainOriginToSuperview(frame.origin, animated);
}

void PXColorAdjustmentController::handlePanGesture(ui::PanGestureRecognizer& pan)
{
    auto panel = view();
    auto inView = m_dragHandle->superview().get();
    switch (pan.state()) {
    case ui::GestureRecognizerState::Began:
    case ui::GestureRecognizerState::Changed: {
        auto translation = pan.translation(inView);
        auto centre = panel->center();
        setSharpCenter(*panel, { centre.x + translation.x, centre.y + translation.y });
        // Resetting the translation makes the next event report only the movement since this one;
        // otherwise earlier movement would be added again each time.
        pan.setTranslation({ 0, 0 }, inView);
        break;
    }
    case ui::GestureRecognizerState::Ended:
        finishDragWithVelocity(pan.velocity(inView));
        break;
    default:
        break;
    }
}

// The damped speed serves both as the test and as the distance thrown. 1000 points per second
// along one axis gives about 355, above 128, so the panel travels that far before limiting; 200
// gives about 90 and only brings it back on screen. Along a single axis the switch lies near 301.
void PXColorAdjustmentController::finishDragWithVelocity(gfx::Point velocity)
{
    double a = std::pow(std::abs(velocity.x), 0.85);
    double b = std::pow(std::abs(velocity.y), 0.85);
    if (std::sqrt(a * a + b * b) > flingThreshold) {
        auto origin = view()->frame().origin;
        // The power is taken of absolute values, since a negative base with a fractional exponent
        // gives NaN; copysign restores each direction.
        constrainOriginToSuperview({ origin.x + std::copysign(a, velocity.x), origin.y + std::copysign(b, velocity.y) }, true);
    } else {
        bringOnScreenAnimated(true);
    }
    storePosition();
}

// Writes the origin as text in the form runModalOverView() reads back with pointFromString(). It
// is called at the end of a drag, not on closing.
void PXColorAdjustmentController::storePosition()
{
    auto& defaults = base::UserDefaults::standard();
    defaults.setString(gfx::stringFromPoint(view()->frame().origin), m_defaultsName);
    defaults.synchronize();
}

// Shrinks to 0.9, grows to 1.1 and returns to the identity transform, 0.1 seconds each. Only the
// transform changes, so the panel's centre stays where it was.
void PXColorAdjustmentController::blockingViewTapped()
{
    // Each step starts when the one before ends; the completions hold the
    // panel weakly, as its layer holds them.
    auto panel = view();
    std::weak_ptr<ui::View> weak = panel;
    ui::View::animate(bounceStep, [panel] { panel->setTransform(gfx::AffineTransform::scale(0.9, 0.9)); }, [weak](bool) {
        auto panel = weak.lock();
        if (!panel)
            return;
        ui::View::animate(bounceStep, [panel] { panel->setTransform(gfx::AffineTransform::scale(1.1, 1.1)); }, [weak](bool) {
            if (auto panel = weak.lock())
                ui::View::animate(bounceStep, [panel] { panel->setTransform({}); });
        });
    });
}

void PXColorAdjustmentController::cancel()
{
    // The preview has to be dropped before the canvas redraws, or the redraw would still show it.
    if (auto painting = m_painting.lock())
        if (auto layer = painting->activeLayer())
            layer->tossColorAdjustments();
    if (auto canvas = m_canvas.lock())
        canvas->drawView();
    dismissAnimated(false);
}

// Only closes the panel and leaves the layer's adjustments as they stand; recording them is up to
// an override.
void PXColorAdjustmentController::accept()
{
    dismissAnimated(false);
}

void PXColorAdjustmentController::dismissAnimated(bool animated)
{
    // Goes first even when the panel fades, so isUp() turns false at once.
    if (m_blockingView)
        m_blockingView->removeFromSuperview();
    m_blockingView.reset();
    auto panel = viewIfLoaded();
    if (!panel)
        return;
    beginAppearanceTransition(false, animated);
    // Shared by both ways of closing. The panel has to leave its superview before
    // setView(nullptr), after which viewIfLoaded() would no longer find it.
    auto finish = [](PXColorAdjustmentController& self, bool wasAnimated) {
        if (auto view = self.viewIfLoaded())
            view->removeFromSuperview();
        // The view loads afresh next time, with its controls as first laid out.
        self.setView(nullptr);
        (void)wasAnimated;
        self.endAppearanceTransition();
        if (auto canvas = self.m_canvas.lock())
            canvas->setGesturesDisabled(false);
    };
    if (!animated) {
        finish(*this, false);
        return;
    }
    std::weak_ptr<PXColorAdjustmentController> weak = sharedAs<PXColorAdjustmentController>();
    // The canvas's gestures stay off during the 0.2 second fade, because finish runs only in the
    // completion.
    ui::View::animate(0.2, 0, ui::ViewAnimationOptions::CurveEaseOut, [panel] { panel->setAlpha(0); }, [weak, finish](bool) {
        if (auto self = weak.lock())
            finish(*self, true);
    });
}

}
