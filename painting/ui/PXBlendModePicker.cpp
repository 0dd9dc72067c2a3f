// The layer panel's strip of blend-mode names.
#include "painting/ui/PXBlendModePicker.h"

#include "platform/gfx/AttributedString.h"
#include "platform/gfx/ImageContext.h"
#include "platform/gfx/Path.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"

#include <algorithm>
#include <cctype>

namespace px {

std::shared_ptr<PXBlendModePicker> PXBlendModePicker::create(gfx::Rect frame)
{
    // The constructor is protected, so make_shared cannot call it directly; this local subclass
    // gives it a public one.
    struct Constructible : PXBlendModePicker {
        explicit Constructible(gfx::Rect f)
            : PXBlendModePicker(f)
        {
        }
    };
    auto picker = std::make_shared<Constructible>(frame);
    gfx::Rect bounds = picker->bounds();
    // The strip sits on the bottom edge. A picker 73 high has its 41 point strip start at y = 32.
    picker->installScrollView({ bounds.origin.x, bounds.size.height - stripHeight, bounds.size.width, stripHeight });
    picker->setFrame(frame);
    return picker;
}

PXBlendModePicker::PXBlendModePicker(gfx::Rect frame)
    : PXStripPicker(frame)
    , m_font(gfx::Font::systemFont(16))
{
    setBackgroundColor(gfx::Color::grey(0.95f, 1));
}

gfx::Color PXBlendModePicker::titleColor()
{
    return gfx::Color::rgb(0, 118 / 255.0, 1, 1);
}

void PXBlendModePicker::setTitles(const std::vector<std::string>& titles)
{
    m_titles.clear();
    // Each title is a copy, so the caller's strings keep their case. The conversion goes byte by
    // byte, through unsigned char because tolower is undefined for negative values.
    for (auto title : titles) {
        std::transform(title.begin(), title.end(), title.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        m_titles.push_back(std::move(title));
    }
    if (!m_titles.empty())
        buildButtons();
}

void PXBlendModePicker::buildButtons()
{
    gfx::TextAttributes attributes;
    attributes.font = m_font;
    std::vector<float> widths;
    // The text is measured in the font the buttons use, plus 20 points of padding: 60 becomes 80.
    // setFont does not rebuild anything, so a font must be set before the titles.
    for (auto& title : m_titles)
        widths.push_back(static_cast<float>(gfx::AttributedString(title, attributes).boundingSize().width + 20));
    // The handlers live in buttons inside the picker's own scroll view, so a strong pointer here
    // would keep the picker alive forever.
    std::weak_ptr<PXBlendModePicker> weak = std::static_pointer_cast<PXBlendModePicker>(sharedView());
    layoutItems(widths, [&](size_t index, gfx::Rect frame) {
        auto button = ui::Button::create(ui::ButtonType::Custom, frame);
        button->setTitle(m_titles[index]);
        button->titleLabel()->setFont(m_font);
        button->setTitleColor(titleColor());
        // The tag carries the item's index, which the handler reads back from its sender.
        button->setTag(static_cast<int>(index));
        button->addTarget(nullptr, ui::ControlEvent::TouchUpInside, [weak](ui::Control& sender) {
            if (auto self = weak.lock())
                self->scrollToItem(static_cast<size_t>(sender.tag()));
        });
        scrollView()->addSubview(button);
    });
}

void PXBlendModePicker::buildIndicatorImage()
{
    // Taken out first, so that rebuilding does not stack markers.
    if (auto old = indicatorImageView())
        old->removeFromSuperview();
    double scale = ui::Screen::main().scale();
    gfx::Rect bounds = this->bounds();
    gfx::Size imageSize { bounds.size.width, markerHeight };
    if (imageSize.width <= 0)
        return;

    // Widened by 20 points on both sides so that the band's vertical edges fall outside the
    // canvas. At a width of 320 it runs from -20 to 340, and its middle stays at 160.
    gfx::Rect band = gfx::Rect { bounds.origin.x, bounds.origin.y, bounds.size.width, bandHeight }.insetBy(-20, 0).integral();
    // Half a pixel down, so that a line one pixel wide covers whole pixels instead of blurring
    // across two.
    band.origin.y += 0.5 / scale;
    // The notch loses the half pixel the band gained. At scale 2 the band ends at 48.25 and d is
    // 14.75, so the tip lands on 63, which is bandHeight plus notchDepth.
    double d = notchDepth - 0.5 / scale;
    gfx::Path outline;
    outline.moveTo({ band.minX(), band.minY() });
    outline.lineTo({ band.maxX(), band.minY() });
    outline.lineTo({ band.maxX(), band.maxY() });
    outline.lineTo({ band.midX() + d, band.maxY() });
    outline.lineTo({ band.midX(), band.maxY() + d });
    outline.lineTo({ band.midX() - d, band.maxY() });
    outline.lineTo({ band.minX(), band.maxY() });
    outline.close();

    gfx::ImageContext canvas(imageSize, false, scale);
    auto& context = canvas.context();
    // Filled before the outline is stroked, otherwise the fill would cover the inner half of the
    // line.
    context.setFillColor(gfx::Color::grey(0.975f, 1));
    context.fill(outline);
    context.setStrokeColor(gfx::Color::gray());
    context.setLineWidth(1 / scale);
    context.stroke(outline);

    auto marker = ui::ImageView::create({ bounds.origin, imageSize });
    marker->setImage(canvas.image());
    marker->setUserInteractionEnabled(false);
    // Below the strip: the titles are drawn over the band.
    insertSubview(marker, 0);
    setIndicatorImageView(marker);
}

}
