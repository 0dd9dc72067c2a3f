// The map picker: a searchable map whose chosen place is pinned, with Cancel and Done.
#include "painting/ui/QVMapViewController.h"

#include "components/DeviceClass.h"
#include "painting/ui/MapGeocoder.h"
#include "painting/ui/MapView.h"
#include "painting/ui/QVMapAnnotation.h"
#include "platform/base/Bundle.h"
#include "platform/base/DispatchQueue.h"
#include "platform/gfx/ImageContext.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toolbar.h"

using namespace ornivel;

namespace {

constexpr double barHeight = 44;
constexpr double tallBottomBarHeight = 84;
constexpr double segmentPickerRaise = 10;

// The styles in the order of the switch's segments.
constexpr MapType segmentStyles[] = { MapType::Standard, MapType::Satellite, MapType::Hybrid };

}

std::shared_ptr<QVMapViewController> QVMapViewController::create()
{
    // The constructor is protected, out of make_shared's reach; this local subclass has a public
    // one and adds nothing else.
    struct Made : QVMapViewController { };
    return std::make_shared<Made>();
}

QVMapViewController::QVMapViewController() = default;

void QVMapViewController::loadView()
{
    // The screen's layout: the bars at the top, the map between them and the
    // bottom bar, every piece following the screen's width.
    auto screen = ui::Screen::main().bounds();
    double width = screen.width(), height = screen.height();
    auto root = ui::View::create({ 0, 0, width, height });
    root->setBackgroundColor(gfx::Color::white());
    // The handlers below hold the screen weakly: the screen owns the bars that own them, so a
    // strong pointer would form a cycle and keep it alive.
    auto weak = std::weak_ptr<QVMapViewController>(sharedAs<QVMapViewController>());

    navigationBar = ui::NavigationBar::create({ 0, 0, width, barHeight });
    navigationBar->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleBottomMargin);
    auto item = std::make_shared<ui::NavigationItem>();
    item->setLeftBarButtonItem(ui::BarButtonItem::withSystemItem(ui::BarButtonSystemItem::Cancel, [weak] {
        if (auto self = weak.lock())
            self->cancelTapped();
    }));
    item->setRightBarButtonItem(ui::BarButtonItem::withSystemItem(ui::BarButtonSystemItem::Done, [weak] {
        if (auto self = weak.lock())
            self->doneTapped();
    }));
    navigationBar->setItems({ item });
    root->addSubview(navigationBar);

    auto search = ui::SearchBar::create({ 0, barHeight, width, barHeight });
    search->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleBottomMargin);
    search->setDelegate(weak);
    root->addSubview(search);
    searchBar = search;

    // Three bar heights are taken off: two above the map and one below. On a screen 568 high the
    // map runs from 88 to 524, where the toolbar begins.
    auto map = MapView::create({ 0, 2 * barHeight, width, height - 3 * barHeight });
    map->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    root->addSubview(map);
    mapView = map;

    auto toolbar = ui::Toolbar::create({ 0, height - barHeight, width, barHeight });
    toolbar->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleTopMargin);
    auto picker = ui::SegmentedControl::create({ base::localized("Standard"), base::localized("Satellite"), base::localized("Hybrid") });
    // Centred in the bar: at width 375 the picker starts at x 67.5, and at y 7 in the 44-point
    // bar.
    picker->setFrame({ (width - 240) / 2, (barHeight - 30) / 2, 240, 30 });
    picker->setAutoresizingMask(ui::AutoresizingMask::FlexibleLeftMargin | ui::AutoresizingMask::FlexibleRightMargin
        | ui::AutoresizingMask::FlexibleTopMargin | ui::AutoresizingMask::FlexibleBottomMargin);
    // Segment 0 is Standard, the first entry of segmentStyles; the titles above must stay in that
    // array's order.
    picker->setSelectedSegmentIndex(0);
    picker->addTarget(this, ui::ControlEvent::ValueChanged, [weak](ui::Control& control) {
        if (auto self = weak.lock())
            self->mapStyleSegmentChanged(static_cast<ui::SegmentedControl&>(control));
    });
    toolbar->addSubview(picker);
    root->addSubview(toolbar);
    // The members for the search bar, map, toolbar and picker are weak, so once this method's
    // local pointers go, the view tree has to keep those views alive.
    bottomToolbar = toolbar;
    segmentPicker = picker;

    setView(root);
}

void QVMapViewController::viewDidLoad()
{
    // Must come before adjustLayoutForDevice(), which dereferences it.
    currentDeviceCheck = std::make_shared<CurrentDeviceCheck>();
    adjustLayoutForDevice();
    ui::ViewController::viewDidLoad();
}

