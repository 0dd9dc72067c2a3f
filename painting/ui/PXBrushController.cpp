// The engine's brush settings screen: stroke preview, stamp generators and one row per property.
#include "painting/ui/PXBrushController.h"

#include "painting/model/PXEngineFunctions.h"
#include "painting/model/PXNotifications.h"
#include "painting/render/PXActiveState.h"
#include "painting/render/PXBrush.h"
#include "painting/render/PXProperty.h"
#include "painting/ui/PXInterfaceImage.h"
#include "platform/base/Bundle.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/RunLoop.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace px {

namespace {

// The sizes of the "Brush" layout: the preview on top, then the picker,
// then the table of properties.
constexpr gfx::Size kBrushLayoutSize { 320, 480 };
// Stacked from here, the preview covers 40 to 140, the picker 140 to 240, and the table the
// remaining 240 points down to 480. The space above the preview equals the height of a phone's
// tool bar.
constexpr double kPreviewTop = 40;
constexpr double kPreviewHeight = 100;
constexpr double kPickerHeight = 100;

}

std::shared_ptr<PXBrushController> PXBrushController::create()
{
    struct Constructible : PXBrushController { };
    auto controller = std::make_shared<Constructible>();
    // The controller owns the button and the button owns this closure, so a strong pointer would
    // form a cycle and the controller would never be destroyed.
    std::weak_ptr<PXBrushController> weak = controller;
    controller->setTitle(base::localized("Brush"));
    controller->m_refreshButton = ui::BarButtonItem::withSystemItem(ui::BarButtonSystemItem::Refresh, [weak] {
        if (auto self = weak.lock())
            self->randomize();
    });
    controller->navigationItem().setRightBarButtonItem(controller->m_refreshButton);
    return controller;
}

PXBrushController::PXBrushController() = default;

PXBrushController::~PXBrushController()
{
    // Observers and the delayed preview update are both registered under this address, so they are
    // withdrawn before it becomes invalid.
    base::NotificationCenter::defaultCenter().removeObserver(static_cast<const void*>(this));
    base::RunLoop::main().cancelAllPerforms(this);
}

// Builds the views at the layout's nominal size and leaves the rest to autoresizing: widths follow
// the screen, and extra height goes to the table. The brush is not consulted here; viewDidLoad and
// setBrush fill the views in, whichever order they come in.
void PXBrushController::loadView()
{
    auto root = ui::View::create({ { 0, 0 }, kBrushLayoutSize });
    root->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    double width = kBrushLayoutSize.width;
    m_preview = ui::ImageView::create({ 0, kPreviewTop, width, kPreviewHeight });
    m_preview->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth);
    m_picker = PXStampPicker::create({ 0, kPreviewTop + kPreviewHeight, width, kPickerHeight });
    m_picker->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth);
    double tableTop = kPreviewTop + kPreviewHeight + kPickerHeight;
    m_propertyTable = ui::TableView::create({ 0, tableTop, width, kBrushLayoutSize.height - tableTop });
    m_propertyTable->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    root->addSubview(m_preview);
    root->addSubview(m_picker);
    root->addSubview(m_propertyTable);
    setView(root);
}

