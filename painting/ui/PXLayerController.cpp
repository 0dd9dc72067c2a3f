// The painting engine's own layer panel: one row per layer, each edit recorded as a change.
#include "painting/ui/PXLayerController.h"

#include "painting/model/PXAddLayer.h"
#include "painting/model/PXChangeOpacity.h"
#include "painting/model/PXColor.h"
#include "painting/model/PXDeleteLayer.h"
#include "painting/model/PXEngineFunctions.h"
#include "painting/model/PXModifyLayer.h"
#include "painting/model/PXNotifications.h"
#include "painting/model/PXPainting.h"
#include "painting/model/PXRecordDocumentChange.h"
#include "painting/model/PXRedoChange.h"
#include "painting/model/PXReorderLayers.h"
#include "painting/model/PXUndoChange.h"
#include "painting/model/PXUpdateLayer.h"
#include "painting/ui/PXInterfaceImage.h"
#include "platform/base/Bundle.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/RunLoop.h"
#include "platform/base/UndoManager.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TapGestureRecognizer.h"

#include <algorithm>
#include <cmath>

namespace px {

namespace {

// The painting's index for "no active layer" is compared with this value, the largest size_t.
constexpr size_t kNotFound = static_cast<size_t>(-1);

// The panel's layout: the table, then the opacity row, then (tablet) the
// blend-mode picker.
constexpr gfx::Size kPadPanelSize { 480, 640 };
constexpr double kOpacityRowHeight = 44;
// Only the tablet layout sets this height aside; on the phone each row has its own blend-mode
// button instead.
constexpr double kPickerHeight = 64;
// The dark band the engine's bars draw their white titles and signs for, as
// the brush screens' bars do.
const gfx::Color kBarBand = gfx::Color::rgb8(0x25, 0x25, 0x25);

// Tints a sign for the dark band; a picture that could not be found is passed on as it is.
gfx::Image whiteSign(const gfx::Image& image)
{
    return image ? image.tinted(gfx::Color::white()) : image;
}

// These go into PXModifyLayer as plain numbers, so the values must agree with what that change
// expects.
enum ModifyOperation : int32_t { MergeDown = 0, Clear = 1 };

}

// On a tablet the layer actions sit in the navigation item and are made here. The phone hides the
// navigation bar and gets its own bars in viewDidLoad, so there m_mergeButton stays null.
std::shared_ptr<PXLayerController> PXLayerController::create()
{
    struct Constructible : PXLayerController { };
    auto controller = std::make_shared<Constructible>();
    controller->setTitle(base::localized("Layers"));
    if (!PXDeviceIsPhone()) {
        std::weak_ptr<PXLayerController> weak = controller;
        // Wraps a member function as a callback that holds the controller weakly. The controller
        // owns the items and through them the callbacks, so a strong pointer would form a cycle.
        auto run = [weak](void (PXLayerController::*action)()) {
            return [weak, action] {
                if (auto self = weak.lock())
                    ((*self).*action)();
            };
        };
        auto& item = controller->navigationItem();
        controller->m_mergeButton = ui::BarButtonItem::withImage(interfaceImageNamed("merge.png"), ui::BarButtonItemStyle::Plain,
            run(&PXLayerController::mergeLayerDown));
        // The order matters: enableLayerButtons and didSelectRow take the first left item to be
        // the trash button, while every right item is enabled by whether a layer can be added.
        item.setLeftBarButtonItems({ ui::BarButtonItem::withSystemItem(ui::BarButtonSystemItem::Trash, run(&PXLayerController::deleteLayer)),
            controller->m_mergeButton });
        item.setRightBarButtonItems({ ui::BarButtonItem::withSystemItem(ui::BarButtonSystemItem::Add, run(&PXLayerController::addLayer)),
            ui::BarButtonItem::withImage(interfaceImageNamed("duplicate.png"), ui::BarButtonItemStyle::Plain,
                run(&PXLayerController::duplicateLayer)) });
    }
    return controller;
}

PXLayerController::PXLayerController() = default;

// Observers and pending performs are registered under this object's address, so both are withdrawn
// before the address goes out of use.
PXLayerController::~PXLayerController()
{
    stopObserving();
    base::RunLoop::main().cancelAllPerforms(this);
}

// Turns a layer index into a table row and back, since the table shows the topmost layer first: of
// 5 layers, index 1 is row 3 and row 3 is index 1. An index equal to the count, or a missing
// painting, wraps round to a huge value, which callers catch by comparing the result with the
// number of layers.
size_t PXLayerController::flipIndex(size_t index) const
{
    auto owner = m_painting.lock();
    size_t count = owner ? owner->layers().size() : 0;
    return count - 1 - index;
}

// Rounds to the nearest whole percent where a bare cast would cut off: 0.666 gives "67%", not
// "66%".
std::string PXLayerController::percentText(float fraction)
{
    return std::to_string(static_cast<int>(std::round(fraction * 100))) + "%";
}

// Layout ---------------------------------------------------------------------

void PXLayerController::loadView()
{
    // The view is divided from the bottom up. At 480 by 640 the picker takes 576 to 640, the
    // opacity row 532 to 576 and the table the 532 above. The phone has no picker, so its row
    // starts out at the very bottom until configureForOrientation lifts it over the bottom bar.
    bool phone = PXDeviceIsPhone();
    gfx::Size size = phone ? ui::Screen::main().bounds().size : kPadPanelSize;
    auto root = ui::View::create({ { 0, 0 }, size });
    root->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    double bottom = size.height - (phone ? 0 : kPickerHeight);
    double tableHeight = bottom - kOpacityRowHeight;

    m_layerTable = ui::TableView::create({ 0, 0, size.width, tableHeight });
    m_layerTable->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    root->addSubview(m_layerTable);

    m_opacityPanel = ui::View::create({ 0, tableHeight, size.width, kOpacityRowHeight });
    // The flexible top margin keeps the row at the bottom when the view changes height; the table
    // takes up the difference.
    m_opacityPanel->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleTopMargin);
    auto label = ui::Label::create({ 8, 0, 52, kOpacityRowHeight });
    label->setFont(gfx::Font::systemFont(15, gfx::FontWeight::Medium));
    label->setTextColor(gfx::Color::grey(0.25));
    label->setTextAlignment(gfx::TextAlignment::Right);
    auto slider = PXColorSlider::create({ 68, 9, size.width - 80, 26 });
    slider->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth);
    m_opacityPanel->addSubview(label);
    m_opacityPanel->addSubview(slider);
    root->addSubview(m_opacityPanel);
    m_opacityLabel = label;
    m_opacitySlider = slider;

    if (!phone) {
        auto picker = PXBlendModePicker::create({ 0, bottom, size.width, kPickerHeight });
        picker->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleTopMargin);
        root->addSubview(picker);
        m_blendModePicker = picker;
    }
    setView(root);
}

