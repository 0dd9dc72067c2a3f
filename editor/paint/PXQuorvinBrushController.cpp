/*
 * Runs a panel that edits one brush, with a preview, a strip of stamps, an alpha slider, two
 * switches for the brush's dynamics and a property table turned on its side. User input is written
 * to the brush or to the shared PXActiveState, and the brush's notifications come back through the
 * three brush... handlers to refresh what is shown. loadView makes the controls and viewDidLoad
 * fills and connects them, so the view must be loaded before setBrush is called. Scheduled preview
 * updates and relayouts wait on the main run loop, and the destructor cancels both. goBack saves
 * the brushes and hands control back to the delegate.
 */
#include "editor/paint/PXQuorvinBrushController.h"

#include "app/CurrentDeviceCheck.h"
#include "editor/paint/PXQuorvinBrushesController.h"
#include "painting/model/PXColor.h"
#include "painting/model/PXNotifications.h"
#include "painting/render/PXActiveState.h"
#include "painting/render/PXBrush.h"
#include "painting/render/PXProperty.h"
#include "painting/render/PXStampGenerator.h"
#include "painting/ui/PXBar.h"
#include "painting/ui/PXBarItem.h"
#include "painting/ui/PXColorSlider.h"
#include "painting/ui/PXInterfaceImage.h"
#include "painting/ui/PXPropertyCell.h"
#include "painting/ui/PXStampPicker.h"
#include "platform/base/Log.h"
#include "platform/base/RunLoop.h"
#include "platform/ui/Device.h"
#include "platform/ui/ImageTint.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TapGestureRecognizer.h"

#include <numbers>

namespace {

// These strings are the keys under which work is queued on the run loop. The destructor cancels by
// the same keys, so any new delayed call needs its own key and a matching cancel there.
constexpr const char* kUpdatePreview = "updatePreview";
constexpr const char* kRelayout = "relayoutPropertyTable";
constexpr int kAlphaMode = 6;

px::PXActiveState& state()
{
    return px::PXActiveState::sharedInstance();
}

// Template rendering keeps only the image's shape and drops its colours, so a dark stamp or stroke
// comes out white and stays visible on the dark panel.
gfx::Image whiteTemplate(const gfx::Image& image)
{
    return ui::tintedForDisplay(image.withRenderingMode(gfx::Image::RenderingMode::AlwaysTemplate), gfx::Color::white());
}


}

std::shared_ptr<PXQuorvinBrushController> PXQuorvinBrushController::create(const std::string& layoutName)
{
    // The local subclass adds nothing but a public constructor that make_shared can call.
    struct Made : PXQuorvinBrushController {
        explicit Made(std::string name) : PXQuorvinBrushController(std::move(name)) { }
    };
    return std::make_shared<Made>(layoutName);
}

PXQuorvinBrushController::PXQuorvinBrushController(std::string layoutName)
    : m_layoutName(std::move(layoutName))
{
    setTitle("Brush");
}

// The queued closures and observers hold only weak pointers, so a late one would do nothing;
// removing them here keeps entries keyed by this address from outliving the object.
PXQuorvinBrushController::~PXQuorvinBrushController()
{
    stopObserving();
    base::RunLoop::main().cancelPerform(this, kUpdatePreview);
    base::RunLoop::main().cancelPerform(this, kRelayout);
}

