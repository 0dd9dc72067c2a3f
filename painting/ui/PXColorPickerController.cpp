// The painting engine's full colour picker: hue wheel, square, swatches and wells.
#include "painting/ui/PXColorPickerController.h"

#include "painting/model/PXEngineFunctions.h"
#include "painting/render/PXActiveState.h"
#include "painting/ui/PXBar.h"
#include "painting/ui/PXBarItem.h"
#include "painting/ui/PXColorComparator.h"
#include "painting/ui/PXColorSlider.h"
#include "painting/ui/PXColorSquare.h"
#include "painting/ui/PXColorWheel.h"
#include "painting/ui/PXInterfaceImage.h"
#include "painting/ui/PXMatrixView.h"
#include "platform/ui/NavigationController.h"

namespace px {

namespace {

// The picker's layout: two square halves, the wheel with the square in its
// hole, then the comparator, the alpha slider and the swatches.
constexpr double cellSide = 300;
constexpr gfx::Rect wheelFrame { 0, 0, 300, 300 };
// Centred in the wheel: (300 - 150) / 2 = 75 on each side.
constexpr gfx::Rect squareFrame { 75, 75, 150, 150 };
// The frames from here on are in the second cell's coordinates. The comparator ends at x = 90 and
// y = 94, which leaves room for the slider from x = 100 and the swatches from y = 108.
constexpr gfx::Rect comparatorFrame { 8, 12, 82, 82 };
constexpr gfx::Rect sliderHolderFrame { 100, 28, 192, 50 };
constexpr gfx::Rect sliderFrame { 0, 5, 192, 40 };
constexpr gfx::Rect swatchesFrame { 15, 108, 270, 180 };

constexpr ui::ControlEvent draggingEvents = ui::ControlEvent::TouchDown | ui::ControlEvent::TouchDragInside | ui::ControlEvent::TouchDragOutside;

bool isLandscape(ui::InterfaceOrientation orientation)
{
    return orientation == ui::InterfaceOrientation::LandscapeLeft || orientation == ui::InterfaceOrientation::LandscapeRight;
}

}

std::shared_ptr<PXColorPickerController> PXColorPickerController::create()
{
    struct Made : PXColorPickerController { };
    return std::make_shared<Made>();
}

void PXColorPickerController::loadView()
{
    auto screen = ui::Screen::main().bounds();
    auto view = ui::View::create(screen);
    double middle = screen.width() / 2;
    // A tablet shows the halves side by side; a phone's matrix moves them.
    bool phone = PXDeviceIsPhone();
    // On a phone 320 wide the cells start at (10, 20) and (10, 340), one above the other. On a
    // tablet 1024 wide they start at x = 202 and x = 522, with 20 points between them.
    m_firstCell = ui::View::create(phone ? gfx::Rect(middle - cellSide / 2, 20, cellSide, cellSide)
                                         : gfx::Rect(middle - cellSide - 10, 120, cellSide, cellSide));
    m_secondCell = ui::View::create(phone ? gfx::Rect(middle - cellSide / 2, 40 + cellSide, cellSide, cellSide)
                                          : gfx::Rect(middle + 10, 120, cellSide, cellSide));
    m_colorWheel = PXColorWheel::create(wheelFrame);
    m_firstCell->addSubview(m_colorWheel);
    m_colorSquare = PXColorSquare::create(squareFrame);
    // The square can be null, so every use of it in this class is guarded while the other controls
    // are taken for granted.
    if (m_colorSquare)
        m_firstCell->addSubview(m_colorSquare);

    m_colorComparator = PXColorComparator::create(comparatorFrame);
    m_secondCell->addSubview(m_colorComparator);
    auto sliderHolder = ui::View::create(sliderHolderFrame);
    sliderHolder->setBackgroundColor(gfx::Color::white());
    m_alphaSlider = PXColorSlider::create(sliderFrame);
    sliderHolder->addSubview(m_alphaSlider);
    m_secondCell->addSubview(sliderHolder);
    m_swatches = PXSwatches::create(swatchesFrame);
    m_secondCell->addSubview(m_swatches);

    view->addSubview(m_firstCell);
    view->addSubview(m_secondCell);
    setView(view);
}

void PXColorPickerController::viewDidLoad()
{
    ViewController::viewDidLoad();
    auto view = this->view();
    view->setBackgroundColor(gfx::Color::grey(0.95, 1));
    setPreferredContentSize(view->frame().size);

    // The handlers are kept by controls that this controller owns, so they hold it weakly to avoid
    // a cycle.
    std::weak_ptr<PXColorPickerController> weak = sharedAs<PXColorPickerController>();
    m_colorComparator->setTarget(weak, [weak](PXColorComparator& sender) {
        if (auto self = weak.lock())
            self->takeColorFromComparator(sender);
    });
    m_colorWheel->setBackgroundColor(std::nullopt);
    m_colorWheel->addTarget(this, draggingEvents, [weak](ui::Control& sender) {
        if (auto self = weak.lock())
            self->takeHueFrom(static_cast<PXColorWheel&>(sender));
    });
    if (m_colorSquare) {
        m_colorSquare->addTarget(this, draggingEvents, [weak](ui::Control& sender) {
            if (auto self = weak.lock())
                self->takeBrightnessAndSaturationFrom(static_cast<PXColorSquare&>(sender));
        });
    }
    m_swatches->setDelegate(weak);
    m_alphaSlider->setMode(PXColorSliderModeAlpha);
    m_alphaSlider->addTarget(this, draggingEvents, [weak](ui::Control& sender) {
        if (auto self = weak.lock())
            self->takeAlphaFrom(static_cast<PXColorSlider&>(sender));
    });
    // Comes after the slider's mode is set and the handlers are connected. It goes through
    // setColor_, so opening the picker reads the paint colour without writing it back.
    setInitialColor(PXActiveState::sharedInstance().paintColor());

    if (!PXDeviceIsPhone())
        return;
    auto bar = bottomBar();
    bar->setItems(bottomBarItems());
    bar->setOrientation(ui::Screen::main().interfaceOrientation());
    auto frame = view->frame();
    if (!PXDeviceIsTallPhone())
        frame = frame.insetBy(10, 10);
    m_matrix = PXMatrixView::create(frame);
    m_matrix->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    // Index 0 puts the matrix behind the views already there, so the bottom bar added above stays
    // in front of it.
    view->insertSubview(m_matrix, 0);
    // A portrait arrangement to begin with; viewWillAppear sets the one for the actual
    // orientation.
    m_matrix->setColumns(1);
    m_matrix->setRows(2);
    m_secondCell->setBackgroundColor(std::nullopt);
    // The slider's holder was a local of loadView and has no field, so it is reached through the
    // slider.
    if (auto holder = m_alphaSlider->superview())
        holder->setBackgroundColor(std::nullopt);
    m_secondCell->setOpaque(false);
    m_matrix->setCellViews({ m_firstCell, m_secondCell });
}

std::shared_ptr<PXBar> PXColorPickerController::bottomBar()
{
    // The view owns the bar and this class only watches it, so a bar that has been released is
    // made anew here. Calling this creates a bar on any device; code that must not do so tests
    // m_bottomBar first.
    if (auto bar = m_bottomBar.lock())
        return bar;
    auto bar = PXBar::bottomBar();
    auto view = this->view();
    auto height = bar->frame().height();
    // Placed against the bottom edge: a bar 44 high in a view 480 high starts at y = 436. The
    // flexible top margin keeps it there when the view's height changes.
    bar->setFrame({ bar->frame().minX(), view->frame().height() - height, view->frame().width(), height });
    bar->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleTopMargin);
    bar->setTightHitTest(true);
    view->addSubview(bar);
    m_bottomBar = bar;
    return bar;
}