void PXLayerController::viewDidLoad()
{
    auto self = std::static_pointer_cast<PXLayerController>(shared_from_this());
    // The handlers below are kept by views this controller owns, so they hold it weakly.
    std::weak_ptr<PXLayerController> weak = self;
    view()->setBackgroundColor(gfx::Color::grey(0.95, 1));

    // Dragging and letting go are handled apart: a drag previews the opacity, and the release
    // records it, so one drag makes one change instead of many.
    if (auto slider = opacitySlider()) {
        slider->setMode(PXColorSliderModeAlpha);
        slider->addTarget(this, PXColorSlider::draggingEvents, [weak](ui::Control&) {
            if (auto me = weak.lock())
                me->opacitySliderMoved();
        });
        slider->addTarget(this, PXColorSlider::releaseEvents, [weak](ui::Control&) {
            if (auto me = weak.lock())
                me->takeOpacityFrom();
        });
    }

    // The table stays in editing mode so that rows can be dragged into a new order at any time.
    // Selection has to be allowed explicitly in that mode, or a tap on a row could not activate
    // its layer.
    m_layerTable->setEditing(true);
    m_layerTable->setBackgroundColor(std::nullopt);
    m_layerTable->setAllowsSelectionDuringEditing(true);
    // These pointers share ownership with the controller but point at its data source and delegate
    // bases, so no second reference count is made for the same object.
    m_layerTable->setDataSource(std::shared_ptr<ui::TableViewDataSource>(self, static_cast<ui::TableViewDataSource*>(this)));
    m_layerTable->setDelegate(std::shared_ptr<ui::TableViewDelegate>(self, static_cast<ui::TableViewDelegate*>(this)));
    // A painting set before the view was loaded could not size the rows, as there was no table
    // then; this call makes up for it.
    updateRowHeight();

    if (auto picker = blendModePicker()) {
        picker->setTitles(PXBlendModeDisplayNames());
        // The picker reports by action name instead of by callback: the name arrives in
        // performAction, which passes it on to takeBlendModeFrom.
        picker->setTarget(std::static_pointer_cast<ui::Responder>(self));
        picker->setAction(takeBlendModeAction);
    }

    // A double tap on the table closes the panel, like the dismiss button.
    auto doubleTap = ui::TapGestureRecognizer::create();
    doubleTap->setNumberOfTapsRequired(2);
    doubleTap->addTarget(this, [weak](ui::GestureRecognizer&) {
        if (auto me = weak.lock())
            me->done();
    });
    m_layerTable->addGestureRecognizer(doubleTap);

    if (PXDeviceIsPhone()) {
        topBar()->addEdge();
        topBar()->setBackgroundColor(kBarBand);
        topBar()->setIgnoreTouches(false);
        topBar()->setItems(topBarItems());
        topBar()->setTitle(base::localized("Layers"));
        bottomBar()->addEdge();
        bottomBar()->setBackgroundColor(kBarBand);
        bottomBar()->setIgnoreTouches(false);
        bottomBar()->setItems(bottomBarItems());
    }
    setPreferredContentSize(view()->frame().size);
}

// Made on first use and then handed back. The view owns the bar and the member is weak, so the bar
// must be added to the view before this method returns or it would be lost. Only the width is
// fitted to the view.
std::shared_ptr<PXBar> PXLayerController::topBar()
{
    if (auto bar = m_topBar.lock())
        return bar;
    auto bar = PXBar::topBar();
    gfx::Rect frame = bar->frame();
    bar->setFrame({ frame.origin.x, frame.origin.y, view()->bounds().size.width, frame.size.height });
    view()->addSubview(bar);
    m_topBar = bar;
    return bar;
}