void PXBrushController::viewDidLoad()
{
    auto self = std::static_pointer_cast<PXBrushController>(shared_from_this());
    view()->setBackgroundColor(gfx::Color::grey(1, 1));

    m_propertyTable->setRowHeight(64);
    m_propertyTable->setAllowsSelection(false);
    m_propertyTable->setSectionHeaderHeight(0);
    m_propertyTable->setSectionFooterHeight(0);
    m_propertyTable->setBackgroundColor(gfx::Color::grey(0.95, 1));
    // These pointers share the controller's own reference count while pointing at its data source
    // and delegate parts. A fresh shared_ptr made from this would start a second count and destroy
    // the controller twice.
    m_propertyTable->setDataSource(std::shared_ptr<ui::TableViewDataSource>(self, static_cast<ui::TableViewDataSource*>(this)));
    m_propertyTable->setDelegate(std::shared_ptr<ui::TableViewDelegate>(self, static_cast<ui::TableViewDelegate*>(this)));

    configurePreview();

    // Collected in the order of canonicalGenerators(), so that a picker index is also an index
    // into that list. takeGeneratorFrom relies on this.
    std::vector<gfx::Image> previews;
    for (auto& generator : PXActiveState::sharedInstance().canonicalGenerators())
        previews.push_back(generator->preview());
    m_picker->setImages(previews);
    // Set after the images, so that the picker's first choice of item 0 is
    // silent; the action then travels up the responder chain to this screen.
    m_picker->setAction(takeGeneratorAction);
    // Covers a brush set before the view was loaded, when setBrush had no picker to move.
    if (auto brush = m_brush.lock(); brush && brush->generator())
        m_picker->chooseItemAtIndex(PXActiveState::sharedInstance().indexForGeneratorClass(brush->generator()->kindName()));

    m_preview->setContentMode(ui::ContentMode::Center);
    setPreferredContentSize(view()->frame().size);

    // A tablet gets no PXBars here and relies on the refresh button in the navigation item. On a
    // phone the first call to topBar() also creates the bar and adds it to the view.
    if (PXDeviceIsPhone()) {
        // The bar's white back button and title stand on a dark band, the
        // stamp picker's colour, rather than on the white screen.
        auto backdrop = ui::View::create(topBar()->frame());
        backdrop->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth);
        backdrop->setBackgroundColor(m_picker->backgroundColor());
        view()->insertSubview(backdrop, 0);
        topBar()->setIgnoreTouches(true);
        topBar()->setItems(barItems());
        bottomBar()->setItems(bottomBarItems());
    }
    // Comes after the bars are filled, because m_randomize does not exist until barItems() has
    // run.
    enableRandomizeButton();
}

// The engine draws stroke previews in white for dark screens; this screen is
// white, so the preview shows the stroke's shape in a dark tint.
static gfx::Image previewForWhiteScreen(const gfx::Image& stroke)
{
    return stroke ? stroke.withRenderingMode(gfx::Image::RenderingMode::AlwaysTemplate) : stroke;
}

void PXBrushController::configurePreview()
{
    // The preview image is a template, so its shape is painted in this tint and its own colours do
    // not show.
    m_preview->setTintColor(gfx::Color::grey(0.2));
    // Without a live brush the preview stays empty until setBrush and a later update provide an
    // image.
    if (auto brush = m_brush.lock())
        m_preview->setImage(previewForWhiteScreen(brush->previewImageWithSize(m_preview->bounds().size)));
    auto doubleTap = ui::TapGestureRecognizer::create();
    doubleTap->setNumberOfTapsRequired(2);
    std::weak_ptr<PXBrushController> weak = std::static_pointer_cast<PXBrushController>(shared_from_this());
    doubleTap->addTarget(this, [weak](ui::GestureRecognizer&) {
        if (auto self = weak.lock())
            self->previewDoubleTapped();
    });
    m_preview->addGestureRecognizer(doubleTap);
    // The recogniser sits on the image view itself, so that view has to accept touches for the
    // double tap to arrive.
    m_preview->setUserInteractionEnabled(true);
}

void PXBrushController::viewWillAppear(bool)
{
    // Limited to phones because configureForOrientation goes through topBar() and bottomBar(),
    // which would create the bars on a tablet too.
    if (PXDeviceIsPhone())
        configureForOrientation(ui::Screen::main().interfaceOrientation());
}

std::shared_ptr<PXBar> PXBrushController::topBar()
{
    // The view owns the bar and the controller keeps a weak pointer, so the bar goes away with its
    // view and is built anew on the next request.
    if (auto bar = m_topBar.lock())
        return bar;
    auto bar = PXBar::topBar();
    gfx::Rect frame = bar->frame();
    // A new bar does not know the screen, so its width is taken from the view; origin and height
    // stay as the bar chose them.
    frame.size.width = view()->bounds().size.width;
    bar->setFrame(frame);
    view()->addSubview(bar);
    m_topBar = bar;
    return bar;
}

