// One row of a brush's numeric properties: title, value, slider and step buttons.
#include "painting/ui/PXPropertyCell.h"

#include "painting/model/PXEngineFunctions.h"
#include "painting/render/PXProperty.h"
#include "painting/ui/PXInterfaceImage.h"
#include "platform/base/NotificationCenter.h"

#include <cmath>
#include <numbers>

namespace px {

namespace {

// The sizes of a layout: the cell and its rows of controls.
struct PropertyCellLayout {
    gfx::Size cell;
    double titleFont;
    double valueWidth;
    double buttonSide;
};

// The text line's height is not listed here: buildLayout() derives it from the title font size.
constexpr PropertyCellLayout kPadLayout { { 320, 64 }, 15, 60, 32 };
constexpr PropertyCellLayout kPhoneLayout { { 240, 56 }, 13, 50, 28 };

}

// Builds the cell in two steps, because buildLayout() needs sharedView() and so a cell already
// owned by a shared_ptr. A name other than phoneLayout gets the tablet's sizes, though it is still
// kept as the reuse identifier.
std::shared_ptr<PXPropertyCell> PXPropertyCell::cellWithLayout(std::string_view layoutName)
{
    struct Constructible : PXPropertyCell {
        explicit Constructible(std::string identifier)
            : PXPropertyCell(std::move(identifier))
        {
        }
    };
    auto cell = std::make_shared<Constructible>(std::string(layoutName));
    cell->buildLayout(layoutName == phoneLayout);
    return cell;
}

PXPropertyCell::PXPropertyCell(std::string reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, std::move(reuseIdentifier))
{
}

PXPropertyCell::~PXPropertyCell()
{
    // The address of the cell is the key under which setProperty() registers, so the same pointer
    // has to be used to remove the observer.
    base::NotificationCenter::defaultCenter().removeObserver(static_cast<const void*>(this));
}

// What the layout resource holds: the title and value on the top line, the
// slider between the step buttons below, each wired to its action.
void PXPropertyCell::buildLayout(bool phone)
{
    const PropertyCellLayout& layout = phone ? kPhoneLayout : kPadLayout;
    double w = layout.cell.width, h = layout.cell.height, side = layout.buttonSide;
    setFrame({ { 0, 0 }, layout.cell });
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    auto content = contentView();
    content->setFrame(bounds());
    content->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);

    double top = 4, line = layout.titleFont + 6;
    // Title and value share the line without overlapping. On the tablet the title is 320 - 20 - 60
    // = 240 wide and ends at 250, just where the value label starts. When the cell widens, the
    // title stretches and the value keeps its distance from the right edge.
    m_title = ui::Label::create({ 10, top, w - 20 - layout.valueWidth, line });
    m_title->setFont(gfx::Font::systemFont(layout.titleFont));
    m_title->setTextColor(gfx::Color::grey(0.2));
    m_title->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth);
    m_value = ui::Label::create({ w - 10 - layout.valueWidth, top, layout.valueWidth, line });
    m_value->setFont(gfx::Font::systemFont(layout.titleFont, gfx::FontWeight::Medium));
    m_value->setTextColor(gfx::Color::grey(0.2));
    m_value->setTextAlignment(gfx::TextAlignment::Right);
    m_value->setAutoresizingMask(ui::AutoresizingMask::FlexibleLeftMargin);

    // Centres the controls in the space below the text line. On the tablet the text ends at 4 + 21
    // = 25, leaving 39 for a 32-point row, so the row starts at 25 + 3.5 = 28.5; on the phone it
    // starts at 25.5.
    double rowY = top + line + (h - top - line - side) / 2;
    m_decrement = ui::Button::create(ui::ButtonType::Custom, { 4, rowY, side, side });
    m_decrement->setImage(interfaceImageNamed("bar_minus.png"));
    m_increment = ui::Button::create(ui::ButtonType::Custom, { w - 4 - side, rowY, side, side });
    m_increment->setImage(interfaceImageNamed("bar_plus.png"));
    m_increment->setAutoresizingMask(ui::AutoresizingMask::FlexibleLeftMargin);
    for (auto& button : { m_decrement, m_increment })
        button->imageView()->setContentMode(ui::ContentMode::ScaleAspectFit);
    // Leaves a gap of 4 on both sides. On the tablet the slider runs from 40 to 280, between a
    // minus button ending at 36 and a plus button starting at 284.
    m_slider = ui::Slider::create({ 8 + side, rowY, w - 16 - 2 * side, side });
    m_slider->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth);

    for (std::shared_ptr<ui::View> view : { std::shared_ptr<ui::View>(m_title), std::shared_ptr<ui::View>(m_value),
             std::shared_ptr<ui::View>(m_decrement), std::shared_ptr<ui::View>(m_slider), std::shared_ptr<ui::View>(m_increment) })
        content->addSubview(view);

    // The cell owns these controls, so a strong reference in their closures would form a cycle and
    // the cell would never be destroyed.
    std::weak_ptr<PXPropertyCell> weak = std::static_pointer_cast<PXPropertyCell>(sharedView());
    m_slider->addTarget(nullptr, ui::ControlEvent::ValueChanged, [weak](ui::Control&) {
        if (auto self = weak.lock())
            self->takeValueFrom();
    });
    m_decrement->addTarget(nullptr, ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
        if (auto self = weak.lock())
            self->decrement();
    });
    m_increment->addTarget(nullptr, ui::ControlEvent::TouchUpInside, [weak](ui::Control&) {
        if (auto self = weak.lock())
            self->increment();
    });
}

