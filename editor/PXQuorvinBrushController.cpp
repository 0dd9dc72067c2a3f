// The brush editor over the brush picker: preview stroke, stamp shapes, property rows and switches.
#include "editor/PXQuorvinBrushController.h"

#include "components/DeviceClass.h"
#include "editor/PXQuorvinBrushesController.h"
#include "editor/paint/ComparatorRings.h"
#include "editor/paint/FittedStrokePreview.h"
#include "editor/paint/WhiteTemplate.h"
#include "painting/model/PXColor.h"
#include "painting/model/PXNotifications.h"
#include "painting/render/PXActiveState.h"
#include "painting/render/PXBrush.h"
#include "painting/render/PXProperty.h"
#include "painting/render/PXStampGenerator.h"
#include "editor/paint/BrushScreenBars.h"
#include "painting/ui/PXBar.h"
#include "painting/ui/PXBarItem.h"
#include "painting/ui/PXColorComparator.h"
#include "painting/ui/PXColorSlider.h"
#include "painting/ui/PXInterfaceImage.h"
#include "painting/ui/PXPropertyCell.h"
#include "painting/ui/PXStampPicker.h"
#include "platform/base/Log.h"
#include "platform/base/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TapGestureRecognizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ornivel {
namespace {

constexpr const char* kUpdatePreview = "updatePreview";
constexpr const char* kRelayout = "relayoutPropertyTable";
constexpr int kAlphaMode = 6;

px::PXActiveState& state()
{
    return px::PXActiveState::sharedInstance();
}


}

