// The pen picker panel's brush list: one row per brush, add, duplicate, delete and the size slider.
#include "editor/PXQuorvinBrushesController.h"

#include "components/DeviceClass.h"
#include "editor/EditorPaintTools.h"
#include "editor/paint/CPColorValues.h"
#include "components/HexColorText.h"
#include "editor/paint/PXBarSlider.h"
#include "editor/paint/PXBrushCell.h"
#include "editor/PXQuorvinBrushController.h"
#include "editor/paint/WhiteTemplate.h"
#include "editor/paint/BrushScreenBars.h"
#include "painting/ui/PXBar.h"
#include "painting/ui/PXBarItem.h"
#include "painting/ui/PXInterfaceImage.h"
#include "painting/render/PXProperty.h"
#include "painting/model/PXColor.h"
#include "painting/model/PXNotifications.h"
#include "painting/render/PXActiveState.h"
#include "painting/render/PXCanvas.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Touch.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace ornivel {
namespace {

// Runs a panel that lists the brushes held by the shared PXActiveState, which is the one source
// for rows, selection, brush size and paint colour. Bar buttons and the slider change that state,
// and the added, deleted and changed notifications bring the table, delete button and slider back
// in line with it. The observers exist only between viewDidAppear and viewWillDisappear, and
// leaving the panel also saves the brushes. A row's accessory button slides a brush editor down
// over the list; it is built once and then reused.
bool isPad()
{
    return ui::Device::current().userInterfaceIdiom() == ui::UserInterfaceIdiom::Pad;
}

px::PXActiveState& state()
{
    return px::PXActiveState::sharedInstance();
}

}

// The local subclass gives make_shared a public constructor to call, and that one may reach a
// protected base constructor. The object has to be owned by a shared_ptr, since sharedAs is used
// throughout to hand out weak and strong references to it.
std::shared_ptr<PXQuorvinBrushesController> PXQuorvinBrushesController::create()
{
    struct Made : PXQuorvinBrushesController { };
    return std::make_shared<Made>();
}

void PXQuorvinBrushesController::registerScene(const std::string& storyboardName)
{
    ui::Storyboard::registerScene(storyboardName, "QuorvinSketchPickerView", [] { return create(); });
}

// The observer ids are given back here in case the controller goes away without the disappear
// callbacks having run.
PXQuorvinBrushesController::~PXQuorvinBrushesController()
{
    stopObservingBrushes();
}

// The 320 by 150 frame is only a starting size; the flexible mask lets the table follow the root
// view. brushTable has to exist once this returns, because viewDidLoad uses it unchecked.
void PXQuorvinBrushesController::loadView()
{
    auto root = ui::View::create({ 0, 0, 320, 150 });
    setView(root);
    brushTable = ui::TableView::create(root->bounds());
    brushTable->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    root->addSubview(brushTable);
}

void PXQuorvinBrushesController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    currentDeviceCheck = std::make_shared<CurrentDeviceCheck>();
    view()->setBackgroundColor(colorFromHexString("#252525", 1));
    brushTable->setBackgroundColor(gfx::Color::clear());
    // Always editing, so every row shows its reorder handle; a tap still
    // chooses a brush, and the chosen row offers its Edit button.
    brushTable->setEditing(true);
    brushTable->setAllowsSelectionDuringEditing(true);
    auto self = sharedAs<PXQuorvinBrushesController>();
    brushTable->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
    // The height before the rows: each setting lays the rows out afresh, and
    // every row draws its brush's stroke.
    brushTable->setRowHeight(isPad() ? 60 : 45);
    brushTable->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
    auto bar = topBar();
    bar->addEdge();
    bar->setIgnoreTouches(false);
    // barItems also creates m_deleteItem and brushSlider, so it has to run before
    // updateDeleteEnabled and brushChanged below, which skip those controls while they are null.
    bar->setItems(barItems());
    bar->setBackgroundColor(colorFromHexString("#252525", 1));
    updateDeleteEnabled();
    // The list starts under the bar and scrolls beneath it.
    double top = isPad() ? 48.0 : 40.0;
    // The inset and the offset use the same height: the inset alone reserves the space, and the
    // negative offset moves the first row down to the bar's lower edge.
    brushTable->setContentInset({ top, 0, 0, 0 });
    brushTable->setContentOffset({ 0, -top });
    brushChanged(nullptr);
}