// Binds the cell to a property, or unbinds it on null, in which case the labels and slider keep
// their last contents.
void PXPropertyCell::setProperty(std::shared_ptr<PXProperty> property)
{
    m_property = std::move(property);
    auto& center = base::NotificationCenter::defaultCenter();
    // Done before registering and also for null, so a reused cell stops hearing from its former
    // property and does not register twice.
    center.removeObserver(static_cast<const void*>(this));
    if (m_property) {
        m_title->setText(m_property->title());
        // The range goes in before the value, so that the value meets the new property's limits
        // and not those of the previous one.
        m_slider->setMinimumValue(m_property->minimumValue());
        m_slider->setMaximumValue(m_property->maximumValue());
        m_slider->setValue(m_property->value());
        updateInterfaceElements();
        std::weak_ptr<PXPropertyCell> weak = std::static_pointer_cast<PXPropertyCell>(sharedView());
        // Passing the property as the notification's object limits the observer to changes of this
        // one property.
        center.addObserver(static_cast<const void*>(this), PXPropertyChangedNotification, m_property.get(),
            [weak](const base::Notification&) {
                if (auto self = weak.lock())
                    self->updateInterfaceElements();
            });
    }

    // The brush editor turns its table by minus a quarter turn, so that the
    // cells, turned by a quarter turn here, stand upright in a strip.
    setTransform(gfx::AffineTransform::rotation(std::numbers::pi / 2));

    if (PXDeviceIsPhone()) {
        // The frame is read before scaling and put back afterwards, so the slider keeps its place
        // between the buttons while its parts are drawn at 0.7 of their size.
        gfx::Rect frame = m_slider->frame();
        m_slider->setTransform(gfx::AffineTransform::scale(0.7, 0.7));
        m_slider->setFrame(frame);
    }
}

void PXPropertyCell::takeValueFrom()
{
    // The value label is not touched here; it follows through the observer that setProperty()
    // registered. The step methods below work the same way.
    if (m_property)
        m_property->setValue(static_cast<float>(m_slider->value()));
}

void PXPropertyCell::increment()
{
    if (m_property)
        m_property->increment();
}

void PXPropertyCell::decrement()
{
    if (m_property)
        m_property->decrement();
}

std::string PXPropertyCell::valueText(const PXProperty& property)
{
    float shown = property.value() * property.conversionFactor();
    // Rounds before the cast, which alone would cut off the fraction. A value of 0.256 with a
    // factor of 100 gives 25.6 and shows as 26, followed by a percent sign if the property is a
    // percentage.
    auto number = std::to_string(static_cast<int>(std::round(shown)));
    return property.percentage() ? number + "%" : number;
}

void PXPropertyCell::updateInterfaceElements()
{
    if (!m_property)
        return;
    // The slider is set here too, because a change may come from a step button or from elsewhere
    // and not from the slider itself.
    m_slider->setValue(m_property->value());
    m_value->setText(valueText(*m_property));
    // The property decides whether another step is possible, so a button goes dead when its
    // direction is exhausted.
    m_increment->setEnabled(m_property->canIncrement());
    m_decrement->setEnabled(m_property->canDecrement());
}

}