std::shared_ptr<PXBar> PXBrushController::bottomBar()
{
    if (auto bar = m_bottomBar.lock())
        return bar;
    auto bar = PXBar::bottomBar();
    gfx::Rect bounds = view()->bounds();
    double height = bar->frame().size.height;
    // Placed against the bottom edge: in a view 480 high, a bar of 40 starts at y = 440.
    bar->setFrame({ bar->frame().origin.x, bounds.size.height - height, bounds.size.width, height });
    view()->addSubview(bar);
    m_bottomBar = bar;
    return bar;
}

std::vector<std::shared_ptr<PXBarItem>> PXBrushController::barItems()
{
    std::weak_ptr<PXBrushController> weak = std::static_pointer_cast<PXBrushController>(shared_from_this());
    auto back = PXBarItem::backButtonWithTitle(base::localized("Brushes"), [weak] {
        if (auto self = weak.lock())
            self->goBack();
    });
    // White, like the back button, on the dark band behind the bar.
    auto white = [](const gfx::Image& image) { return image ? image.tinted(gfx::Color::white()) : image; };
    // Kept in a member so that enableRandomizeButton can reach it. Calling barItems() again
    // replaces it, and the earlier item is no longer updated.
    m_randomize = PXBarItem::barItemWithImage(white(interfaceImageNamed("refresh.png")), white(interfaceImageNamed("refreshLandscape.png")), [weak] {
        if (auto self = weak.lock())
            self->randomize();
    });
    // The flexible gap takes up the spare width, which puts the back button at the left and the
    // randomize button at the right.
    return { PXBarItem::fixedItemWithWidth(4), back, PXBarItem::flexibleItem(), m_randomize };
}

std::vector<std::shared_ptr<PXBarItem>> PXBrushController::bottomBarItems()
{
    std::weak_ptr<PXBrushController> weak = std::static_pointer_cast<PXBrushController>(shared_from_this());
    auto dismiss = PXBarItem::barItemWithImage(interfaceImageNamed("dismiss.png"), interfaceImageNamed("dismissLandscape.png"), [weak] {
        if (auto self = weak.lock())
            self->done();
    });
    // With the gap in front, the dismiss button ends up at the right edge.
    return { PXBarItem::flexibleItem(), dismiss };
}

void PXBrushController::configureForOrientation(ui::InterfaceOrientation orientation)
{
    topBar()->setOrientation(orientation);
    bottomBar()->setOrientation(orientation);
    // Lets the last rows scroll out from under the bottom bar, up to 10 points of it: a bar 40
    // high gives an inset of 30.
    m_propertyTable->setContentInset({ 0, 0, bottomBar()->frame().size.height - 10, 0 });
}

