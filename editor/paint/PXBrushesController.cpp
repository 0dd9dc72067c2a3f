// The painting engine's own brush list with its bars, which no screen of the app opens.
#include "editor/paint/PXBrushesController.h"

#include "editor/paint/PXBarSlider.h"
#include "editor/paint/PXBrushCell.h"
#include "editor/paint/WhiteTemplate.h"
#include "painting/model/PXNotifications.h"
#include "painting/render/PXActiveState.h"
#include "painting/render/PXBrush.h"
#include "painting/render/PXProperty.h"
#include "editor/paint/BrushScreenBars.h"
#include "painting/ui/PXBar.h"
#include "painting/ui/PXBarItem.h"
#include "painting/ui/PXBrushController.h"
#include "painting/ui/PXInterfaceImage.h"
#include "platform/base/DispatchQueue.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Device.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace ornivel {
namespace {

// Lists the brushes of the shared PXActiveState and lets the user pick, add, copy, delete, reorder
// and resize them. Buttons, rows and the slider write to that state; the table's rows, its
// selection and the slider are brought up to date by notifications, which are observed from
// viewDidAppear to viewDidDisappear. A phone gets its own top and bottom bars, the lower one with
// the size slider, while a pad puts its buttons in the navigation controller's bar. Code that
// touches the table or the slider has to allow for their absence, as either may not have been made
// yet.
px::PXActiveState& state()
{
    return px::PXActiveState::sharedInstance();
}

// The rows' own ground: the brush previews are drawn white.
const gfx::Color kRowColor = gfx::Color::rgb8(0x3a, 0x3a, 0x3c);
const gfx::Color kBarColor = gfx::Color::rgb8(0x25, 0x25, 0x25);

}

std::shared_ptr<PXBrushesController> PXBrushesController::create()
{
    struct Made : PXBrushesController { };
    auto screen = std::make_shared<Made>();
    // Kept out of the constructor because the buttons' actions take a weak reference to the
    // screen, which needs an owning shared_ptr first.
    screen->configureNavBar();
    return screen;
}

PXBrushesController::PXBrushesController()
{
    setTitle("Brushes");
}

PXBrushesController::~PXBrushesController()
{
    // The bar sits in the navigation controller's view and points to this screen's navigation item
    // without owning it, so it has to leave that view before the item dies.
    stopObserving();
    if (m_navigationBar)
        m_navigationBar->removeFromSuperview();
}

bool PXBrushesController::isPhone() const
{
    return ui::Device::current().userInterfaceIdiom() != ui::UserInterfaceIdiom::Pad;
}

void PXBrushesController::configureNavBar()
{
    std::weak_ptr<PXBrushesController> weak = sharedAs<PXBrushesController>();
    // Turns a method into a button action. The screen holds its buttons, so the action holds the
    // screen weakly; a strong reference would form a cycle.
    auto run = [weak](void (PXBrushesController::*action)()) {
        return [weak, action] {
            if (auto self = weak.lock())
                ((*self).*action)();
        };
    };
    m_trashButton = ui::BarButtonItem::withSystemItem(ui::BarButtonSystemItem::Trash, run(&PXBrushesController::deleteBrush));
    navigationItem().setLeftBarButtonItem(m_trashButton);
    navigationItem().setRightBarButtonItems({ ui::BarButtonItem::withSystemItem(ui::BarButtonSystemItem::Add, run(&PXBrushesController::addBrush)),
        ui::BarButtonItem::withImage(px::interfaceImageNamed("duplicate.png"), ui::BarButtonItemStyle::Plain, run(&PXBrushesController::duplicateBrush)) });
    // The list opens on its first brush, whatever was active before.
    state().selectBrushAtIndex(0);
}

void PXBrushesController::loadView()
{
    // What the screen's layout resource holds: the list filling the screen.
    auto root = ui::View::create({ 0, 0, 320, 480 });
    setView(root);
    brushTable = ui::TableView::create(root->bounds());
    brushTable->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    root->addSubview(brushTable);
}