void PXQuorvinBrushController::loadView()
{
    // The layout of the brush editor's panel (what its nib holds).
    auto root = ui::View::create({ 0, 0, 320, 150 });
    root->setBackgroundColor(gfx::Color::rgb8(0x25, 0x25, 0x25));
    root->setClipsToBounds(true);
    setView(root);
    bool phone = isPhoneLayout();
    // Only the height is read from this bar. The one on screen is added later by topBar().
    double bar = px::PXBar::topBar()->frame().height();
    double width = root->bounds().width();
    double height = root->bounds().height();
    // These are starting frames; viewDidLoad calls placePropertyTable, which places every control
    // again. The widths leave 8 points at each side and between the two columns: on a phone the
    // picker starts at 126 and is 320 - 110 - 24 = 186 wide, ending at 312.
    double previewWidth = phone ? 110 : 200;
    preview = ui::ImageView::create({ 8, bar + 4, previewWidth, height - bar - 44 });
    preview->setAutoresizingMask(ui::AutoresizingMask::FlexibleBottomMargin);
    root->addSubview(preview);
    picker = px::PXStampPicker::create({ previewWidth + 16, bar + 2, width - previewWidth - 24, phone ? 40.0 : 64.0 });
    picker->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth);
    root->addSubview(picker);
    alphaSlider = px::PXColorSlider::create({ previewWidth + 16, bar + (phone ? 44.0 : 70.0), width - previewWidth - 24, phone ? 24.0 : 34.0 });
    alphaSlider->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth);
    root->addSubview(alphaSlider);
    opacitySwitch = ui::Switch::create({ width - 120, height - 36, 51, 31 });
    opacitySwitch->setAutoresizingMask(ui::AutoresizingMask::FlexibleLeftMargin | ui::AutoresizingMask::FlexibleTopMargin);
    root->addSubview(opacitySwitch);
    sizeSpeedSwitch = ui::Switch::create({ width - 60, height - 36, 51, 31 });
    sizeSpeedSwitch->setAutoresizingMask(ui::AutoresizingMask::FlexibleLeftMargin | ui::AutoresizingMask::FlexibleTopMargin);
    root->addSubview(sizeSpeedSwitch);
    propertyTable = ui::TableView::create({ 0, 0, 35, width });
    propertyTable->setBackgroundColor(gfx::Color::clear());
    root->addSubview(propertyTable);
}

void PXQuorvinBrushController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    currentDeviceCheck = std::make_shared<CurrentDeviceCheck>();
    // Queued rather than run at once, so that the picker has its images and its chosen item by the
    // time updatePreview reads them.
    scheduleUpdatePreview();
    auto self = sharedAs<PXQuorvinBrushController>();
    propertyTable->setAllowsSelection(false);
    propertyTable->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
    propertyTable->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
    // A sideways strip: its rows run left to right.
    propertyTable->setTransform(gfx::AffineTransform::rotation(-std::numbers::pi / 2));
    // Must come before configurePreview, which renders the brush at the size the preview has been
    // given here.
    placePropertyTable(false);
    if (isPhoneLayout()) {
        sizeSpeedSwitch->setTransform(sizeSpeedSwitch->transform().scaled(0.7, 0.7));
        opacitySwitch->setTransform(opacitySwitch->transform().scaled(0.7, 0.7));
    }
    configurePreview();

    // The picker's items stand in the order of canonicalGenerators(). takeGeneratorFrom uses the
    // picked index directly on that list, so nothing may be filtered out or sorted here.
    std::vector<gfx::Image> stamps;
    for (auto const& generator : state().canonicalGenerators())
        stamps.push_back(whiteTemplate(generator->preview())); // drawn white on the dark panel
    picker->setImages(std::move(stamps));
    picker->setTarget(std::static_pointer_cast<ui::Responder>(self));
    picker->setAction("takeGeneratorFrom:");
    if (auto edited = brush(); edited && edited->generator())
        picker->chooseItemAtIndex(state().indexForGeneratorClass(edited->generator()->kindName()));

    preview->setContentMode(ui::ContentMode::ScaleAspectFit);
    auto bar = topBar();
    bar->setIgnoreTouches(false);
    // The bar and the controls belong to the view, which this controller owns. A strong pointer in
    // their closures would close a cycle and the controller would never be freed.
    std::weak_ptr<PXQuorvinBrushController> weak = self;
    auto back = px::PXBarItem::backButtonWithTitle("Brushes", [weak] {
        if (auto editor = weak.lock())
            editor->goBack();
    });
    randomize_ = px::PXBarItem::barItemWithImage(px::interfaceImageNamed("refresh"), px::interfaceImageNamed("refreshLandscape"), [weak] {
        if (auto editor = weak.lock())
            editor->randomize();
    });
    bar->setItems({ px::PXBarItem::fixedItemWithWidth(4), back, px::PXBarItem::flexibleItem(), randomize_, px::PXBarItem::fixedItemWithWidth(4) });
    bar->setBackgroundColor(gfx::Color::clear());

    alphaSlider->setMode(kAlphaMode);
    alphaSlider->addTarget(self, px::PXColorSlider::draggingEvents, [weak](ui::Control& sender) {
        if (auto editor = weak.lock())
            editor->takeAlphaFrom(static_cast<px::PXColorSlider&>(sender));
    });
    setInitialColor(state().paintColor());
    auto edited = brush();
    // Both switches are set before their handlers are attached, so showing the brush's values
    // cannot write back to the brush. Opacity counts as on only above zero, while size by speed
    // counts any value other than zero, since its on value is negative.
    opacitySwitch->setOn(edited && edited->intensityDynamics()->value() > 0);
    sizeSpeedSwitch->setOn(edited && edited->weightDynamics()->value() != 0);
    opacitySwitch->addTarget(self, ui::ControlEvent::ValueChanged, [weak](ui::Control& sender) {
        if (auto editor = weak.lock())
            editor->toggleOpacity(static_cast<ui::Switch&>(sender));
    });
    sizeSpeedSwitch->addTarget(self, ui::ControlEvent::ValueChanged, [weak](ui::Control& sender) {
        if (auto editor = weak.lock())
            editor->toggleSizeSpeed(static_cast<ui::Switch&>(sender));
    });
    enableRandomizeButton();
    // The strip was placed before the top bar's items and the other controls were set up; it is
    // raised here so that no sibling covers it or takes its touches.
    propertyTable->superview()->bringSubviewToFront(propertyTable);
    viewDidLayoutSubviews();
}