std::shared_ptr<ui::View> PXColorPickerController::rotatingFooterView()
{
    return bottomBar();
}

std::vector<std::shared_ptr<PXBarItem>> PXColorPickerController::bottomBarItems()
{
    std::weak_ptr<PXColorPickerController> weak = sharedAs<PXColorPickerController>();
    auto dismissItem = PXBarItem::barItemWithImage(interfaceImageNamed("dismiss.png"), interfaceImageNamed("dismissLandscape.png"), [weak] {
        if (auto self = weak.lock())
            self->dismiss();
    });
    return { PXBarItem::flexibleItem(), dismissItem };
}

void PXColorPickerController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(true, animated);
    // The orientation may have changed while the picker was off screen. Without a matrix, as on a
    // tablet, the call does nothing.
    willRotateToInterfaceOrientation(ui::Screen::main().interfaceOrientation(), 0);
}

void PXColorPickerController::viewDidLayoutSubviews()
{
    ViewController::viewDidLayoutSubviews();
    // The test comes first because bottomBar() would add a bar to a tablet's view.
    if (PXDeviceIsPhone())
        bottomBar()->setOrientation(ui::Screen::main().interfaceOrientation());
}

void PXColorPickerController::viewWillTransitionToSize(gfx::Size size)
{
    ViewController::viewWillTransitionToSize(size);
    willRotateToInterfaceOrientation(ui::Screen::main().interfaceOrientation(), 0.3);
    if (m_bottomBar.lock())
        bottomBar()->setOrientation(ui::Screen::main().interfaceOrientation());
}