void PXBrushController::setBrush(const std::shared_ptr<PXBrush>& brush)
{
    // Held weakly, so the screen does not keep a brush alive. Methods that use it lock it first
    // and cope with a brush that is gone.
    m_brush = brush;
    auto& center = base::NotificationCenter::defaultCenter();
    // Registrations for the previous brush are dropped before the new ones are made; otherwise its
    // changes would keep redrawing this screen, and setting one brush twice would double the
    // calls.
    center.removeObserver(static_cast<const void*>(this));
    std::weak_ptr<PXBrushController> weak = std::static_pointer_cast<PXBrushController>(shared_from_this());
    center.addObserver(this, PXBrushPropertyChanged, brush.get(), [weak](const base::Notification&) {
        if (auto self = weak.lock())
            self->brushChanged();
    });
    // A changed generator arrives inside the notification and is handed on, while the replaced
    // case below needs no payload because it reads from the brush.
    center.addObserver(this, PXBrushGeneratorChanged, brush.get(), [weak](const base::Notification& notification) {
        if (auto self = weak.lock())
            self->brushGeneratorChanged(PXUnboxed(notification, "generator").objectAs<PXStampGenerator>());
    });
    center.addObserver(this, PXBrushGeneratorReplaced, brush.get(), [weak](const base::Notification&) {
        if (auto self = weak.lock())
            self->brushGeneratorReplaced();
    });
    // Done before the picker moves, so that a choice sent by the picker finds the list already
    // holding this generator.
    if (brush && brush->generator())
        PXActiveState::sharedInstance().setCanonicalGenerator(brush->generator());
    // Before the view is loaded there is neither picker nor table. Both are skipped then, and
    // viewDidLoad selects the item later.
    if (m_picker && brush && brush->generator())
        m_picker->chooseItemAtIndex(PXActiveState::sharedInstance().indexForGeneratorClass(brush->generator()->kindName()));
    enableRandomizeButton();
    // The table's sections and rows come straight from the brush, so a different brush needs a
    // full reload.
    if (m_propertyTable)
        m_propertyTable->reloadData();
}

void PXBrushController::brushChanged()
{
    std::weak_ptr<PXBrushController> weak = std::static_pointer_cast<PXBrushController>(shared_from_this());
    // Rendering a stroke is the costly part, so requests are merged under one key: several
    // property changes in a row, as from a dragged slider, need one new preview. The button below
    // is cheap and is updated at once.
    base::RunLoop::main().performCoalesced(this, "updatePreview", 0, [weak] {
        if (auto self = weak.lock())
            self->updatePreview();
    });
    enableRandomizeButton();
}

void PXBrushController::updatePreview()
{
    auto brush = m_brush.lock();
    // The delayed call can arrive when the brush is gone or before the view is loaded. loadView
    // creates the picker and the preview together, so testing the picker covers both.
    if (!brush || !m_picker)
        return;
    ++m_previewRenders;
    // The selected stamp is redrawn as well, since a property of the generator can change its
    // look. With nothing selected there is no picker image to replace.
    if (brush->generator() && m_picker->selectedIndex() != PXStripPicker::noSelection)
        m_picker->setImage(brush->generator()->preview().withRenderingMode(gfx::Image::RenderingMode::AlwaysTemplate), m_picker->selectedIndex());
    m_preview->setImage(previewForWhiteScreen(brush->previewImageWithSize(m_preview->bounds().size)));
}

void PXBrushController::brushGeneratorChanged(const std::shared_ptr<PXStampGenerator>& generator)
{
    // The list is updated before the refresh is requested, so a later choice in the picker copies
    // the generator in its current state.
    if (generator)
        PXActiveState::sharedInstance().setCanonicalGenerator(generator);
    brushChanged();
}

// Unlike brushChanged, this draws the preview immediately and reloads the table, because another
// generator can bring other properties and so other rows.
void PXBrushController::brushGeneratorReplaced()
{
    if (auto brush = m_brush.lock(); brush && m_preview) {
        ++m_previewRenders;
        m_preview->setImage(previewForWhiteScreen(brush->previewImageWithSize(m_preview->bounds().size)));
    }
    if (m_propertyTable)
        m_propertyTable->reloadData();
    enableRandomizeButton();
}

void PXBrushController::enableRandomizeButton()
{
    auto brush = m_brush.lock();
    // Evaluated left to right, so a missing brush or generator gives false without being
    // dereferenced.
    bool canRandomize = brush && brush->generator() && brush->generator()->canRandomize();
    // This button exists once the phone bars have been filled; on a tablet the pointer stays null
    // and the navigation button alone is updated.
    if (m_randomize)
        m_randomize->setEnabled(canRandomize);
    if (m_refreshButton)
        m_refreshButton->setEnabled(canRandomize);
}

void PXBrushController::randomize()
{
    // Acts on the generator the brush holds now, and does nothing when the brush or its generator
    // is missing.
    if (auto brush = m_brush.lock(); brush && brush->generator())
        brush->generator()->resetSeed();
}