std::shared_ptr<PXBar> PXLayerController::bottomBar()
{
    if (auto bar = m_bottomBar.lock())
        return bar;
    auto bar = PXBar::bottomBar();
    gfx::Rect bounds = view()->bounds();
    double height = bar->frame().size.height;
    // The bar's own height is kept and its lower edge is laid on the view's.
    bar->setFrame({ 0, bounds.size.height - height, bounds.size.width, height });
    view()->addSubview(bar);
    m_bottomBar = bar;
    return bar;
}

std::vector<std::shared_ptr<PXBarItem>> PXLayerController::topBarItems()
{
    std::weak_ptr<PXLayerController> weak = std::static_pointer_cast<PXLayerController>(shared_from_this());
    auto run = [weak](void (PXLayerController::*action)()) {
        return [weak, action] {
            if (auto self = weak.lock())
                ((*self).*action)();
        };
    };
    // The items are kept in members so that enableLayerButtons can switch them on and off. On a
    // tablet these members stay null, which is why each use tests them first.
    m_delete = PXBarItem::barItemWithImage(whiteSign(interfaceImageNamed("trash.png")), run(&PXLayerController::deleteLayer));
    m_duplicate = PXBarItem::barItemWithImage(whiteSign(interfaceImageNamed("duplicate.png")), run(&PXLayerController::duplicateLayer));
    m_add = PXBarItem::barItemWithImage(whiteSign(interfaceImageNamed("add.png")), run(&PXLayerController::addLayer));
    return { m_delete, PXBarItem::flexibleItem(), m_duplicate, m_add };
}

std::vector<std::shared_ptr<PXBarItem>> PXLayerController::bottomBarItems()
{
    std::weak_ptr<PXLayerController> weak = std::static_pointer_cast<PXLayerController>(shared_from_this());
    auto run = [weak](void (PXLayerController::*action)()) {
        return [weak, action] {
            if (auto self = weak.lock())
                ((*self).*action)();
        };
    };
    // Each item takes two pictures, the second for landscape, both tinted white for the band.
    auto item = [&](const char* image, const char* landscape, void (PXLayerController::*action)()) {
        return PXBarItem::barItemWithImage(whiteSign(interfaceImageNamed(image)), whiteSign(interfaceImageNamed(landscape)), run(action));
    };
    m_mergeItem = item("merge.png", "mergeLandscape.png", &PXLayerController::mergeLayerDown);
    m_undo = item("undo.png", "undoLandscape.png", &PXLayerController::undo);
    m_redo = item("redo.png", "redoLandscape.png", &PXLayerController::redo);
    auto dismiss = item("dismiss.png", "dismissLandscape.png", &PXLayerController::done);
    return { m_mergeItem, PXBarItem::flexibleItem(), m_undo, PXBarItem::flexibleItem(), m_redo, PXBarItem::flexibleItem(), dismiss };
}

void PXLayerController::viewWillAppear(bool)
{
    // These cells had a new thumbnail while the panel was out of sight; layerThumbnailChanged put
    // them aside to be refreshed once, here.
    for (auto& cell : m_dirtyThumbnails)
        cell->updateThumbnail();
    m_dirtyThumbnails.clear();
    if (PXDeviceIsPhone()) {
        if (auto navigation = navigationController())
            navigation->setNavigationBarHidden(true, false);
        // The table gets its final height and inset first, so that selectActiveLayer below scrolls
        // within the right area.
        configureForOrientation(ui::Screen::main().interfaceOrientation());
        m_layerTable->setSeparatorStyle(ui::TableViewCellSeparatorStyle::SingleLine);
    }
    // The panel may have been hidden while the painting changed, so the undo state, the buttons
    // and the selected row are all read afresh.
    undoStatusDidChange();
    enableLayerButtons();
    selectActiveLayer();
    m_layerTable->flashScrollIndicators();
}

// Refits the phone's table and opacity row between the bars. The orientation is set first because
// the bar heights read below may depend on it. In a view 568 high with a bottom bar of 44, the
// 44-point row starts at 568 - 44 - 44 = 480, and a table starting at 0 becomes 480 high.
void PXLayerController::configureForOrientation(ui::InterfaceOrientation orientation)
{
    auto top = topBar();
    auto bottom = bottomBar();
    top->setOrientation(orientation);
    bottom->setOrientation(orientation);
    // The table runs on beneath the top bar; the inset lets its first row rest below the bar.
    m_layerTable->setContentInset({ top->frame().size.height, 0, 0, 0 });
    gfx::Rect panel = m_opacityPanel->frame();
    panel.origin.y = view()->bounds().size.height - bottom->frame().size.height - panel.size.height;
    m_opacityPanel->setFrame(panel);
    gfx::Rect table = m_layerTable->frame();
    table.size.height = panel.origin.y - table.origin.y;
    m_layerTable->setFrame(table);
}