void PXBrushesController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(gfx::Color::grey(0.95));
    auto self = sharedAs<PXBrushesController>();
    brushTable->setRowHeight(kRowHeight);
    brushTable->setBackgroundColor(std::nullopt);
    // The table stays in editing mode so that its rows carry reorder handles; PXBrushCell's layout
    // makes room for them.
    brushTable->setEditing(true);
    brushTable->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
    brushTable->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
    auto twice = ui::TapGestureRecognizer::create();
    twice->setNumberOfTapsRequired(2);
    // Lets the touches of a double tap reach the table as well, so that rows still react to them.
    twice->setCancelsTouchesInView(false);
    std::weak_ptr<PXBrushesController> weak = self;
    twice->addTarget(self, [weak](ui::GestureRecognizer&) {
        if (auto screen = weak.lock())
            screen->doubleTapped();
    });
    brushTable->addGestureRecognizer(twice);
    setPreferredContentSize(view()->frame().size);
    updateTrashEnabled();
    if (isPhone()) {
        auto top = topBar();
        top->addEdge();
        top->setIgnoreTouches(false);
        top->setItems(barItems());
        top->setTitle("Brushes");
        // Dark bars, so that the white title, signs and slider show.
        top->setBackgroundColor(kBarColor);
        auto bottom = bottomBar();
        bottom->addEdge();
        bottom->setIgnoreTouches(false);
        bottom->setItems(bottomBarItems());
        bottom->setBackgroundColor(kBarColor);
        // Called a second time because m_trashItem exists only since barItems() ran; the call
        // above could reach just the navigation bar's button.
        updateTrashEnabled();
    }
    // Brings the selection and, on a phone, the new slider in line with the active brush. The
    // notification is not read, so null will do.
    brushChanged(nullptr);
}

void PXBrushesController::viewWillAppear(bool animated)
{
    ui::ViewController::viewWillAppear(animated);
    // Repeated at each appearance: viewWillDisappear takes the pad's bar away, so it has to be put
    // back when the user returns from a brush's settings.
    if (isPhone()) {
        if (auto navigation = navigationController())
            navigation->setNavigationBarHidden(true, false);
        configureForOrientation();
    } else {
        showNavigationBarItems();
    }
    // Changes made while the screen was hidden reached no observer, so the trash buttons and the
    // selection are read from the state again.
    updateTrashEnabled();
    selectActiveBrush();
}

void PXBrushesController::viewDidAppear(bool animated)
{
    ui::ViewController::viewDidAppear(animated);
    // Guards against registering twice if the screen appears again without having disappeared; a
    // doubled observer would insert two rows for one added brush.
    stopObserving();
    std::weak_ptr<PXBrushesController> weak = sharedAs<PXBrushesController>();
    auto& center = base::NotificationCenter::defaultCenter();
    m_observers.push_back(center.addObserver(this, px::PXActiveBrushDidChange, nullptr, [weak](const base::Notification& note) {
        if (auto self = weak.lock())
            self->brushChanged(&note);
    }));
    m_observers.push_back(center.addObserver(this, px::PXBrushAddedNotification, nullptr, [weak](const base::Notification& note) {
        if (auto self = weak.lock())
            self->brushAdded(note);
    }));
    m_observers.push_back(center.addObserver(this, px::PXBrushDeletedNotification, nullptr, [weak](const base::Notification& note) {
        if (auto self = weak.lock())
            self->brushDeleted(note);
    }));
}

void PXBrushesController::viewWillDisappear(bool animated)
{
    ui::ViewController::viewWillDisappear(animated);
    // Runs whenever the screen is left, also when a brush's settings are pushed over it, so
    // changes up to then are handed over for saving.
    state().saveBrushes();
    // Clears the shared bar view for the next screen; the bar itself is kept and added again by
    // showNavigationBarItems.
    if (m_navigationBar)
        m_navigationBar->removeFromSuperview();
}