// Works out every frame from the current view width, so it can be run again after any size change.
// It calls topBar(), which adds the bar to the view on first use.
void PXQuorvinBrushController::placePropertyTable(bool)
{
    // The panel holds two rows under its bar: the preview and the stamp
    // strip, then the property strip with the alpha slider and the two
    // switches at its right. The strip is as high as a property row.
    auto b = view()->bounds();
    bool phone = isPhoneLayout();
    double bar = topBar()->frame().height();
    double rowHeight = phone ? 40 : 64;
    double across = phone ? 56 : 64;
    double sideWidth = phone ? 116 : 180;
    preview->setFrame({ 8, bar + 2, phone ? 100.0 : 180.0, rowHeight });
    // The picker takes what the preview leaves, less 8 points on either side. On a phone 320 wide
    // the preview ends at 108, so the picker starts at 116 and is 196 wide.
    picker->setFrame({ preview->frame().maxX() + 8, bar + 2, b.width() - preview->frame().maxX() - 16, rowHeight });
    double stripY = bar + rowHeight + 4;
    // This is the strip as seen on screen. On a phone 320 wide it is 204 by 56, with the remaining
    // 116 points going to the slider and the switches.
    gfx::Rect frame { 0, stripY, b.width() - sideWidth, across };
    alphaSlider->setFrame({ frame.maxX() + 4, stripY + 2, sideWidth - 10, phone ? 22.0 : 30.0 });
    double switchY = alphaSlider->frame().maxY() + 4;
    // The switches are placed by centre, not by frame, because on phones they carry a scale
    // transform. Their places are fractions of the side column: with the strip ending at 204 and a
    // column of 116, the second one is centred at 204 + 87 = 291.
    opacitySwitch->setCenter({ frame.maxX() + sideWidth * 0.28, switchY + opacitySwitch->frame().height() / 2 });
    sizeSpeedSwitch->setCenter({ frame.maxX() + sideWidth * 0.75, switchY + sizeSpeedSwitch->frame().height() / 2 });
    // Row height runs along the strip once the table is turned, so this is the on-screen width of
    // one property, not its height.
    double rows = phone ? 240 : 320;
    // The table is turned a quarter: its bounds are the frame on its side.
    gfx::Rect bounds { 0, 0, frame.height(), frame.width() };
    // Bounds are measured before the rotation, so the 204 by 56 strip needs bounds of 56 by 204
    // about the same centre. Each value is compared first, so a pass that changes nothing does not
    // touch the table and set off more layout.
    if (propertyTable->bounds() != bounds)
        propertyTable->setBounds(bounds);
    gfx::Point center { frame.midX(), frame.midY() };
    if (propertyTable->center() != center)
        propertyTable->setCenter(center);
    if (propertyTable->rowHeight() != rows)
        propertyTable->setRowHeight(rows);
}

// The delay counts from the first layout pass; later passes find the flag set and add nothing, so
// three passes in a row give one relayout. That relayout reads the view's size when it runs and so
// uses the latest one.
void PXQuorvinBrushController::viewDidLayoutSubviews()
{
    // One relayout at a time: the relayout itself lays the view out again.
    if (!m_relayoutScheduled) {
        m_relayoutScheduled = true;
        std::weak_ptr<PXQuorvinBrushController> weak = sharedAs<PXQuorvinBrushController>();
        base::RunLoop::main().perform(this, kRelayout, 0.5, [weak] {
            if (auto self = weak.lock()) {
                self->relayoutPropertyTable();
                // Cleared only after the relayout, so a layout pass made from inside it does not
                // queue another and keep the cycle going.
                self->m_relayoutScheduled = false;
            }
        });
    }
    ui::ViewController::viewDidLayoutSubviews();
}

