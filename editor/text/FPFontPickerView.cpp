// The text tool bar's font strip: every installed font as a two-line sample in a picker turned across the screen.
#include "editor/text/FPFontPickerView.h"

#include "platform/gfx/TextLayout.h"
#include "platform/ui/Device.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

#include <algorithm>
#include <numbers>

namespace ornivel {
namespace {

bool isPad()
{
    return ui::Device::current().userInterfaceIdiom() == ui::UserInterfaceIdiom::Pad;
}

// The sample is shrunk to fit its label, no further than the label's
// minimum scale: the platform's labels shrink only one-line text, and the
// two lines at full size are taller than a row of the strip is thick.
// The strip's thickness: 50 points on a pad, 40 elsewhere.
double stripThickness()
{
    return isPad() ? 50 : 40;
}

// Whether the label's letters, centred in a box of the given height as it
// draws them, reach past its top or bottom.
bool inkSticksOut(const ui::Label& label, double boxHeight)
{
    auto box = label.bounds();
    gfx::TextLayout layout(label.displayedText(), { box.width(), label.numberOfLines() });
    auto ink = layout.inkRect();
    if (ink.isEmpty())
        return false;
    double top = (boxHeight - layout.size().height) / 2 + ink.minY();
    return top < 0 || top + ink.height() > boxHeight;
}

void shrinkToFit(ui::Label& label, const gfx::Font& font)
{
    auto box = label.bounds().size;
    auto needed = label.sizeThatFits({ 0, 0 });
    if (box.width <= 0 || box.height <= 0 || needed.width <= 0 || needed.height <= 0)
        return;
    double factor = std::min({ 1.0, box.width / needed.width, box.height / needed.height });
    factor = std::max(factor, label.minimumScaleFactor());
    if (factor < 1)
        label.setFont(font.withSize(font.pointSize() * factor));
    // A tall face (a script's flourishes) inks above or below its lines: the
    // sample shrinks on until its letters lie inside the row, as thin as the
    // drum may make it (0.8 of the strip while a size column shares it). The
    // chosen font's mark, 6 points across, sits centred on the strip's lower
    // edge: the letters keep 2 points clear of it at both edges of the row.
    double rowThickness = std::min(box.height, 0.8 * stripThickness()) - 2 * (3 + 2);
    for (int step = 0; step < 16 && factor > label.minimumScaleFactor() && inkSticksOut(label, rowThickness); ++step) {
        factor = std::max(factor * 0.95, label.minimumScaleFactor());
        label.setFont(font.withSize(font.pointSize() * factor));
    }
}

}

std::shared_ptr<FPFontPickerView> FPFontPickerView::create(gfx::Rect frame)
{
    struct Made : FPFontPickerView {
        explicit Made(gfx::Rect f) : FPFontPickerView(f) { }
    };
    auto strip = std::make_shared<Made>(frame);
    strip->build();
    return strip;
}

FPFontPickerView::FPFontPickerView(gfx::Rect frame)
    : ui::View(frame)
{
}

double FPFontPickerView::listPointSize()
{
    return isPad() ? 15 : 14;
}

std::vector<gfx::Font> FPFontPickerView::allFontList()
{
    std::vector<gfx::Font> fonts;
    double size = listPointSize();
    for (auto& family : gfx::Font::familyNames())
        for (auto& name : gfx::Font::fontNames(family)) {
            if (name.empty() || name.starts_with("font00"))
                continue;
            if (auto font = gfx::Font::withName(name, size))
                fonts.push_back(*font);
        }
    std::stable_sort(fonts.begin(), fonts.end(), [](const gfx::Font& a, const gfx::Font& b) { return a.fontName() < b.fontName(); });
    return fonts;
}

std::vector<double> FPFontPickerView::defaultSizes()
{
    return { 8, 10, 12, 14, 16, 18, 20, 24, 28, 32, 38, 44, 50 };
}

gfx::Font FPFontPickerView::defaultFont()
{
    return gfx::Font::named("Menlo-Bold", 14);
}

void FPFontPickerView::build()
{
    setClipsToBounds(true);
    // Turned a quarter counter-clockwise: the picker's later rows lie to the right.
    setTransform(gfx::AffineTransform::rotation(-std::numbers::pi / 2));
    double thickness = stripThickness();
    double length = ui::Screen::main().bounds().size.width;
    setBounds({ 0, 0, thickness, length });
    setCenter({ length / 2, thickness / 2 });

    m_pickerView = FPPickerView::create({ 0, 0, thickness, length });
    m_pickerView->setCenter({ thickness / 2, length / 2 });
    m_pickerView->setBackgroundColor(gfx::Color::clear());
    m_pickerView->setTintColor(gfx::Color::white());
    m_pickerView->setAlpha(1);
    auto self = std::static_pointer_cast<FPFontPickerView>(sharedView());
    m_pickerView->setDataSource(std::shared_ptr<FPPickerViewDataSource>(self, this));
    m_pickerView->setDelegate(std::shared_ptr<FPPickerViewDelegate>(self, this));
    addSubview(m_pickerView);

    setFontList(allFontList());
    setFontSizes(defaultSizes());
    setFont(defaultFont());
    setForegroundColor(gfx::Color::clear());
    textColor = gfx::Color::white();
}

namespace {

void setLabelsEnabled(ui::View& view, bool enabled)
{
    if (auto label = dynamic_cast<ui::Label*>(&view))
        label->setEnabled(enabled);
    for (const auto& subview : view.subviews())
        setLabelsEnabled(*subview, enabled);
}

}

void FPFontPickerView::setEnabled(bool enabled)
{
    m_enabled = enabled;
    setUserInteractionEnabled(enabled);
    setLabelsEnabled(*this, enabled);
}

void FPFontPickerView::setFontList(std::vector<gfx::Font> fonts)
{
    m_fontList = std::move(fonts);
    m_pickerView->reloadComponent(0);
}

void FPFontPickerView::setFontSizes(std::vector<double> sizes)
{
    m_fontSizes = std::move(sizes);
    m_pickerView->reloadComponent(1);
}

void FPFontPickerView::setSizeComponentHidden(bool hidden)
{
    m_sizeComponentHidden = hidden;
    m_pickerView->setNeedsLayout();
}

gfx::Font FPFontPickerView::font() const
{
    auto row = m_pickerView->selectedRowInComponent(0);
    auto sizeRow = m_pickerView->selectedRowInComponent(1);
    double size = sizeRow >= 0 && sizeRow < static_cast<int64_t>(m_fontSizes.size()) ? m_fontSizes[sizeRow] : 8;
    if (row < 0 || row >= static_cast<int64_t>(m_fontList.size()))
        return defaultFont().withSize(size);
    return m_fontList[row].withSize(size);
}

void FPFontPickerView::setFont(const gfx::Font& font)
{
    double listSize = listPointSize();
    int64_t row = 0;
    for (size_t i = 0; i < m_fontList.size(); ++i)
        if (m_fontList[i].fontName() == font.fontName() && m_fontList[i].pointSize() == listSize) {
            row = static_cast<int64_t>(i);
            break;
        }
    auto sizeIt = std::find_if(m_fontSizes.begin(), m_fontSizes.end(), [&](double s) { return s >= font.pointSize(); });
    m_pickerView->selectRow(row, 0, false);
    m_pickerView->selectRow(sizeIt - m_fontSizes.begin(), 1, false);
}

int64_t FPFontPickerView::pickerViewNumberOfRowsInComponent(FPPickerView&, int64_t component)
{
    if (component == 0)
        return static_cast<int64_t>(m_fontList.size());
    if (component == 1)
        return static_cast<int64_t>(m_fontSizes.size());
    return 0;
}

std::optional<double> FPFontPickerView::pickerViewRowHeightForComponent(FPPickerView&, int64_t)
{
    // The strip is turned: its on-screen length is its own height.
    return bounds().size.height / (isPad() ? 2.9 : 2.75);
}

std::optional<double> FPFontPickerView::pickerViewWidthForComponent(FPPickerView&, int64_t component)
{
    if (component != 0 && component != 1)
        return 0.0;
    return (m_sizeComponentHidden ? 1.0 : 0.8) * bounds().size.width;
}

std::shared_ptr<ui::View> FPFontPickerView::pickerViewViewForRow(FPPickerView& picker, int64_t row, int64_t component, std::shared_ptr<ui::View> reusing)
{
    auto label = std::dynamic_pointer_cast<ui::Label>(reusing);
    if (!label) {
        double rowHeight = *pickerViewRowHeightForComponent(picker, component);
        double columnWidth = *pickerViewWidthForComponent(picker, component);
        label = ui::Label::create({ 10, 10, rowHeight - 20, columnWidth });
        label->setMinimumScaleFactor(0.5);
        label->setTextAlignment(gfx::TextAlignment::Center);
        label->setTextColor(textColor);
        // Turned back upright on screen.
        label->setTransform(gfx::AffineTransform::rotation(std::numbers::pi / 2));
        label->setBackgroundColor(gfx::Color::clear());
        label->setClipsToBounds(true);
    }
    label->setEnabled(m_enabled);
    if (component == 1) {
        label->setFont(gfx::Font::systemFont(14));
        if (row >= 0 && row < static_cast<int64_t>(m_fontSizes.size())) {
            char number[32];
            std::snprintf(number, sizeof number, "%g", m_fontSizes[row]);
            label->setText(number);
        }
        return label;
    }
    if (row < 0 || row >= static_cast<int64_t>(m_fontList.size()))
        return label;
    const auto& font = m_fontList[row];
    if (!text.empty()) {
        label->setFont(font);
        label->setText(text);
    } else {
        double sampleSize = isPad() ? 20 : ui::Screen::main().bounds().size.height == 568 ? 16 : 18;
        auto sampleFont = font.withSize(sampleSize);
        label->setFont(sampleFont);
        label->setNumberOfLines(2);
        label->setAdjustsFontSizeToFitWidth(true);
        label->setText("Sample \nText");
        shrinkToFit(*label, sampleFont);
    }
    return label;
}

void FPFontPickerView::pickerViewDidSelectRow(FPPickerView&, int64_t, int64_t)
{
    if (auto target = delegate.lock(); target && target->respondsToDidSelectFont())
        target->fontPickerViewDidSelectFont(*this, font());
}

} // namespace ornivel