void PXLayerController::updateRowHeight()
{
    auto owner = painting();
    double minimum = PXDeviceIsPhone() ? phoneMinimumRowHeight : padMinimumRowHeight;
    double height = minimum;
    // The thumbnail is shown at half size, matching the cell's scaling factor, with 20 points to
    // spare: a picture 300 high asks for 170, unless the minimum is larger. The first layer stands
    // for all of them.
    if (owner && !owner->layers().empty())
        height = std::max(double(owner->layers().front()->thumbnailImageHeight()) * 0.5 + 20, minimum);
    if (m_layerTable)
        m_layerTable->setRowHeight(height);
}

// The painting ----------------------------------------------------------------

void PXLayerController::setPainting(const std::shared_ptr<PXPainting>& painting)
{
    // Setting the same painting again must not register the observers anew.
    if (painting == m_painting.lock())
        return;
    // Observers are removed by their owner, whatever painting they watch, so this has to come
    // before registerNotifications or it would take the new ones away as well. With a null
    // painting nothing is registered again.
    stopObserving();
    m_painting = painting;
    registerNotifications();
    updateRowHeight();
}

void PXLayerController::stopObserving()
{
    base::NotificationCenter::defaultCenter().removeObserver(static_cast<const void*>(this));
    m_observedUndoManager = nullptr;
}

std::shared_ptr<PXLayer> PXLayerController::layerFromNotification(const base::Notification& notification) const
{
    return PXUnboxed(notification, "layer").objectAs<PXLayer>();
}

// Subscribes to the current painting. Each observer names its sender, so changes in another
// painting do not reach this panel. The controller must already be held by a shared pointer when
// this runs.
void PXLayerController::registerNotifications()
{
    auto owner = painting();
    if (!owner)
        return;
    auto& center = base::NotificationCenter::defaultCenter();
    std::weak_ptr<PXLayerController> weak = std::static_pointer_cast<PXLayerController>(shared_from_this());
    const void* sender = owner.get();
    // Handlers receive the controller as an argument instead of capturing it; the weak pointer is
    // locked for the length of the call, and a controller that has gone is skipped.
    auto observe = [&](std::string name, const void* from, std::function<void(PXLayerController&, const base::Notification&)> handler) {
        center.addObserver(this, std::move(name), from, [weak, handler](const base::Notification& notification) {
            if (auto self = weak.lock())
                handler(*self, notification);
        });
    };
    // Undo events are sent by the undo manager, not by the painting, so they are filtered by its
    // address.
    if (auto& undoManager = owner->undoManager()) {
        m_observedUndoManager = undoManager.get();
        for (auto name : { base::UndoManager::DidUndoChangeNotification, base::UndoManager::DidRedoChangeNotification,
                 base::UndoManager::WillCloseUndoGroupNotification })
            observe(std::string(name), m_observedUndoManager, [](PXLayerController& self, const base::Notification&) { self.undoStatusDidChange(); });
    }
    observe(PXActiveLayerChangedNotification, sender, [](PXLayerController& self, const base::Notification&) { self.activeLayerChanged(); });
    observe(PXLayerAddedNotification, sender, [](PXLayerController& self, const base::Notification& n) {
        if (auto layer = self.layerFromNotification(n))
            self.layerAdded(layer);
    });
    // A deletion is reported by the layer's former index, because the layer can no longer be
    // looked up in the painting; without that entry it is ignored.
    observe(PXLayerDeletedNotification, sender, [](PXLayerController& self, const base::Notification& n) {
        if (auto* index = n.userInfo.find("index"))
            self.layerDeleted(size_t(index->integerValue()));
    });
    // Adapts the handlers that take a layer: the layer is read from the notification, and the call
    // is dropped when there is none.
    auto perLayer = [&](const char* name, void (PXLayerController::*handler)(const std::shared_ptr<PXLayer>&)) {
        observe(name, sender, [handler](PXLayerController& self, const base::Notification& n) {
            if (auto layer = self.layerFromNotification(n))
                (self.*handler)(layer);
        });
    };
    perLayer(PXLayerVisibilityChanged, &PXLayerController::layerVisibilityChanged);
    perLayer(PXLayerOpacityChanged, &PXLayerController::layerOpacityChanged);
    perLayer(PXLayerBlendModeChanged, &PXLayerController::layerBlendModeChanged);
    perLayer(PXLayerLockedStatusChanged, &PXLayerController::layerLockedStatusChanged);
    perLayer(PXLayerAlphaLockedStatusChanged, &PXLayerController::layerAlphaLockedStatusChanged);
    perLayer(PXLayerThumbnailChangedNotification, &PXLayerController::layerThumbnailChanged);
    observe(PXLayersReorderedNotification, sender, [](PXLayerController& self, const base::Notification&) { self.layersReordered(); });
}

// Finds the row now showing a layer. The result is null without a painting or table, for a layer
// no longer in the painting, and for a row that has no cell at the moment. Callers can ignore that
// last case, since cellForRow fills in the whole state when the row is next shown.
std::shared_ptr<PXLayerCell> PXLayerController::cellForLayer(const std::shared_ptr<PXLayer>& layer) const
{
    auto owner = painting();
    if (!owner || !layer || !m_layerTable)
        return nullptr;
    size_t index = owner->indexOfLayer(*layer);
    if (index >= owner->layers().size())
        return nullptr;
    return std::dynamic_pointer_cast<PXLayerCell>(m_layerTable->cellForRow(ui::IndexPath::forRow(int(flipIndex(index)), 0)));
}