void PXBrushesController::showNavigationBarItems()
{
    // The navigation controller's bar is a plain view its screens fill: this
    // screen puts its title and buttons there, and lets the list start below it.
    auto navigation = navigationController();
    auto barView = navigation ? navigation->navigationBar() : nullptr;
    if (!barView || navigation->isNavigationBarHidden())
        return;
    if (!m_navigationBar) {
        m_navigationBar = ui::NavigationBar::create();
        // The item lives as long as the screen, which owns the bar showing it.
        m_navigationBar->setItems({ std::shared_ptr<ui::NavigationItem>(std::shared_ptr<void>(), &navigationItem()) });
    }
    // The bar lies along the lower edge of the bar view, and its flexible top margin keeps it
    // there when that view's height changes.
    auto bounds = barView->bounds();
    m_navigationBar->setFrame({ 0, bounds.height() - ui::NavigationBar::barHeight, bounds.width(), ui::NavigationBar::barHeight });
    m_navigationBar->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleTopMargin);
    barView->addSubview(m_navigationBar);
    double top = barView->frame().maxY();
    brushTable->setContentInset({ top, 0, 0, 0 });
    // A new inset does not by itself move the rows, so a list resting at its top is shifted out
    // from under the bar. With a top of 64, an offset of 0 becomes -64, while a list scrolled down
    // to 120 stays where it is.
    if (brushTable->contentOffset().y > -top && brushTable->contentOffset().y <= 0)
        brushTable->setContentOffset({ 0, -top });
}

void PXBrushesController::viewDidDisappear(bool animated)
{
    ui::ViewController::viewDidDisappear(animated);
    stopObserving();
}

void PXBrushesController::stopObserving()
{
    auto& center = base::NotificationCenter::defaultCenter();
    for (auto id : m_observers)
        center.removeObserver(id);
    // Emptied so that a later call, from the destructor for instance, does not remove the same ids
    // again.
    m_observers.clear();
}

void PXBrushesController::configureForOrientation()
{
    // The bars follow the orientation by themselves; the list keeps clear of both.
    double h = topBar()->frame().height();
    // The top bar's height is used for both ends. As on the pad, a list resting at its top is
    // moved to start below the bar: with a height of 44 an offset of 0 becomes -44, and a list
    // scrolled further down is left alone.
    brushTable->setContentInset({ h, 0, h, 0 });
    if (brushTable->contentOffset().y > -h && brushTable->contentOffset().y <= 0)
        brushTable->setContentOffset({ 0, -h });
}

void PXBrushesController::updateTrashEnabled()
{
    bool can = state().canDeleteBrush();
    // Either button may be absent: the navigation bar's is made in configureNavBar, the other in
    // barItems, which only a phone calls.
    if (m_trashButton)
        m_trashButton->setEnabled(can);
    if (m_trashItem)
        m_trashItem->setEnabled(can);
}

void PXBrushesController::done()
{
    // Closing is left to the host, held weakly; if it is gone, nothing happens.
    if (auto host = delegate.lock())
        host->dismissViewController(*this);
}

void PXBrushesController::deleteBrush()
{
    // The row is not removed here. brushDeleted does that when the notification arrives, so
    // deletions started elsewhere are shown in the same way.
    state().deleteActiveBrush();
}

void PXBrushesController::addBrush()
{
    // As with deletion, the new row comes from the notification, in brushAdded; inserting one here
    // too would put the table's row count out of step with the state's.
    state().addBrush(px::PXBrush::randomBrush(state().canonicalGenerators()));
}

void PXBrushesController::duplicateBrush()
{
    if (auto brush = state().brush())
        state().addBrush(brush->copy());
}

void PXBrushesController::decrementBrushSize()
{
    if (auto brush = state().brush()) {
        // The slider is set by hand because this screen registers for no notification about a
        // brush's own properties. The weight is read back after the step, so the slider shows what
        // the brush really holds. Setting the slider sends no action, so this does not come back
        // through takeBrushSizeFrom.
        brush->weight()->decrement();
        if (brushSlider)
            brushSlider->setValue(brush->weight()->value());
    }
}

void PXBrushesController::incrementBrushSize()
{
    if (auto brush = state().brush()) {
        brush->weight()->increment();
        if (brushSlider)
            brushSlider->setValue(brush->weight()->value());
    }
}

void PXBrushesController::takeBrushSizeFrom(PXBarSlider& slider)
{
    // Called from the slider's ValueChanged, which comes once at the end of a touch, so the brush
    // keeps its old weight during the drag.
    if (auto brush = state().brush())
        brush->weight()->setValue(slider.value());
}