std::shared_ptr<PXQuorvinBrushController> PXQuorvinBrushController::create(const std::string& layoutName)
{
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

PXQuorvinBrushController::~PXQuorvinBrushController()
{
    stopObserving();
    base::RunLoop::main().cancelPerform(this, kUpdatePreview);
    base::RunLoop::main().cancelPerform(this, kRelayout);
}

void PXQuorvinBrushController::loadView()
{
    // What the panel's layout resource holds; layoutPanel() places it for the panel's size.
    auto root = ui::View::create({ 0, 0, 320, isPhoneLayout() ? 150.0 : 174.0 });
    root->setBackgroundColor(gfx::Color::rgb8(0x25, 0x25, 0x25));
    root->setClipsToBounds(true);
    setView(root);
    picker = px::PXStampPicker::create({ 0, -1, 200, stampPickerHeight() });
    root->addSubview(picker);
    preview = ui::ImageView::create({ 100, 2, 120, 40 });
    root->addSubview(preview);
    m_comparatorRings = ComparatorRings::create();
    root->addSubview(m_comparatorRings);
    colorComparator = px::PXColorComparator::create({ 0, 0, 36, 36 });
    root->addSubview(colorComparator);
    alphaSlider = px::PXColorSlider::create({ 0, 0, 100, 30 });
    root->addSubview(alphaSlider);
    opacitySwitch = ui::Switch::create({ 0, 0, 51, 31 });
    root->addSubview(opacitySwitch);
    sizeSpeedSwitch = ui::Switch::create({ 0, 0, 51, 31 });
    root->addSubview(sizeSpeedSwitch);
    if (!isPhoneLayout()) {
        // The tablet's panel has room to name its two switches.
        for (auto [label, text] : { std::pair { &m_opacityLabel, "Opacity" }, std::pair { &m_sizeSpeedLabel, "Size by speed" } }) {
            *label = ui::Label::create();
            (*label)->setText(text);
            (*label)->setFont(gfx::Font::systemFont(12));
            (*label)->setTextColor(gfx::Color::grey(0.75));
            (*label)->setTextAlignment(gfx::TextAlignment::Right);
            root->addSubview(*label);
        }
    }
    propertyTable = ui::TableView::create({ 0, 0, 35, 320 });
    propertyTable->setBackgroundColor(gfx::Color::clear());
    root->addSubview(propertyTable);
}

double PXQuorvinBrushController::stampPickerHeight()
{
    // The picker's marker band with its notch, then its strip of stamps.
    auto sizes = px::PXStampPicker::metrics();
    return sizes.bandHeight + sizes.notchDepth + sizes.stripHeight + 10;
}

void PXQuorvinBrushController::layoutPanel()
{
    // The stamp picker starts just above the panel, so that only the lower
    // edge of its marker band shows, under the bar, with the notch pointing
    // at the chosen stamp. The preview stroke sits in that band between the
    // bar's two buttons. A column on the right holds the colour comparator
    // and the alpha slider; the property strip (placed by
    // placePropertyTable) runs along the bottom with the switches.
    auto b = view()->bounds();
    bool phone = isPhoneLayout();
    auto sizes = px::PXStampPicker::metrics();
    double bar = topBar()->frame().height();
    double column = phone ? 118 : 200;
    picker->setFrame({ 0, -1, b.width() - column, stampPickerHeight() });
    double previewLeft = phone ? 96 : 124;
    double previewRight = b.width() - (phone ? 50 : 60);
    preview->setFrame({ previewLeft, 2, std::max(40.0, previewRight - previewLeft), std::max(bar, sizes.bandHeight) - 6 });

    double top = std::max(bar, sizes.bandHeight) + 3;
    double left = b.width() - column + 4;
    double well = phone ? 22 : 36;
    colorComparator->setFrame({ left, top, well, well });
    m_comparatorRings->placeBehind(*colorComparator);
    double sliderHeight = phone ? 20 : 30;
    alphaSlider->setFrame({ left + well + 6, top + (well - sliderHeight) / 2, column - well - 14, sliderHeight });

    double switchHeight = opacitySwitch->frame().height();
    double switchWidth = opacitySwitch->frame().width();
    if (phone) {
        // Under the alpha slider, side by side (scaled down on phones), clear
        // of the slider and of the rings round the comparator.
        double below = std::max({ top + well, alphaSlider->frame().maxY(), m_comparatorRings->frame().maxY() });
        double y = below + 4 + switchHeight / 2;
        opacitySwitch->setCenter({ left + switchWidth / 2 + 4, y });
        sizeSpeedSwitch->setCenter({ left + column / 2 + switchWidth / 2, y });
        return;
    }
    // Along the bottom edge, right of their names.
    double y = b.height() - switchHeight / 2 - 2;
    sizeSpeedSwitch->setCenter({ b.width() - 8 - switchWidth / 2, y });
    m_sizeSpeedLabel->setFrame({ sizeSpeedSwitch->frame().minX() - 96, y - 9, 90, 18 });
    opacitySwitch->setCenter({ m_sizeSpeedLabel->frame().minX() - 12 - switchWidth / 2, y });
    m_opacityLabel->setFrame({ opacitySwitch->frame().minX() - 76, y - 9, 70, 18 });
}

void PXQuorvinBrushController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    currentDeviceCheck = std::make_shared<CurrentDeviceCheck>();
    scheduleUpdatePreview();
    auto self = sharedAs<PXQuorvinBrushController>();
    propertyTable->setAllowsSelection(false);
    propertyTable->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
    propertyTable->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
    // A sideways strip: its rows run left to right.
    propertyTable->setTransform(gfx::AffineTransform::rotation(-std::numbers::pi / 2));
    placePropertyTable(false);
    propertyTable->setContentInset({ -48, 0, 0, 0 });
    if (isPhoneLayout()) {
        sizeSpeedSwitch->setTransform(sizeSpeedSwitch->transform().scaled(0.7, 0.7));
        opacitySwitch->setTransform(opacitySwitch->transform().scaled(0.7, 0.7));
    }
    layoutPanel();
    configurePreview();

    std::vector<gfx::Image> stamps;
    for (auto const& generator : state().canonicalGenerators())
        stamps.push_back(whiteTemplate(generator->preview())); // drawn white on the dark panel
    picker->setImages(std::move(stamps));
    picker->setTarget(std::static_pointer_cast<ui::Responder>(self));
    picker->setAction("takeGeneratorFrom:");
    if (auto edited = brush(); edited && edited->generator())
        picker->chooseItemAtIndex(state().indexForGeneratorClass(edited->generator()->kindName()));

    preview->setContentMode(ui::ContentMode::ScaleAspectFit);
    setPreferredContentSize(view()->frame().size);
    auto bar = topBar();
    bar->setIgnoreTouches(false);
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
    // Above the bar, whose middle it shares, so that it takes its double tap.
    view()->bringSubviewToFront(preview);
    view()->bringSubviewToFront(propertyTable);
    if (isPhoneLayout())
        configureForOrientation();
    viewDidLayoutSubviews();
}

void PXQuorvinBrushController::configureForOrientation()
{
    // Bars follow the orientation by themselves; the strip keeps clear of the top bar.
    propertyTable->setContentInset({ 0, 0, topBar()->frame().height(), 0 });
}