// The selection waits for the next turn of the run loop, so a table update in progress can finish
// first. It is scheduled under this object's address, which lets the destructor cancel it.
void PXLayerController::nextTurnSelectActiveLayer()
{
    std::weak_ptr<PXLayerController> weak = std::static_pointer_cast<PXLayerController>(shared_from_this());
    base::RunLoop::main().perform(this, "selectActiveLayer", 0, [weak] {
        if (auto self = weak.lock())
            self->selectActiveLayer();
    });
}

void PXLayerController::undoStatusDidChange()
{
    auto owner = painting();
    // Without a painting or an undo manager both buttons are off.
    auto* undoManager = owner ? owner->undoManager().get() : nullptr;
    if (m_undo)
        m_undo->setEnabled(undoManager && undoManager->canUndo());
    if (m_redo)
        m_redo->setEnabled(undoManager && undoManager->canRedo());
}

void PXLayerController::activeLayerChanged()
{
    nextTurnSelectActiveLayer();
    enableLayerButtons();
}

// The painting already holds the new layer, so the index and the flip count it: a layer added on
// top of three has index 3 of 4 and goes in as row 0.
void PXLayerController::layerAdded(const std::shared_ptr<PXLayer>& layer)
{
    auto owner = painting();
    if (!owner || !m_layerTable)
        return;
    view()->endEditing(true);
    size_t index = owner->indexOfLayer(*layer);
    m_layerTable->beginUpdates();
    m_layerTable->insertRows({ ui::IndexPath::forRow(int(flipIndex(index)), 0) }, ui::TableViewRowAnimation::Fade);
    m_layerTable->endUpdates();
    enableLayerButtons();
    // Layers above the new one have moved up by one, so their rows need new numbers.
    updateCellIndices();
    nextTurnSelectActiveLayer();
}

void PXLayerController::layerDeleted(size_t formerIndex)
{
    auto owner = painting();
    if (!owner || !m_layerTable)
        return;
    view()->endEditing(true);
    // The painting has already lost the layer: its row, counted against the
    // table's one row more, is flipIndex(formerIndex) + 1.
    int row = int(owner->layers().size()) - int(formerIndex);
    // Deleting index 1 of four layers leaves three, so the row is 3 - 1 = 2. A row the table does
    // not have is skipped, as asking to delete it would be an error.
    if (row >= 0 && row < m_layerTable->numberOfRows(0))
        m_layerTable->deleteRows({ ui::IndexPath::forRow(row, 0) }, ui::TableViewRowAnimation::Fade);
    enableLayerButtons();
    updateCellIndices();
}

void PXLayerController::layersReordered()
{
    // A drag in the table has moved its row already; a reorder made
    // elsewhere (an undo or redo of one, say) has not, and the rows would go
    // on showing the old order.
    auto owner = painting();
    if (owner && m_layerTable) {
        bool rowsMatch = true;
        // Checking the visible rows is enough: the others get their layer from the painting when
        // they come into view.
        for (auto& cell : m_layerTable->visibleCells()) {
            auto layerCell = std::dynamic_pointer_cast<PXLayerCell>(cell);
            auto path = m_layerTable->indexPathForCell(*cell);
            if (!layerCell || !path)
                continue;
            size_t index = flipIndex(size_t(path->row()));
            if (index >= owner->layers().size() || owner->layers()[index] != layerCell->paintingLayer())
                rowsMatch = false;
        }
        if (!rowsMatch) {
            // Rows are built anew here, so the active layer's row is selected again on the next
            // turn.
            m_layerTable->reloadData();
            nextTurnSelectActiveLayer();
        }
    }
    updateCellIndices();
    enableLayerButtons();
}

void PXLayerController::layerVisibilityChanged(const std::shared_ptr<PXLayer>& layer)
{
    if (auto cell = cellForLayer(layer))
        cell->updateVisibilityButton();
    enableLayerButtons();
}

void PXLayerController::layerLockedStatusChanged(const std::shared_ptr<PXLayer>& layer)
{
    if (auto cell = cellForLayer(layer))
        cell->updateLockedStatusButton();
    enableLayerButtons();
}

void PXLayerController::layerAlphaLockedStatusChanged(const std::shared_ptr<PXLayer>& layer)
{
    if (auto cell = cellForLayer(layer))
        cell->updateAlphaLockedStatusButton();
}

void PXLayerController::layerBlendModeChanged(const std::shared_ptr<PXLayer>& layer)
{
    // The phone shows the mode in the layer's own row. The tablet's picker shows the active
    // layer's mode, so it is read again whichever layer changed.
    if (PXDeviceIsPhone()) {
        if (auto cell = cellForLayer(layer))
            cell->updateBlendMode();
    } else {
        updateBlendMode();
    }
}