void PXQuorvinBrushController::relayoutPropertyTable()
{
    placePropertyTable(true);
}

// Meant to run once per view: each call adds another tap recogniser, and with two of them a double
// tap would restore the defaults twice.
void PXQuorvinBrushController::configurePreview()
{
    if (auto edited = brush())
        preview->setImage(edited->previewImageWithSize(preview->bounds().size));
    auto tap = ui::TapGestureRecognizer::create();
    tap->setNumberOfTapsRequired(2);
    std::weak_ptr<PXQuorvinBrushController> weak = sharedAs<PXQuorvinBrushController>();
    tap->addTarget(sharedAs<PXQuorvinBrushController>(), [weak](ui::GestureRecognizer&) {
        if (auto self = weak.lock())
            self->previewDoubleTapped();
    });
    preview->addGestureRecognizer(tap);
    preview->setUserInteractionEnabled(true);
}

// The member is weak and the view owns the bar. If the bar leaves the view and is freed, the next
// call makes a new one. The local pointer keeps the new bar alive until addSubview has taken it.
std::shared_ptr<px::PXBar> PXQuorvinBrushController::topBar()
{
    if (auto bar = m_topBar.lock())
        return bar;
    auto bar = px::PXBar::topBar();
    auto f = bar->frame();
    bar->setFrame({ f.origin.x, f.origin.y, view()->bounds().width(), f.height() });
    bar->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth);
    view()->addSubview(bar);
    m_topBar = bar;
    return bar;
}

std::shared_ptr<px::PXBar> PXQuorvinBrushController::bottomBar()
{
    if (auto bar = m_bottomBar.lock())
        return bar;
    // The bar's top is the view's height less its own, so its lower edge meets the bottom of the
    // view as it is at the first call.
    auto bar = px::PXBar::bottomBar();
    auto f = bar->frame();
    bar->setFrame({ f.origin.x, view()->bounds().height() - f.height(), view()->bounds().width(), f.height() });
    bar->setTightHitTest(true);
    view()->addSubview(bar);
    m_bottomBar = bar;
    return bar;
}

void PXQuorvinBrushController::stopObserving()
{
    auto& center = base::NotificationCenter::defaultCenter();
    for (auto id : m_observers)
        center.removeObserver(id);
    // The ids are spent once removed; clearing them lets setBrush and the destructor both call
    // this without removing an id twice.
    m_observers.clear();
}

// Drops the previous brush's observers first, so only one brush is followed at a time. A null
// brush leaves none registered.
void PXQuorvinBrushController::observeBrush(const std::shared_ptr<px::PXBrush>& edited)
{
    stopObserving();
    if (!edited)
        return;
    std::weak_ptr<PXQuorvinBrushController> weak = sharedAs<PXQuorvinBrushController>();
    auto& center = base::NotificationCenter::defaultCenter();
    m_observers.push_back(center.addObserver(this, px::PXBrushPropertyChanged, edited.get(), [weak](const base::Notification& note) {
        if (auto self = weak.lock())
            self->brushChanged(&note);
    }));
    m_observers.push_back(center.addObserver(this, px::PXBrushGeneratorChanged, edited.get(), [weak](const base::Notification& note) {
        if (auto self = weak.lock())
            self->brushGeneratorChanged(note);
    }));
    m_observers.push_back(center.addObserver(this, px::PXBrushGeneratorReplaced, edited.get(), [weak](const base::Notification& note) {
        if (auto self = weak.lock())
            self->brushGeneratorReplaced(note);
    }));
}

void PXQuorvinBrushController::setBrush(const std::shared_ptr<px::PXBrush>& edited)
{
    m_brush = edited;
    opacitySwitch->setOn(edited && edited->intensityDynamics()->value() > 0);
    sizeSpeedSwitch->setOn(edited && edited->weightDynamics()->value() != 0);
    updatePreview();
    observeBrush(edited);
    // The shared generator list is updated before the picker's index is looked up in it, so the
    // choice below is made against the list as it stands for this brush.
    if (edited && edited->generator())
        state().setCanonicalGenerator(edited->generator());
    if (edited && edited->generator())
        picker->chooseItemAtIndex(state().indexForGeneratorClass(edited->generator()->kindName()));
    propertyTable->reloadData();
    enableRandomizeButton();
}

void PXQuorvinBrushController::setInitialColor(std::shared_ptr<px::PXColor> initial)
{
    setColor_(std::move(initial));
}