void PXQuorvinBrushController::placePropertyTable(bool relayout)
{
    // The strip's place by device class, measured against the screen: on
    // tablets it lies above the switches, on phones the later relayout
    // widens it to the screen's width just above the bottom edge.
    auto screen = ui::Screen::main().bounds().size;
    double W = screen.width;
    bool portrait = screen.width < screen.height;
    double V = view()->frame().height();
    double S = opacitySwitch->frame().height();
    gfx::Rect frame;
    double rows;
    if (isPhoneLayout()) {
        rows = (W - (portrait ? 100 : 300)) / 2;
        frame = relayout ? gfx::Rect { -40, V - 22 - S, W, 33 } : gfx::Rect { 0, V - 33 - S - 5, W + (portrait ? -350 : -600), 35 };
    } else {
        double d = portrait ? -400 : -650;
        auto pad = CurrentDeviceCheck::getIPadDeviceName();
        if (pad == IPadDeviceType::iPadProDevice)
            d = portrait ? -550 : -900;
        else if (pad == IPadDeviceType::iPadProDevice11)
            d = portrait ? -400 : -700;
        // Laid out again in the panel, never wider than the panel (the pen
        // picker's landscape margin can leave less room than the screen's
        // width less d), so that its two rows stand side by side inside it.
        double across = relayout ? std::min(W + d, view()->bounds().width()) : W + d;
        frame = { 0, V - 33 - S - 5, across, 35 };
        rows = across / 2;
    }
    // The table is turned a quarter: its bounds are the frame on its side.
    // The bounds' origin is the strip's scroll offset, which stays.
    gfx::Rect bounds { propertyTable->bounds().origin, { frame.height(), std::max(0.0, frame.width()) } };
    if (propertyTable->bounds() != bounds)
        propertyTable->setBounds(bounds);
    gfx::Point center { frame.midX(), frame.midY() };
    if (propertyTable->center() != center)
        propertyTable->setCenter(center);
    if (rows > 0 && propertyTable->rowHeight() != rows)
        propertyTable->setRowHeight(rows);
}