void PXBrushController::takeGeneratorFrom(const PXStampPicker& picker)
{
    auto brush = m_brush.lock();
    auto& canonical = PXActiveState::sharedInstance().canonicalGenerators();
    // The index is checked against the list before use: with 5 generators 0 to 4 pass, and
    // anything larger leaves the brush as it is.
    if (!brush || picker.selectedIndex() >= canonical.size())
        return;
    // The brush gets a copy, so two brushes that take the same entry do not end up sharing one
    // generator object.
    brush->setGenerator(canonical[picker.selectedIndex()]->copy());
}

void PXBrushController::previewDoubleTapped()
{
    if (auto brush = m_brush.lock())
        brush->restoreDefaults();
}

void PXBrushController::goBack()
{
    // Outside a navigation controller there is nothing to pop and the call has no effect.
    if (auto navigation = navigationController())
        navigation->popViewController(true);
}

void PXBrushController::done()
{
    // The presenter is asked to dismiss, which takes down whatever was presented with this screen
    // inside it.
    if (auto presenter = presentingViewController())
        presenter->dismiss(true);
}

bool PXBrushController::canPerformAction(std::string_view action, const std::shared_ptr<ui::Responder>& sender) const
{
    // Claims the picker's action, so that the search along the responder chain ends here.
    // performAction must handle the same name.
    return action == takeGeneratorAction || ui::ViewController::canPerformAction(action, sender);
}

bool PXBrushController::performAction(std::string_view action, const std::shared_ptr<ui::Responder>& sender)
{
    if (action != takeGeneratorAction)
        return ui::ViewController::performAction(action, sender);
    // A sender that is not a stamp picker is ignored, yet the action still counts as handled and
    // travels no further.
    if (auto picker = std::dynamic_pointer_cast<PXStampPicker>(sender))
        takeGeneratorFrom(*picker);
    return true;
}

std::vector<std::shared_ptr<PXProperty>> PXBrushController::propertiesOfGroup(int section) const
{
    auto brush = m_brush.lock();
    // A negative section is refused before the cast, since -1 as size_t would become a huge index.
    // An unknown group also gives an empty list, so callers need no separate error case.
    if (!brush || section < 0)
        return {};
    return brush->propertiesForGroupAtIndex(size_t(section)).value_or(std::vector<std::shared_ptr<PXProperty>> {});
}

int PXBrushController::numberOfSections(ui::TableView&)
{
    auto brush = m_brush.lock();
    // The table can outlive the weakly held brush, and then it shows no sections.
    return brush ? int(brush->numberOfPropertyGroups()) : 0;
}

int PXBrushController::numberOfRows(ui::TableView&, int section)
{
    return int(propertiesOfGroup(section).size());
}

std::shared_ptr<ui::TableViewCell> PXBrushController::cellForRow(ui::TableView& table, ui::IndexPath indexPath)
{
    // The cast yields null both when no cell is waiting for reuse and when the cell is of another
    // type, so one check covers both.
    auto cell = std::dynamic_pointer_cast<PXPropertyCell>(table.dequeueReusableCell(std::string(PXPropertyCell::padLayout)));
    if (!cell)
        cell = PXPropertyCell::cellWithLayout(PXPropertyCell::padLayout);
    auto properties = propertiesOfGroup(indexPath.section);
    // The brush may have changed since the table counted its rows, so the row is checked again. A
    // row past the end still gets a cell, but no property is assigned to it.
    if (size_t(indexPath.row()) < properties.size())
        cell->setProperty(properties[size_t(indexPath.row())]);
    // This screen's table stands upright; only the brush editor's strip turns
    // its cells back by a quarter turn.
    cell->setTransform({});
    return cell;
}

std::optional<double> PXBrushController::heightForHeader(ui::TableView&, int)
{
    // The same height for each section, which sets the property groups apart.
    return 20;
}

}