// A null colour clears the color field but leaves the slider and the shared paint colour as they
// were. takeAlphaFrom then ignores the slider until a colour is set again.
void PXQuorvinBrushController::setColor_(std::shared_ptr<px::PXColor> paint)
{
    color = paint;
    if (!paint)
        return;
    alphaSlider->setColor(paint);
    state().setPaintColor(paint);
}

void PXQuorvinBrushController::setColor(std::shared_ptr<px::PXColor> paint)
{
    setColor_(paint);
    if (paint)
        state().setPaintColor(paint);
}

void PXQuorvinBrushController::takeAlphaFrom(px::PXColorSlider& slider)
{
    if (!color)
        return;
    float alpha = slider.floatValue();
    // Builds a new colour that differs only in alpha: with the slider at 0.4, hue, saturation and
    // brightness carry over and alpha becomes 0.4. The delegate gets the same value afterwards,
    // once the shared paint colour is up to date.
    setColor(px::PXColor::colorWithHue(color->hue(), color->saturation(), color->brightness(), alpha));
    if (auto picker = delegate.lock())
        picker->setBrushTransparencyFrom(alpha);
}

// Changes the generator's seed and redraws nothing itself; the preview follows when one of the
// observed brush notifications arrives.
void PXQuorvinBrushController::randomize()
{
    if (auto edited = brush(); edited && edited->generator())
        edited->generator()->resetSeed();
}

void PXQuorvinBrushController::previewDoubleTapped()
{
    if (auto edited = brush())
        edited->restoreDefaults();
}

bool PXQuorvinBrushController::performAction(std::string_view action, const std::shared_ptr<ui::Responder>& sender)
{
    // The name must match the one given to picker->setAction in viewDidLoad. The action counts as
    // handled even if the sender is not a stamp picker; all other names go to the base class.
    if (action == "takeGeneratorFrom:") {
        if (auto stamps = std::dynamic_pointer_cast<px::PXStampPicker>(sender))
            takeGeneratorFrom(*stamps);
        return true;
    }
    return ui::ViewController::performAction(action, sender);
}

void PXQuorvinBrushController::takeGeneratorFrom(px::PXStampPicker& stamps)
{
    auto const& generators = state().canonicalGenerators();
    auto index = stamps.selectedIndex();
    auto edited = brush();
    if (!edited || index >= generators.size())
        return;
    // The brush gets its own copy. With the list's instance, two brushes given the same stamp
    // would share one generator, and a change to one would show in the other.
    edited->setGenerator(generators[index]->copy());
}

void PXQuorvinBrushController::toggleOpacity(ui::Switch& toggle)
{
    auto edited = brush();
    base::log(toggle.isOn() ? "Switch is ON" : "Switch is OFF");
    // The switch knows only two values. A brush with an intensity of 0.5 shows as on, and turning
    // it off and on again leaves 1.0, not 0.5.
    if (edited)
        edited->intensityDynamics()->setValue(toggle.isOn() ? 1.0f : 0.0f);
}

void PXQuorvinBrushController::toggleSizeSpeed(ui::Switch& toggle)
{
    auto edited = brush();
    base::log(toggle.isOn() ? "Switch is ON" : "Switch is OFF");
    // On stores -1, off stores 0. Any other value the brush had is replaced at the first toggle.
    if (edited)
        edited->weightDynamics()->setValue(toggle.isOn() ? -1.0f : 0.0f);
}

void PXQuorvinBrushController::enableRandomizeButton()
{
    auto edited = brush();
    bool can = edited && edited->generator() && edited->generator()->canRandomize();
    // The button is made in viewDidLoad, so it may still be null when this is called.
    if (randomize_)
        randomize_->setEnabled(can);
}

void PXQuorvinBrushController::goBack()
{
    // Saving does not depend on the delegate, so edits are stored even if the list is gone. The
    // active cell is reloaded before the edit view is removed, and the locked pointer keeps the
    // delegate alive through both calls.
    state().saveBrushes();
    if (auto picker = delegate.lock()) {
        picker->reloadActiveCell();
        picker->removeEditView();
    }
}

// Requests under one key are merged, so a burst of property changes, as while a slider is dragged,
// costs one redraw rather than one per change.
void PXQuorvinBrushController::scheduleUpdatePreview()
{
    std::weak_ptr<PXQuorvinBrushController> weak = sharedAs<PXQuorvinBrushController>();
    base::RunLoop::main().performCoalesced(this, kUpdatePreview, 0, [weak] {
        if (auto self = weak.lock())
            self->updatePreview();
    });
}