// Corrects the frames loadView() laid out. The two named iPads get only the taller bottom bar;
// screens 812 or 896 high also have the bars at the top moved; the rest keep the plain layout.
void QVMapViewController::adjustLayoutForDevice()
{
    double screenHeight = ui::Screen::main().bounds().height();
    auto bar = bottomToolbar.lock();
    auto tallBottomBar = [&] {
        if (!bar)
            return;
        auto frame = bar->frame();
        // The bar grows upwards and still ends at the screen's bottom edge: on a screen 812 high
        // it starts at 728 and is 84 tall.
        bar->setFrame({ frame.minX(), screenHeight - tallBottomBarHeight, frame.width(), tallBottomBarHeight });
        raiseSegmentPickerOnNextTurn();
    };
    auto pad = currentDeviceCheck->getIPadDeviceNameText();
    if (pad == "iPadProDevice" || pad == "iPadProDevice11") {
        tallBottomBar();
        return;
    }
    if (screenHeight != 812 && screenHeight != 896)
        return;
    auto nav = navigationBar->center();
    // With a height of 44, a centre at 42 puts the bar between 20 and 64.
    navigationBar->setCenter({ nav.x, 42 });
    auto search = searchBar.lock();
    auto map = mapView.lock();
    if (search) {
        auto center = search->center();
        search->setCenter({ center.x, center.y + 15 });
    }
    if (map && search) {
        auto frame = map->frame();
        // Placed from the search bar's new bottom edge, so this has to follow the move above: the
        // search bar goes from 44-88 to 59-103, and the map starts at 103.
        map->setFrame({ 0, search->frame().maxY(), frame.width(), frame.height() - 50 });
    }
    tallBottomBar();
}

void QVMapViewController::raiseSegmentPickerOnNextTurn()
{
    // Posted rather than run at once, so the picker's frame is read after the current turn's
    // layout changes. Each call raises it by another 10 points, so it should run once per layout.
    base::DispatchQueue::main().async([weak = std::weak_ptr<ui::SegmentedControl>(segmentPicker)] {
        if (auto picker = weak.lock()) {
            auto frame = picker->frame();
            picker->setFrame({ frame.minX(), frame.minY() - segmentPickerRaise, frame.width(), frame.height() });
        }
    });
}

void QVMapViewController::viewDidUnload()
{
    // With these empty, methods that lock them do nothing or return an empty result.
    mapView.reset();
    searchBar.reset();
    bottomToolbar.reset();
}

void QVMapViewController::searchBarSearchButtonClicked(ui::SearchBar& bar)
{
    // A geocoder per search, as a look-up's answer belongs to its own text.
    m_geocoder = MapGeocoder::create();
    std::string address = bar.text();
    // Raised before the look-up starts. If search 1 answers after search 2 has begun, it finds the
    // counter at 2 and is dropped.
    uint64_t search = ++m_searchNumber;
    m_geocoder->geocodeAddressString(address,
        [weak = std::weak_ptr<QVMapViewController>(sharedAs<QVMapViewController>()), address, search](
            std::vector<MapPlacemark> places, std::optional<base::Error> error) {
            auto self = weak.lock();
            // An older search answering late would move the pin back.
            if (!self || search != self->m_searchNumber)
                return;
            // A failure and an empty answer are treated alike, and front() below needs at least
            // one place. The keyboard stays up, so the text can be corrected.
            if (error || places.empty()) {
                self->showErrorHUD("Not Found");
                return;
            }
            // The first match wins, and the pin is titled with the text as typed, not with a name
            // from the answer.
            self->showCoordinateOnMapView(places.front().regionCenter, address);
            self->dismissKeyboard();
        });
}

void QVMapViewController::showCoordinateOnMapView(MapCoordinate coordinate, const std::string& address)
{
    auto map = mapView.lock();
    if (!map)
        return;
    auto annotation = QVMapAnnotation::initWithCoordinate(coordinate, address);
    // Clearing the map first keeps a single pin, that of the latest place shown.
    map->removeAnnotations(map->annotations());
    map->addAnnotation(annotation);
    map->setRegion({ coordinate, { pinSpanDegrees, pinSpanDegrees } }, true);
}

void QVMapViewController::mapStyleSegmentChanged(ui::SegmentedControl& control)
{
    int index = control.selectedSegmentIndex();
    // A segmented control reports -1 when nothing is selected; the check keeps the array read in
    // range.
    if (index < 0 || index >= int(std::size(segmentStyles)))
        return;
    if (auto map = mapView.lock())
        map->setMapType(segmentStyles[index]);
}

void QVMapViewController::cancelTapped()
{
    // The delegate is told before the dismissal starts, while the map can still be drawn. If it is
    // gone, the screen closes all the same.
    if (auto listener = delegate.lock())
        listener->viewController(*this, false);
    dismiss(true);
}

void QVMapViewController::doneTapped()
{
    if (auto listener = delegate.lock())
        listener->viewController(*this, true);
    dismiss(true);
}

gfx::Image QVMapViewController::imageOfMap()
{
    auto map = mapView.lock();
    if (!map)
        return {};
    // Drawn at the screen's scale, so the picture has as many pixels as the map shows.
    gfx::ImageContext canvas(map->frame().size, false, ui::Screen::main().scale());
    map->layer()->renderInContext(canvas.context());
    return canvas.takeImage();
}

void QVMapViewController::showErrorHUD(const std::string&)
{
    // The reason is only logged by the look-up; the user sees one fixed message.
    auto alert = ui::AlertController::create("Error!!", "Not Found", ui::AlertControllerStyle::Alert);
    alert->addAction(ui::AlertAction::create("Okay", ui::AlertActionStyle::Default));
    present(alert, true);
}

void QVMapViewController::dismissKeyboard()
{
    auto bar = searchBar.lock();
    if (!bar)
        return;
    // Only direct subviews are looked at; those that aren't text fields cast to null and are
    // passed over.
    for (auto const& subview : bar->subviews())
        if (auto field = std::dynamic_pointer_cast<ui::TextField>(subview))
            field->resignFirstResponder();
}