void PXBrushesController::selectActiveBrush()
{
    // There is no table until loadView has run.
    if (!brushTable)
        return;
    auto index = state().indexOfActiveBrush();
    if (index == px::PXNotFound)
        return;
    auto path = ui::IndexPath::forRow(static_cast<int>(index), 0);
    // A row that is already selected is not selected again, and the list scrolls only if that row
    // is out of sight, so a tap on a visible row does not make the list jump.
    if (brushTable->indexPathForSelectedRow() == path) {
        scrollToSelectedRowIfNotVisible();
        return;
    }
    brushTable->selectRow(path, false, ui::TableViewScrollPosition::None);
    brushTable->scrollToNearestSelectedRow(ui::TableViewScrollPosition::None, false);
}

void PXBrushesController::scrollToSelectedRowIfNotVisible()
{
    auto selected = brushTable->indexPathForSelectedRow();
    if (!selected)
        return;
    auto cell = brushTable->cellForRow(*selected);
    // A row out of sight may have no cell at all, or one that lies outside the visible bounds;
    // both cases bring it to the middle.
    if (!cell || !cell->frame().intersects(brushTable->bounds()))
        brushTable->scrollToNearestSelectedRow(ui::TableViewScrollPosition::Middle, false);
}

void PXBrushesController::brushChanged(const base::Notification*)
{
    selectActiveBrush();
    // The slider exists only on a phone, once bottomBarItems has made it.
    if (auto brush = state().brush(); brush && brushSlider)
        brushSlider->setValue(brush->weight()->value());
}

void PXBrushesController::brushAdded(const base::Notification& note)
{
    // By endUpdates the state must already count the new brush, because the table checks its rows
    // against numberOfRows. A notification without an index leaves the rows as they are.
    if (auto index = note.userInfo.find("index")) {
        brushTable->beginUpdates();
        brushTable->insertRows({ ui::IndexPath::forRow(static_cast<int>(index->integerValue()), 0) }, ui::TableViewRowAnimation::Fade);
        brushTable->endUpdates();
    }
    // Selecting waits for a later turn of the main queue, when the insertion above has finished.
    // The screen may be gone by then, hence the weak reference.
    base::DispatchQueue::main().async([weak = std::weak_ptr<PXBrushesController>(sharedAs<PXBrushesController>())] {
        if (auto self = weak.lock())
            self->selectActiveBrush();
    });
    updateTrashEnabled();
}

void PXBrushesController::brushDeleted(const base::Notification& note)
{
    // The index is the row the brush had before the deletion, and the state must already be
    // without it by endUpdates. No other row is selected here; that is left to brushChanged.
    if (auto index = note.userInfo.find("index")) {
        brushTable->beginUpdates();
        brushTable->deleteRows({ ui::IndexPath::forRow(static_cast<int>(index->integerValue()), 0) }, ui::TableViewRowAnimation::Fade);
        brushTable->endUpdates();
    }
    updateTrashEnabled();
}

std::shared_ptr<px::PXBar> PXBrushesController::topBar()
{
    // The view owns the bar and this screen refers to it weakly, so a bar that went away with its
    // view is made anew at the next call.
    if (auto bar = m_topBar.lock())
        return bar;
    auto bar = addTopBar(*view());
    m_topBar = bar;
    return bar;
}

std::shared_ptr<px::PXBar> PXBrushesController::bottomBar()
{
    if (auto bar = m_bottomBar.lock())
        return bar;
    auto bar = addBottomBar(*view());
    // Holds the bar at the lower edge when the view's height changes.
    bar->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleTopMargin);
    m_bottomBar = bar;
    return bar;
}

std::vector<std::shared_ptr<px::PXBarItem>> PXBrushesController::barItems()
{
    std::weak_ptr<PXBrushesController> weak = sharedAs<PXBrushesController>();
    auto item = [weak](const char* image, void (PXBrushesController::*action)()) {
        return px::PXBarItem::barItemWithImage(whiteTemplate(px::interfaceImageNamed(image)), [weak, action] {
            if (auto self = weak.lock())
                ((*self).*action)();
        });
    };
    // Kept in a member so that updateTrashEnabled can reach it later; the other items need no
    // further changes.
    m_trashItem = item("trash.png", &PXBrushesController::deleteBrush);
    return { m_trashItem, px::PXBarItem::flexibleItem(), item("duplicate.png", &PXBrushesController::duplicateBrush),
        item("add.png", &PXBrushesController::addBrush) };
}