void PXQuorvinBrushController::updatePreview()
{
    auto edited = brush();
    if (edited && edited->generator()) {
        auto index = picker->selectedIndex();
        // Only the chosen stamp is redrawn, since it stands for the generator being edited.
        // Without a selection there is no item to replace, hence the check.
        if (index != px::PXStripPicker::noSelection)
            picker->setImage(whiteTemplate(edited->generator()->preview()), index);
        picker->setTintColor(gfx::Color::white());
    }
    if (edited)
        preview->setImage(whiteTemplate(edited->previewImageWithSize(preview->bounds().size)));
    // The list is told even when there is no brush, so that its size slider follows this panel
    // after every update.
    if (auto list = delegate.lock())
        list->updateBrushSizeSlider();
}

void PXQuorvinBrushController::brushChanged(const base::Notification*)
{
    scheduleUpdatePreview();
    enableRandomizeButton();
}

void PXQuorvinBrushController::brushGeneratorChanged(const base::Notification& note)
{
    // The edited generator goes into the shared list before the refresh is queued. A notification
    // that carries no generator still refreshes the preview and the button.
    if (auto generator = px::PXUnboxed(note, "generator").objectAs<px::PXStampGenerator>())
        state().setCanonicalGenerator(generator);
    brushChanged(&note);
}

// Here the brush has a different generator, not a changed one, so the property rows are loaded
// again as well. The preview is drawn at once instead of being queued, and the delegate is told
// last.
void PXQuorvinBrushController::brushGeneratorReplaced(const base::Notification&)
{
    if (auto edited = brush())
        preview->setImage(whiteTemplate(edited->previewImageWithSize(preview->bounds().size)));
    propertyTable->reloadData();
    enableRandomizeButton();
    if (auto list = delegate.lock())
        list->updateBrush();
}

// Each property group of the brush is a section and each property a row. Without a brush there are
// no sections, so the table asks for no cells.
int PXQuorvinBrushController::numberOfSections(ui::TableView&)
{
    auto edited = brush();
    return edited ? static_cast<int>(edited->numberOfPropertyGroups()) : 0;
}

int PXQuorvinBrushController::numberOfRows(ui::TableView&, int section)
{
    auto edited = brush();
    if (!edited)
        return 0;
    auto properties = edited->propertiesForGroupAtIndex(static_cast<size_t>(section));
    return properties ? static_cast<int>(properties->size()) : 0;
}

std::shared_ptr<ui::TableViewCell> PXQuorvinBrushController::cellForRow(ui::TableView& table, ui::IndexPath path)
{
    bool pad = ui::Device::current().userInterfaceIdiom() == ui::UserInterfaceIdiom::Pad;
    std::string_view layout = pad ? px::PXPropertyCell::padLayout : px::PXPropertyCell::phoneLayout;
    // The layout name doubles as the reuse identifier, so a cell made for one layout is not reused
    // for the other.
    auto cell = std::dynamic_pointer_cast<px::PXPropertyCell>(table.dequeueReusableCell(std::string(layout)));
    if (!cell)
        cell = px::PXPropertyCell::cellWithLayout(layout);
    if (auto edited = brush()) {
        auto properties = edited->propertiesForGroupAtIndex(static_cast<size_t>(path.section));
        if (properties && path.row() < static_cast<int>(properties->size()))
            cell->setProperty((*properties)[static_cast<size_t>(path.row())]);
    }
    // Light on the dark panel.
    cell->setBackgroundColor(gfx::Color::clear());
    cell->title()->setTextColor(gfx::Color::white());
    cell->value()->setTextColor(gfx::Color::white());
    // The strip is turned a quarter; each row's content is turned back upright.
    auto content = cell->contentView();
    content->setBackgroundColor(gfx::Color::clear());
    // The content is laid out as it will be read, long side across: on a phone 240 by 56. Turned
    // by +90 degrees, which cancels the table's -90, it covers 56 by 240 and fills the cell when
    // centred at (28, 120). The 100 stands in when the table has no positive row height yet.
    double rowHeight = table.rowHeight() > 0 ? table.rowHeight() : 100;
    double across = table.bounds().width();
    content->setBounds({ 0, 0, rowHeight, across });
    content->setTransform(gfx::AffineTransform::rotation(std::numbers::pi / 2));
    content->setCenter({ across / 2, rowHeight / 2 });
    return cell;
}