// The duration is not used: the new frame and grid are set directly. Columns and rows change
// together so that the product stays 2, one place for each cell.
void PXColorPickerController::willRotateToInterfaceOrientation(ui::InterfaceOrientation orientation, double)
{
    if (!m_matrix)
        return;
    auto frame = view()->frame();
    bool tall = PXDeviceIsTallPhone();
    // In landscape a tall phone's 568 by 320 view gives the matrix 558 by 280 at (5, 15); other
    // phones use the whole frame.
    if (isLandscape(orientation)) {
        if (tall)
            frame = frame.insetBy(5, 20).offsetBy(0, -5);
        m_matrix->setFrame(frame);
        m_matrix->setColumns(2);
        m_matrix->setRows(1);
    } else {
        // A tall 320 by 568 view gives 310 by 528 at (5, 5). On other phones 320 by 480 gives 320
        // by 470 at the origin, which leaves 10 points free at the bottom.
        frame = tall ? frame.insetBy(5, 20).offsetBy(0, -15) : frame.insetBy(0, 5).offsetBy(0, -5);
        m_matrix->setFrame(frame);
        m_matrix->setColumns(1);
        m_matrix->setRows(2);
    }
}

void PXColorPickerController::setColor_(PXColor::Ptr color)
{
    // A null colour is stored, but the controls go on showing their last one. The take methods
    // then do nothing until a colour is set again.
    m_color = std::move(color);
    if (!m_color)
        return;
    m_colorWheel->setColor(m_color);
    m_colorComparator->setCurrentColor(m_color);
    if (m_colorSquare)
        m_colorSquare->setColor(m_color);
    m_alphaSlider->setColor(m_color);
}

void PXColorPickerController::setColor(PXColor::Ptr color)
{
    // The pointer is copied here because it is still needed below. A null clears the picker's own
    // colour and leaves the paint colour as it was.
    setColor_(color);
    if (color)
        PXActiveState::sharedInstance().setPaintColor(std::move(color));
}

void PXColorPickerController::setInitialColor(PXColor::Ptr color)
{
    m_colorComparator->setInitialColor(color);
    m_colorComparator->setOldColor(color);
    setColor_(std::move(color));
}

// Replaces one component and takes the other three from m_color, so the controls need not know of
// each other. With hue 0.2, saturation 0.5, brightness 0.8 and alpha 1, a wheel at 0.6 gives 0.6,
// 0.5, 0.8 and 1. Without a colour there is nothing to take the rest from, so the touch is
// ignored. The four methods below work the same way.
void PXColorPickerController::takeHueFrom(PXColorWheel& wheel)
{
    if (!m_color)
        return;
    setColor(PXColor::colorWithHue(wheel.hue(), m_color->saturation(), m_color->brightness(), m_color->alpha()));
}

void PXColorPickerController::takeBrightnessAndSaturationFrom(PXColorSquare& square)
{
    if (!m_color)
        return;
    setColor(PXColor::colorWithHue(m_color->hue(), square.saturation(), square.brightness(), m_color->alpha()));
}

void PXColorPickerController::takeAlphaFrom(PXColorSlider& slider)
{
    if (!m_color)
        return;
    setColor(PXColor::colorWithHue(m_color->hue(), m_color->saturation(), m_color->brightness(), slider.floatValue()));
}

void PXColorPickerController::takeBrightnessFrom(PXColorSlider& slider)
{
    if (!m_color)
        return;
    setColor(PXColor::colorWithHue(m_color->hue(), m_color->saturation(), slider.floatValue(), m_color->alpha()));
}

void PXColorPickerController::takeSaturationFrom(PXColorSlider& slider)
{
    if (!m_color)
        return;
    setColor(PXColor::colorWithHue(m_color->hue(), slider.floatValue(), m_color->brightness(), m_color->alpha()));
}

void PXColorPickerController::takeColorFromComparator(PXColorComparator& comparator)
{
    // Null when the tapped circle has no colour. Tapping the old colour makes it the paint colour
    // again; the small circle keeps it, as setColor changes only the current one.
    if (auto colour = comparator.color())
        setColor(colour);
}

// The picker does not close itself here: it asks the delegate, and without a living one the double
// tap has no effect. The bottom bar's button goes through dismiss() instead, which needs no
// delegate.
void PXColorPickerController::doubleTapped(PXSwatches&)
{
    if (auto delegate = m_delegate.lock())
        delegate->dismissViewController(*this);
}

void PXColorPickerController::dismiss()
{
    if (auto presenting = presentingViewController())
        presenting->dismiss(false);
}

}