void PXQuorvinBrushesController::viewWillAppear(bool animated)
{
    ui::ViewController::viewWillAppear(animated);
    if (state().indexOfActiveBrush() == 0)
        state().selectBrushAtIndex(0);
    updateDeleteEnabled();
    // Selecting waits for a later turn of the main queue. The capture is weak, so a controller
    // released before then is skipped and not kept alive.
    base::DispatchQueue::main().async([weak = std::weak_ptr<PXQuorvinBrushesController>(sharedAs<PXQuorvinBrushesController>())] {
        if (auto self = weak.lock())
            self->selectActiveBrush();
    });
}

void PXQuorvinBrushesController::viewDidAppear(bool animated)
{
    ui::ViewController::viewDidAppear(animated);
    observeBrushes();
}

void PXQuorvinBrushesController::viewWillDisappear(bool animated)
{
    ui::ViewController::viewWillDisappear(animated);
    // Saved once per visit, so edits made in the list reach storage when the panel is left, not on
    // each change.
    state().saveBrushes();
    stopObservingBrushes();
}

void PXQuorvinBrushesController::viewDidDisappear(bool animated)
{
    ui::ViewController::viewDidDisappear(animated);
    stopObservingBrushes();
}

// Starts by dropping earlier registrations, so appearing twice in a row can't make one
// notification insert or delete a row twice. The callbacks hold the controller weakly, and the ids
// go into m_observers for stopObservingBrushes.
void PXQuorvinBrushesController::observeBrushes()
{
    stopObservingBrushes();
    std::weak_ptr<PXQuorvinBrushesController> weak = sharedAs<PXQuorvinBrushesController>();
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

// Clearing the ids makes a second call do nothing, which viewWillDisappear followed by
// viewDidDisappear relies on.
void PXQuorvinBrushesController::stopObservingBrushes()
{
    auto& center = base::NotificationCenter::defaultCenter();
    for (auto id : m_observers)
        center.removeObserver(id);
    m_observers.clear();
}

void PXQuorvinBrushesController::updateDeleteEnabled()
{
    if (m_deleteItem)
        m_deleteItem->setEnabled(state().canDeleteBrush());
}

void PXQuorvinBrushesController::scrollToSelectedRowIfNotVisible()
{
    auto selected = brushTable->indexPathForSelectedRow();
    if (!selected)
        return;
    auto cell = brushTable->cellForRow(*selected);
    // A row counts as visible when any part of its cell overlaps the table's bounds, so a
    // half-shown row is left where it is. A missing cell is treated as off screen.
    if (!cell || !cell->frame().intersects(brushTable->bounds()))
        brushTable->scrollToNearestSelectedRow(ui::TableViewScrollPosition::Middle, false);
}

// Brings the table's selection in line with the state. It does nothing without a table or an
// active brush, and when the right row is already selected it only scrolls, and only if that row
// is out of sight.
void PXQuorvinBrushesController::selectActiveBrush()
{
    if (!brushTable)
        return;
    auto index = state().indexOfActiveBrush();
    if (index == px::PXNotFound)
        return;
    auto path = ui::IndexPath::forRow(static_cast<int>(index), 0);
    if (brushTable->indexPathForSelectedRow() == path) {
        scrollToSelectedRowIfNotVisible();
        return;
    }
    brushTable->selectRow(path, false, ui::TableViewScrollPosition::None);
    brushTable->scrollToNearestSelectedRow(ui::TableViewScrollPosition::None, false);
}

// The row goes only when the notification carries an index. numberOfRows reads the count straight
// from the state, so the brush has to be gone from there before the row is deleted here, or table
// and state disagree.
void PXQuorvinBrushesController::brushDeleted(const base::Notification& note)
{
    auto index = note.userInfo.find("index");
    if (index && brushTable) {
        brushTable->beginUpdates();
        brushTable->deleteRows({ ui::IndexPath::forRow(static_cast<int>(index->integerValue()), 0) }, ui::TableViewRowAnimation::Fade);
        brushTable->endUpdates();
    }
    updateDeleteEnabled();
}

void PXQuorvinBrushesController::brushAdded(const base::Notification& note)
{
    auto index = note.userInfo.find("index");
    if (index && brushTable) {
        brushTable->beginUpdates();
        brushTable->insertRows({ ui::IndexPath::forRow(static_cast<int>(index->integerValue()), 0) }, ui::TableViewRowAnimation::Fade);
        brushTable->endUpdates();
    }
    // The new row is selected in a later main queue turn, after this update and the code that
    // posted the notification have finished.
    base::DispatchQueue::main().async([weak = std::weak_ptr<PXQuorvinBrushesController>(sharedAs<PXQuorvinBrushesController>())] {
        if (auto self = weak.lock())
            self->selectActiveBrush();
    });
    updateDeleteEnabled();
}

// The argument may be null, as in the call from viewDidLoad, so it must not be read here.
void PXQuorvinBrushesController::brushChanged(const base::Notification*)
{
    // The list may have been read in after the view loaded.
    updateDeleteEnabled();
    selectActiveBrush();
    updateBrushSizeSlider();
}

// Touches no row itself; the table changes in brushDeleted once the notification arrives. addBrush
// and duplicateBrush leave their rows to brushAdded in the same way.
void PXQuorvinBrushesController::deleteBrush()
{
    state().deleteActiveBrush();
}

void PXQuorvinBrushesController::addBrush()
{
    state().addBrush(px::PXBrush::randomBrush(state().canonicalGenerators()));
}

void PXQuorvinBrushesController::duplicateBrush()
{
    // The copy is added as a brush of its own, so later edits to one go to a separate object. With
    // no active brush nothing is added.
    if (auto brush = state().brush())
        state().addBrush(brush->copy());
}

void PXQuorvinBrushesController::updateBrushSizeSlider()
{
    if (auto brush = state().brush(); brush && brushSlider)
        brushSlider->setValue(brush->weight()->value());
}

void PXQuorvinBrushesController::takeBrushSizeFrom(PXBarSlider& slider)
{
    setBrushSize(slider.value());
}

// Creates the bar on first use and returns the same one afterwards. The member is weak, so
// something else has to keep the bar alive; if it is gone, the next call makes a fresh bar without
// the items viewDidLoad gave it. bottomBar works the same way.
std::shared_ptr<px::PXBar> PXQuorvinBrushesController::topBar()
{
    if (auto bar = m_topBar.lock())
        return bar;
    auto bar = addTopBar(*view());
    m_topBar = bar;
    return bar;
}

std::shared_ptr<px::PXBar> PXQuorvinBrushesController::bottomBar()
{
    if (auto bar = m_bottomBar.lock())
        return bar;
    auto bar = addBottomBar(*view());
    m_bottomBar = bar;
    return bar;
}

std::vector<std::shared_ptr<px::PXBarItem>> PXQuorvinBrushesController::barItems()
{
    std::weak_ptr<PXQuorvinBrushesController> weak = sharedAs<PXQuorvinBrushesController>();
    // Each button captures the controller weakly, so the bar's items don't keep it alive through
    // their own callbacks.
    auto item = [weak](const char* image, void (PXQuorvinBrushesController::*action)()) {
        return px::PXBarItem::barItemWithImage(whiteTemplate(px::interfaceImageNamed(image)), [weak, action] {
            if (auto self = weak.lock())
                ((*self).*action)();
        });
    };
    m_deleteItem = item("trash.png", &PXQuorvinBrushesController::deleteBrush);
    brushSlider = PXBarSlider::create({ 0, 0, 155, 44 });
    brushSlider->setParentViewForOverlay(view());
    auto sliderItem = px::PXBarItem::barItemWithView(brushSlider);
    sliderItem->setFlexibleContent(true);
    // Sets the starting value before the target is attached, so the slider's first value can't be
    // written back to the brush through takeBrushSizeFrom.
    if (auto brush = state().brush())
        brushSlider->setValue(brush->weight()->value());
    brushSlider->addTarget(brushSlider, ui::ControlEvent::ValueChanged, [weak](ui::Control& sender) {
        if (auto self = weak.lock())
            self->takeBrushSizeFrom(static_cast<PXBarSlider&>(sender));
    });
    auto add = item("add.png", &PXQuorvinBrushesController::addBrush);
    auto duplicate = item("duplicate.png", &PXQuorvinBrushesController::duplicateBrush);
    using Item = px::PXBarItem;
    if (!isPad())
        return { Item::fixedItemWithWidth(5), m_deleteItem, Item::flexibleItem(), sliderItem, Item::flexibleItem(), duplicate,
            Item::fixedItemWithWidth(5), add, Item::fixedItemWithWidth(5) };
    auto pad = CurrentDeviceCheck::getIPadDeviceName();
    // Extra fixed spacing by iPad type: iPadProDevice gets 12 and 10, iPadProDevice11 gets 7 and
    // 10, and other iPads get 0 and 0. The flexible items share out whatever width is left on both
    // sides of the slider.
    unsigned first = pad == IPadDeviceType::iPadProDevice ? 12 : pad == IPadDeviceType::iPadProDevice11 ? 7 : 0;
    unsigned second = pad == IPadDeviceType::iPadProDevice || pad == IPadDeviceType::iPadProDevice11 ? 10 : 0;
    return { m_deleteItem, Item::fixedItemWithWidth(first), Item::flexibleItem(), sliderItem, Item::fixedItemWithWidth(second),
        Item::flexibleItem(), duplicate, add };
}

void PXQuorvinBrushesController::savePenBrushes()
{
    state().saveBrushes();
}

// Unlike setBrushSize, the step doesn't come from the slider, so the slider has to be refreshed
// afterwards. incrementBrushSize does the same.
void PXQuorvinBrushesController::decrementBrushSize()
{
    if (auto brush = state().brush())
        brush->weight()->decrement();
    updateBrushSizeSlider();
}

void PXQuorvinBrushesController::incrementBrushSize()
{
    if (auto brush = state().brush())
        brush->weight()->increment();
    updateBrushSizeSlider();
}

void PXQuorvinBrushesController::setBrushSize(double size)
{
    if (auto brush = state().brush())
        brush->weight()->setValue(static_cast<float>(size));
}

void PXQuorvinBrushesController::setBrushTransparencyFrom(double)
{
    // The card editor does not answer updateTransparencySlider:, so the
    // transparency is not passed on.
}

void PXQuorvinBrushesController::reloadActiveCell()
{
    auto index = state().indexOfActiveBrush();
    if (brushTable && index != px::PXNotFound)
        brushTable->reloadRows({ ui::IndexPath::forRow(static_cast<int>(index), 0) }, ui::TableViewRowAnimation::None);
    // Reloading can drop the row's selection, so it is put back from the state.
    selectActiveBrush();
}

// Slides the editor up until its lower edge meets the top of the list: at a height of 150 the
// centre goes from 75 to -75. The view and brushController are kept, and accessoryButtonTapped
// uses them again.
void PXQuorvinBrushesController::removeEditView()
{
    if (!brushController)
        return;
    auto editorView = brushController->view();
    ui::View::animate(0.2, [editorView] {
        editorView->setCenter({ editorView->center().x, -editorView->frame().height() / 2 });
    });
}

void PXQuorvinBrushesController::updateBrush()
{
    if (auto editor = delegate.lock())
        editor->updatePaintingBrush();
}

// Gives a wide line when the pen moves across the direction it leans in and a narrow one when it
// moves along it. Up to an altitude of 0.25 radians the tilt takes nothing off, so the width runs
// from 3 along the lean to 63 across it; above that the angle's share shrinks linearly.
double PXQuorvinBrushesController::lineWidthForShading(const ui::Touch& touch)
{
    auto p0 = touch.previousLocationIn(view().get());
    auto p1 = touch.locationIn(view().get());
    double azimuth = touch.azimuthAngle(view().get());
    struct { double dx, dy; } u { std::cos(azimuth), std::sin(azimuth) };
    double altitude = touch.altitudeAngle();
    double e = altitude < 0.25 ? 0 : altitude - 0.25;
    double d = std::abs(std::atan2(p1.y - p0.y, p1.x - p0.x) - std::atan2(u.dy, u.dx));
    // The two directions each lie between -pi and pi, so their difference can pass half a turn.
    // For 170 and -170 degrees it is 340, which becomes the true angle of 20.
    if (d > std::numbers::pi)
        d = 2 * std::numbers::pi - d;
    // Moving forwards or backwards along the lean counts the same, so 120 degrees becomes 60.
    // After this d lies between 0 and a quarter turn, and the division below gives 0 to 1.
    if (d > std::numbers::pi / 2)
        d = std::numbers::pi - d;
    double width = (d / (std::numbers::pi / 2)) * 60 * (1 - e / 0.273598775) + 3;
    char line[48];
    // The buffer's size bounds the text, so a long number is cut short in the log while the
    // returned width is unaffected.
    std::snprintf(line, sizeof line, "testVALUE1:%f", width);
    base::log(line);
    return width;
}

// Takes the alpha first and the colour second, the reverse of setBrushColorTint.
void PXQuorvinBrushesController::setBrushTransparency(double alpha, const gfx::Color& color)
{
    setBrushColorTint(color, alpha);
}

// The array parameter is really a pointer, so the caller has to provide room for three doubles.
void PXQuorvinBrushesController::getRGBComponents(double components[3], const gfx::Color& color)
{
    px::PXCanvas::getRGBComponents(components, color);
}

// Only red, green and blue are taken from the colour; its own alpha gives way to the one passed
// in. The result goes to the state alone and color_ keeps its value.
void PXQuorvinBrushesController::setBrushColorTint(const gfx::Color& color, double alpha)
{
    double rgb[3];
    getRGBComponents(rgb, color);
    state().setPaintColor(px::PXColor::colorWithRed(float(rgb[0]), float(rgb[1]), float(rgb[2]), float(alpha)));
}

void PXQuorvinBrushesController::setColor_(std::shared_ptr<px::PXColor> color)
{
    color_ = std::move(color);
}

// Records the colour without touching the state's paint colour; setColor does both.
void PXQuorvinBrushesController::setInitialColor(std::shared_ptr<px::PXColor> color)
{
    setColor_(std::move(color));
}

void PXQuorvinBrushesController::setColor(std::shared_ptr<px::PXColor> color)
{
    // Passed as a copy, because setColor_ moves from its parameter and the pointer is needed again
    // on the next line.
    setColor_(color);
    state().setPaintColor(color);
}

void PXQuorvinBrushesController::accessoryButtonTapped(ui::TableView&, ui::IndexPath path)
{
    auto row = static_cast<size_t>(path.row());
    if (!brushController) {
        state().selectBrushAtIndex(row);
        std::string layout = "QuorvinBrush_iPhone";
        if (isPad()) {
            auto pad = CurrentDeviceCheck::getIPadDeviceName();
            layout = pad == IPadDeviceType::iPadProDevice || pad == IPadDeviceType::iPadProDevice11 ? "QuorvinBrush_iPadPRO" : "QuorvinBrush";
        }
        brushController = PXQuorvinBrushController::create(layout);
        auto editorView = brushController->view();
        editorView->setFrame(view()->bounds());
        // The editor keeps the list's size when the pen picker is laid out
        // again for a turned window, and lays its controls out for it.
        editorView->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
        view()->addSubview(editorView);
        addChild(brushController);
    }
    // Runs on every opening, since a reused editor still holds the brush and colour of the
    // previous one.
    brushController->setBrush(state().brushAtIndex(row));
    brushController->setInitialColor(state().paintColor());
    auto editorView = brushController->view();
    auto b = view()->bounds();
    // The frame is taken from the list's current bounds and placed just above it, then the
    // animation brings it down. At a height of 150 the centre goes from -75 to 75, exactly
    // covering the list.
    editorView->setFrame({ 0, -b.height(), b.width(), b.height() });
    ui::View::animate(0.2, [editorView] { editorView->setCenter({ editorView->center().x, editorView->frame().height() / 2 }); });
    brushController->delegate = sharedAs<PXQuorvinBrushesController>();
}

int PXQuorvinBrushesController::numberOfRows(ui::TableView&, int)
{
    return static_cast<int>(state().brushesCount());
}

std::shared_ptr<ui::TableViewCell> PXQuorvinBrushesController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    std::string name = isPad() ? "BrushCell" : "BrushCell_iPhone";
    // The cast gives null both when no cell is waiting for reuse and when the cell is of another
    // type, and either way a new one is made.
    auto cell = std::dynamic_pointer_cast<PXBrushCell>(table.dequeueReusableCell(name));
    if (!cell)
        cell = PXBrushCell::create(name, isPad() ? 60 : 45);
    // Set on new and reused cells alike, because a reused cell still shows the brush of its former
    // row.
    cell->setBrush(state().brushAtIndex(static_cast<size_t>(path.row())));
    cell->setTable(brushTable);
    return cell;
}

// Rows are looked up by index in the state, so its order has to follow the move or the next
// cellForRow would show the wrong brush.
void PXQuorvinBrushesController::moveRow(ui::TableView&, ui::IndexPath from, ui::IndexPath to)
{
    state().moveBrushAtIndex(static_cast<size_t>(from.row()), static_cast<size_t>(to.row()));
}

// The state changes first, so the editor already finds the new active brush when it is told to
// update.
void PXQuorvinBrushesController::didSelectRow(ui::TableView&, ui::IndexPath path)
{
    state().selectBrushAtIndex(static_cast<size_t>(path.row()));
    if (auto editor = delegate.lock())
        editor->updateActiveIndex();
}

// The table is always in editing mode, and None keeps insert and delete controls off its rows.
ui::TableViewCellEditingStyle PXQuorvinBrushesController::editingStyleForRow(ui::TableView&, ui::IndexPath)
{
    return ui::TableViewCellEditingStyle::None;
}

// Has to match the row height set in viewDidLoad and the height given to PXBrushCell::create, or
// the cells won't fit their rows.
std::optional<double> PXQuorvinBrushesController::heightForRow(ui::TableView&, ui::IndexPath)
{
    return isPad() ? 60 : 45;
}

} // namespace ornivel