void PXLayerController::layerOpacityChanged(const std::shared_ptr<PXLayer>& layer)
{
    if (auto cell = cellForLayer(layer))
        cell->updateOpacity();
    // The slider and its label belong to the active layer, so they are refreshed from that one and
    // not from the layer passed in.
    updateOpacity();
}

void PXLayerController::layerThumbnailChanged(const std::shared_ptr<PXLayer>& layer)
{
    auto cell = cellForLayer(layer);
    if (!cell)
        return;
    // While the panel is hidden the cell is only noted, and viewWillAppear refreshes it. Several
    // changes to one layer then cost a single refresh, which uses whatever layer the cell shows by
    // that time.
    if (isVisible())
        cell->updateThumbnail();
    else
        m_dirtyThumbnails.insert(cell);
}

// Renumbers the visible rows in a later turn, once the table has settled after an insertion,
// deletion or move. The posted block has no owner to cancel it by, so it checks for itself that
// the controller still exists.
void PXLayerController::updateCellIndices()
{
    std::weak_ptr<PXLayerController> weak = std::static_pointer_cast<PXLayerController>(shared_from_this());
    base::RunLoop::main().post([weak] {
        auto self = weak.lock();
        if (!self || !self->m_layerTable)
            return;
        for (auto& cell : self->m_layerTable->visibleCells())
            if (auto layerCell = std::dynamic_pointer_cast<PXLayerCell>(cell))
                layerCell->updateIndex();
    });
}

// Makes the table, the slider and the picker agree with the painting's active layer. The two
// controls are updated before the index is examined, so they follow even when the right row is
// selected already.
void PXLayerController::selectActiveLayer()
{
    auto owner = painting();
    if (!owner || !m_layerTable)
        return;
    updateOpacity();
    updateBlendMode();
    size_t active = owner->indexOfActiveLayer();
    // The index can be missing or stale; flipping it would give a row that does not exist.
    if (active == kNotFound || active >= owner->layers().size())
        return;
    int target = int(flipIndex(active));
    auto selected = m_layerTable->indexPathForSelectedRow();
    // If the right row is already selected, it is left alone and at most scrolled into view.
    if (selected && selected->row() == target) {
        scrollToSelectedRowIfNotVisible();
        return;
    }
    int count = int(owner->layers().size());
    // Every row is visited, not just the last selected one, so that a stray highlight cannot
    // remain beside the new selection.
    for (int row = 0; row < count; ++row) {
        auto path = ui::IndexPath::forRow(row, 0);
        if (row == target) {
            m_layerTable->selectRow(path, false, ui::TableViewScrollPosition::Middle);
        } else {
            // The cell is cleared directly as well as through the table, which also returns its
            // number and icons to their dark ink. Rows without a cell need only the table's call.
            if (auto cell = m_layerTable->cellForRow(path))
                cell->setSelected(false);
            m_layerTable->deselectRow(path, false);
        }
    }
}

void PXLayerController::scrollToSelectedRowIfNotVisible()
{
    auto selected = m_layerTable->indexPathForSelectedRow();
    if (!selected)
        return;
    auto cell = m_layerTable->cellForRow(*selected);
    // The table's bounds move with its scroll position, so a frame that misses them lies out of
    // sight. A row that shows even in part is left where it is.
    if (!cell || !cell->frame().intersects(m_layerTable->bounds()))
        m_layerTable->scrollToNearestSelectedRow(ui::TableViewScrollPosition::Middle, false);
}

// Asks the painting what it allows and sets both groups of buttons from the answers: the tablet's
// navigation items and the phone's bar items. Whichever group was not made is empty or null and is
// skipped. Duplicating makes a layer too, so it follows canAdd.
void PXLayerController::enableLayerButtons()
{
    auto owner = painting();
    bool canDelete = owner && owner->canDeleteLayer();
    bool canAdd = owner && owner->canAddLayer();
    bool canMerge = owner && owner->canMergeDown();
    auto& item = navigationItem();
    if (!item.leftBarButtonItems().empty())
        item.leftBarButtonItems().front()->setEnabled(canDelete);
    for (auto& button : item.rightBarButtonItems())
        button->setEnabled(canAdd);
    if (m_delete)
        m_delete->setEnabled(canDelete);
    if (m_duplicate)
        m_duplicate->setEnabled(canAdd);
    if (m_add)
        m_add->setEnabled(canAdd);
    if (m_mergeItem)
        m_mergeItem->setEnabled(canMerge);
    if (m_mergeButton)
        m_mergeButton->setEnabled(canMerge);
}

// Edits ---------------------------------------------------------------------

void PXLayerController::addLayer()
{
    auto owner = painting();
    if (!owner)
        return;
    size_t active = owner->indexOfActiveLayer();
    // The new layer goes directly above the active one: with index 2 active it becomes 3. With
    // none active it goes on top of all.
    size_t index = active == kNotFound ? owner->layers().size() : active + 1;
    PXRecordDocumentChange(*owner, PXAddLayer::addLayerAtIndex(index));
}