void PXQuorvinBrushController::viewDidLayoutSubviews()
{
    layoutPanel();
    // One relayout at a time: the relayout itself lays the view out again.
    if (!m_relayoutScheduled) {
        m_relayoutScheduled = true;
        std::weak_ptr<PXQuorvinBrushController> weak = sharedAs<PXQuorvinBrushController>();
        base::RunLoop::main().perform(this, kRelayout, 0.5, [weak] {
            if (auto self = weak.lock()) {
                self->relayoutPropertyTable();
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

void PXQuorvinBrushController::configurePreview()
{
    if (auto edited = brush())
        preview->setImage(fittedPreview(*edited));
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

std::shared_ptr<px::PXBar> PXQuorvinBrushController::topBar()
{
    if (auto bar = m_topBar.lock())
        return bar;
    auto bar = addTopBar(*view());
    m_topBar = bar;
    return bar;
}

std::shared_ptr<px::PXBar> PXQuorvinBrushController::bottomBar()
{
    if (auto bar = m_bottomBar.lock())
        return bar;
    auto bar = addBottomBar(*view());
    bar->setTightHitTest(true);
    m_bottomBar = bar;
    return bar;
}

void PXQuorvinBrushController::stopObserving()
{
    auto& center = base::NotificationCenter::defaultCenter();
    for (auto id : m_observers)
        center.removeObserver(id);
    m_observers.clear();
}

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
    if (edited && edited->generator())
        state().setCanonicalGenerator(edited->generator());
    if (edited && edited->generator())
        picker->chooseItemAtIndex(state().indexForGeneratorClass(edited->generator()->kindName()));
    propertyTable->reloadData();
    enableRandomizeButton();
}

void PXQuorvinBrushController::setInitialColor(std::shared_ptr<px::PXColor> initial)
{
    // The comparator keeps the colour the edit began with beside the current one.
    colorComparator->setOldColor(initial);
    setColor_(std::move(initial));
}

void PXQuorvinBrushController::setColor_(std::shared_ptr<px::PXColor> paint)
{
    color = paint;
    if (!paint)
        return;
    colorComparator->setCurrentColor(paint);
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
    setColor(px::PXColor::colorWithHue(color->hue(), color->saturation(), color->brightness(), alpha));
    if (auto picker = delegate.lock())
        picker->setBrushTransparencyFrom(alpha);
}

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
    edited->setGenerator(generators[index]->copy());
}

void PXQuorvinBrushController::toggleOpacity(ui::Switch& toggle)
{
    auto edited = brush();
    base::log(toggle.isOn() ? "Switch is ON" : "Switch is OFF");
    if (edited)
        edited->intensityDynamics()->setValue(toggle.isOn() ? 1.0f : 0.0f);
}

void PXQuorvinBrushController::toggleSizeSpeed(ui::Switch& toggle)
{
    auto edited = brush();
    base::log(toggle.isOn() ? "Switch is ON" : "Switch is OFF");
    if (edited)
        edited->weightDynamics()->setValue(toggle.isOn() ? -1.0f : 0.0f);
}

void PXQuorvinBrushController::enableRandomizeButton()
{
    auto edited = brush();
    bool can = edited && edited->generator() && edited->generator()->canRandomize();
    if (randomize_)
        randomize_->setEnabled(can);
}

void PXQuorvinBrushController::goBack()
{
    state().saveBrushes();
    if (auto picker = delegate.lock()) {
        picker->reloadActiveCell();
        picker->removeEditView();
    }
}

void PXQuorvinBrushController::scheduleUpdatePreview()
{
    std::weak_ptr<PXQuorvinBrushController> weak = sharedAs<PXQuorvinBrushController>();
    base::RunLoop::main().performCoalesced(this, kUpdatePreview, 0, [weak] {
        if (auto self = weak.lock())
            self->updatePreview();
    });
}

gfx::Image PXQuorvinBrushController::fittedPreview(px::PXBrush& edited)
{
    auto stroke = fittedStrokePreview(edited, preview->bounds().size);
    return stroke ? whiteTemplate(stroke) : stroke;
}

void PXQuorvinBrushController::updatePreview()
{
    auto edited = brush();
    if (edited && edited->generator()) {
        auto index = picker->selectedIndex();
        if (index != px::PXStripPicker::noSelection)
            picker->setImage(whiteTemplate(edited->generator()->preview()), index);
        picker->setTintColor(gfx::Color::white());
    }
    if (edited)
        preview->setImage(fittedPreview(*edited));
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
    if (auto generator = px::PXUnboxed(note, "generator").objectAs<px::PXStampGenerator>())
        state().setCanonicalGenerator(generator);
    brushChanged(&note);
}

void PXQuorvinBrushController::brushGeneratorReplaced(const base::Notification&)
{
    if (auto edited = brush())
        preview->setImage(fittedPreview(*edited));
    propertyTable->reloadData();
    enableRandomizeButton();
    if (auto list = delegate.lock())
        list->updateBrush();
}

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
    // The cell turns itself a quarter back, so its bounds are the row on its
    // side; the table only moves a turned cell, so the size is set here.
    auto content = cell->contentView();
    content->setBackgroundColor(gfx::Color::clear());
    double rowHeight = table.rowHeight() > 0 ? table.rowHeight() : 100;
    double across = table.bounds().width();
    cell->setBounds({ 0, 0, rowHeight, across });
    content->setFrame(cell->bounds());
    // The tablet's strip rests 48 points into its content: past the two
    // 20-point group headers and the first 8 points of the first row, so
    // every row keeps those 8 points clear.
    fitCellToStrip(*cell, { rowHeight, across }, isPhoneLayout() ? 0 : 8);
    return cell;
}

void PXQuorvinBrushController::fitCellToStrip(px::PXPropertyCell& cell, gfx::Size whole, double lead)
{
    gfx::Size size { whole.width - lead, whole.height };
    // The strip is only a finger high: the title and value share a line,
    // and the slider with its step buttons runs under it.
    double line = std::floor(size.height * 0.4);
    double side = size.height - line - 2;
    double valueWidth = 44;
    gfx::Font font = gfx::Font::systemFont(isPhoneLayout() ? 10 : 11);
    cell.title()->setFont(font);
    cell.title()->setFrame({ lead + 6, 1, size.width - 12 - valueWidth, line });
    cell.value()->setFont(font);
    cell.value()->setFrame({ whole.width - 6 - valueWidth, 1, valueWidth, line });
    // The step signs are drawn dark for light cells; the panel is dark.
    for (auto const& button : { cell.decrementButton(), cell.incrementButton() }) {
        auto sign = button->image(ui::ControlState::Normal);
        if (!sign.isNull() && sign.renderingMode() != gfx::Image::RenderingMode::AlwaysTemplate)
            button->setImage(whiteTemplate(sign));
    }
    cell.decrementButton()->setFrame({ lead + 2, line + 1, side, side });
    cell.incrementButton()->setFrame({ whole.width - 2 - side, line + 1, side, side });
    // A full-size thumb would not fit under the title; phones' cells are
    // already scaled down, and tablets' are scaled the same way here.
    if (cell.slider()->transform() == gfx::AffineTransform::identity())
        cell.slider()->setTransform(gfx::AffineTransform::scale(0.7, 0.7));
    cell.slider()->setFrame({ lead + side + 4, line + 1, size.width - 2 * side - 8, side });
}

} // namespace ornivel