std::vector<std::shared_ptr<px::PXBarItem>> PXBrushesController::bottomBarItems()
{
    std::weak_ptr<PXBrushesController> weak = sharedAs<PXBrushesController>();
    auto run = [weak](void (PXBrushesController::*action)()) {
        return [weak, action] {
            if (auto self = weak.lock())
                ((*self).*action)();
        };
    };
    auto minus = px::PXBarItem::barItemWithImage(whiteTemplate(px::interfaceImageNamed("bar_minus.png")), run(&PXBrushesController::decrementBrushSize));
    minus->setWidth(32);
    auto plus = px::PXBarItem::barItemWithImage(whiteTemplate(px::interfaceImageNamed("bar_plus.png")), run(&PXBrushesController::incrementBrushSize));
    plus->setWidth(32);

    brushSlider = PXBarSlider::create({ 0, 0, 255, 44 });
    // The size pop-up shows in the middle of the screen rather than above the slider.
    brushSlider->setParentViewForOverlay(view());
    // Filled before the handler below is added, so the slider starts from the active brush's
    // weight.
    if (auto brush = state().brush())
        brushSlider->setValue(brush->weight()->value());
    // The slider keeps this handler and the screen keeps the slider, so the screen is captured
    // weakly to avoid a cycle.
    brushSlider->addTarget(brushSlider, ui::ControlEvent::ValueChanged, [weak](ui::Control& sender) {
        if (auto self = weak.lock())
            self->takeBrushSizeFrom(static_cast<PXBarSlider&>(sender));
    });
    auto slider = px::PXBarItem::barItemWithView(brushSlider);
    slider->setFlexibleContent(true);

    auto dismiss = px::PXBarItem::barItemWithImage(whiteTemplate(px::interfaceImageNamed("dismiss.png")), whiteTemplate(px::interfaceImageNamed("dismissLandscape.png")), run(&PXBrushesController::done));
    return { minus, slider, plus, px::PXBarItem::flexibleItem(), dismiss };
}

int PXBrushesController::numberOfRows(ui::TableView&, int)
{
    return static_cast<int>(state().brushesCount());
}

std::shared_ptr<ui::TableViewCell> PXBrushesController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    // Null when there is no cell to reuse, in which case a new one is made. The ground colour is
    // set just once, since a reused cell keeps it.
    auto cell = std::dynamic_pointer_cast<PXBrushCell>(table.dequeueReusableCell("BrushCell"));
    if (!cell) {
        cell = PXBrushCell::create("BrushCell", kRowHeight);
        cell->setBackgroundColor(kRowColor);
    }
    // setBrush also detaches a reused cell from its former brush; a cell that gets the same brush
    // again skips the redrawing.
    cell->setBrush(state().brushAtIndex(static_cast<size_t>(path.row())));
    // The cell needs the table to find its own row when its edit button is tapped.
    cell->setTable(brushTable);
    return cell;
}

void PXBrushesController::didSelectRow(ui::TableView&, ui::IndexPath path)
{
    // When the notification of this change reaches brushChanged, the row is already selected, so
    // selectActiveBrush does not select it a second time.
    state().selectBrushAtIndex(static_cast<size_t>(path.row()));
}

void PXBrushesController::accessoryButtonTapped(ui::TableView&, ui::IndexPath path)
{
    auto row = static_cast<size_t>(path.row());
    // Made active first, so that the brush whose settings open is also the one the rest of the
    // editor paints with. Without a navigation controller the brush is still selected, but no
    // settings appear.
    state().selectBrushAtIndex(row);
    auto settings = px::PXBrushController::create();
    settings->setBrush(state().brushAtIndex(row));
    if (auto navigation = navigationController())
        navigation->pushViewController(settings, true);
}

ui::TableViewCellEditingStyle PXBrushesController::editingStyleForRow(ui::TableView&, ui::IndexPath)
{
    // With the table always in editing mode, this keeps the delete and insert signs off the rows
    // and leaves the reorder handle; deleting goes through the trash button.
    return ui::TableViewCellEditingStyle::None;
}

void PXBrushesController::moveRow(ui::TableView&, ui::IndexPath from, ui::IndexPath to)
{
    // The table has moved the row itself, so only the state has to follow. If it did not, rows and
    // brush indexes would no longer match, and a tap would pick the wrong brush.
    state().moveBrushAtIndex(static_cast<size_t>(from.row()), static_cast<size_t>(to.row()));
}

} // namespace ornivel