void PXLayerController::deleteLayer()
{
    auto owner = painting();
    auto layer = owner ? owner->activeLayer() : nullptr;
    if (!layer)
        return;
    // A painting keeps at least one layer: with two or more the active one is deleted, but the
    // last is cleared instead.
    if (owner->layers().size() > 1)
        PXRecordDocumentChange(*owner, PXDeleteLayer::deleteLayer(*layer));
    else
        PXRecordDocumentChange(*owner, PXModifyLayer::modifyLayer(*layer, Clear));
}

void PXLayerController::duplicateLayer()
{
    if (auto owner = painting())
        owner->duplicateActiveLayer();
}

// This method checks only that there is an active layer; enableLayerButtons turns the button off
// when canMergeDown() says no.
void PXLayerController::mergeLayerDown()
{
    auto owner = painting();
    if (auto layer = owner ? owner->activeLayer() : nullptr)
        PXRecordDocumentChange(*owner, PXModifyLayer::modifyLayer(*layer, MergeDown));
}

void PXLayerController::moveRow(ui::TableView&, ui::IndexPath from, ui::IndexPath to)
{
    auto owner = painting();
    if (!owner || from.row() == to.row())
        return;
    // Both rows are flipped against the same count, since a move adds and removes nothing. With
    // four layers, dragging row 0 to row 2 moves the layer at index 3 to index 1.
    size_t source = flipIndex(size_t(from.row()));
    if (source >= owner->layers().size())
        return;
    auto layer = owner->layers()[source];
    // The table has already moved its row by now, so layersReordered finds the visible rows in
    // order and does not reload them.
    PXRecordDocumentChange(*owner, PXReorderLayers::moveLayer(*layer, int32_t(flipIndex(size_t(to.row())))));
}

void PXLayerController::undo()
{
    auto owner = painting();
    // The button may lag behind the undo manager, so it is asked again before anything is
    // recorded. The undo is itself recorded as a change, as redo is below.
    if (owner && owner->undoManager() && owner->undoManager()->canUndo())
        PXRecordDocumentChange(*owner, PXUndoChange::undoChange());
}

void PXLayerController::redo()
{
    auto owner = painting();
    if (owner && owner->undoManager() && owner->undoManager()->canRedo())
        PXRecordDocumentChange(*owner, PXRedoChange::redoChange());
}

void PXLayerController::done()
{
    if (auto host = m_delegate.lock())
        host->dismissViewController(*this);
}

void PXLayerController::updateOpacity()
{
    auto owner = painting();
    auto layer = owner ? owner->activeLayer() : nullptr;
    if (!layer)
        return;
    // The opacity reaches the slider as the alpha of a white colour, in keeping with the alpha
    // mode set in viewDidLoad.
    if (auto slider = opacitySlider())
        slider->setColor(PXColor::colorWithWhite(1, layer->layerOpacity()));
    if (auto label = opacityLabel())
        label->setText(percentText(layer->layerOpacity()));
}

// Previews a drag on the label, the selected row's thumbnail and the slider's own colour. The
// layer keeps its opacity until takeOpacityFrom runs on release.
void PXLayerController::opacitySliderMoved()
{
    auto slider = opacitySlider();
    if (!slider)
        return;
    float value = slider->floatValue();
    if (auto label = opacityLabel())
        label->setText(percentText(value));
    if (auto selected = m_layerTable->indexPathForSelectedRow())
        if (auto cell = std::dynamic_pointer_cast<PXLayerCell>(m_layerTable->cellForRow(*selected)))
            cell->setOpacity(value);
    slider->setColor(PXColor::colorWithWhite(1, value));
}

void PXLayerController::takeOpacityFrom()
{
    auto owner = painting();
    auto layer = owner ? owner->activeLayer() : nullptr;
    auto slider = opacitySlider();
    if (!layer || !slider)
        return;
    float value = slider->floatValue();
    // A slider let go at the value it started from records nothing, so no empty step is left to
    // undo.
    if (value != layer->layerOpacity())
        PXRecordDocumentChange(*owner, PXChangeOpacity::changeOpacity(value, *layer));
}

void PXLayerController::updateBlendMode()
{
    auto owner = painting();
    auto layer = owner ? owner->activeLayer() : nullptr;
    auto picker = blendModePicker();
    if (!layer || !picker)
        return;
    auto& modes = PXSupportedBlendModes();
    auto found = std::find(modes.begin(), modes.end(), layer->blendMode());
    // The picker's index is the mode's place in PXSupportedBlendModes(), so its titles must come
    // in the same order. A mode outside that list is shown as the first entry.
    size_t index = found == modes.end() ? 0 : size_t(found - modes.begin());
    // The choice is made silently: one that fired the picker's action would come back through
    // takeBlendModeFrom as if the user had made it.
    if (index != picker->selectedIndex())
        picker->chooseItemAtIndexSilent(index);
}

void PXLayerController::takeBlendModeFrom()
{
    auto owner = painting();
    auto picker = blendModePicker();
    auto& modes = PXSupportedBlendModes();
    // An index past the last mode is refused before it is used to read the list.
    if (!owner || !picker || picker->selectedIndex() >= modes.size())
        return;
    setBlendMode(modes[picker->selectedIndex()], owner->activeLayer());
}

bool PXLayerController::canPerformAction(std::string_view action, const std::shared_ptr<ui::Responder>& sender) const
{
    // Claims the picker's action; any other goes to the base class, in step with performAction.
    return action == takeBlendModeAction || ui::ViewController::canPerformAction(action, sender);
}

bool PXLayerController::performAction(std::string_view action, const std::shared_ptr<ui::Responder>& sender)
{
    if (action != takeBlendModeAction)
        return ui::ViewController::performAction(action, sender);
    takeBlendModeFrom();
    return true;
}

// Both the tablet's picker and the phone's sheet end here. The layer may be null, as when it was
// deleted while the sheet was open, and then nothing happens.
void PXLayerController::setBlendMode(PXBlendMode mode, const std::shared_ptr<PXLayer>& layer)
{
    auto owner = painting();
    if (!owner || !layer)
        return;
    std::string name = base::localized("Blend Mode: %@");
    // The mode's display name replaces the two characters of the placeholder; a translation
    // without the placeholder is used as it stands.
    if (auto at = name.find("%@"); at != std::string::npos)
        name.replace(at, 2, PXBlendModeDisplayName(mode).value_or(""));
    // Named before the mode is compared: with nothing recorded in this turn,
    // the empty action group and its name are dropped.
    if (auto& undoManager = owner->undoManager())
        undoManager->setActionName(name);
    if (layer->blendMode() == mode)
        return;
    // The new mode is set on a settings copy and recorded, so the live layer is not touched here.
    auto copy = PXLayerSettingsCopy(*layer);
    if (!copy)
        return;
    copy->setBlendMode(mode);
    PXRecordDocumentChange(*owner, PXUpdateLayer::updateLayer(copy));
}

// Shows the phone's list of modes for one row's layer, which need not be the active one. The
// member keeps the sheet alive until it is dismissed.
void PXLayerController::editBlendModeForLayer(const std::shared_ptr<PXLayer>& layer)
{
    auto self = std::static_pointer_cast<PXLayerController>(shared_from_this());
    std::weak_ptr<PXLayerController> weak = self;
    std::weak_ptr<PXLayer> weakLayer = layer;
    m_blendModeSheet = PXActionSheet::sheet();
    auto& modes = PXSupportedBlendModes();
    for (size_t i = 0; i < modes.size(); ++i) {
        PXBlendMode mode = modes[i];
        // Each button captures its own mode by value, and the layer weakly, so an open sheet does
        // not keep a deleted layer alive.
        m_blendModeSheet->addButtonWithTitle(PXBlendModeDisplayName(mode).value_or(""), [weak, weakLayer, mode](PXTagProvider&) {
            if (auto me = weak.lock())
                me->setBlendMode(mode, weakLayer.lock());
        });
    }
    m_blendModeSheet->addCancelButton();
    m_blendModeSheet->setDelegate(std::shared_ptr<PXActionSheetDelegate>(self, static_cast<PXActionSheetDelegate*>(this)));
    present(m_blendModeSheet->platformSheet(), true);
}

void PXLayerController::actionSheetDismissed(PXActionSheet& sheet)
{
    // Only the sheet now held is released, so a late message from an earlier one cannot drop its
    // successor.
    if (m_blendModeSheet.get() == &sheet)
        m_blendModeSheet.reset();
}

// Table ---------------------------------------------------------------------

int PXLayerController::numberOfRows(ui::TableView&, int)
{
    auto owner = painting();
    return owner ? int(owner->layers().size()) : 0;
}

std::shared_ptr<ui::TableViewCell> PXLayerController::cellForRow(ui::TableView& table, ui::IndexPath indexPath)
{
    auto owner = painting();
    // A recycled cell already has its delegate and layout; both are given only to a new one.
    auto cell = std::dynamic_pointer_cast<PXLayerCell>(table.dequeueReusableCell(PXLayerCell::reuseIdentifier));
    if (!cell) {
        cell = PXLayerCell::cellFromLayout(PXDeviceIsPhone());
        auto self = std::static_pointer_cast<PXLayerController>(shared_from_this());
        cell->setDelegate(std::shared_ptr<PXLayerCellDelegate>(self, static_cast<PXLayerCellDelegate*>(this)));
    }
    size_t index = flipIndex(size_t(indexPath.row()));
    // A row with no matching layer, or a missing painting, leaves the cell without an update
    // instead of reading past the end.
    if (owner && index < owner->layers().size())
        cell->setPaintingLayer(owner->layers()[index]);
    return cell;
}

void PXLayerController::didSelectRow(ui::TableView&, ui::IndexPath indexPath)
{
    auto owner = painting();
    if (!owner)
        return;
    view()->endEditing(true);
    // The tapped row is flipped back to a layer index: the top row of five activates index 4.
    owner->activateLayerAtIndex(flipIndex(size_t(indexPath.row())));
    bool canDelete = owner->canDeleteLayer();
    auto& item = navigationItem();
    // The delete buttons are set straight from the painting's answer for the newly active layer.
    if (!item.leftBarButtonItems().empty())
        item.leftBarButtonItems().front()->setEnabled(canDelete);
    if (m_delete)
        m_delete->setEnabled(canDelete);
}

}
