// The pop-up a brush size slider shows while dragged: the size as text and the stamp at that size.
#include "painting/ui/PXBrushSizeOverlay.h"

#include "platform/base/Bundle.h"
#include "platform/gfx/Context.h"
#include "platform/gfx/Path.h"

#include <cmath>
#include <string>
#include <numbers>

namespace px {

// Draws a translucent rounded square, with the size as text near its top and the stamp in its
// middle. The text label exists from creation on, while the stamp's view is made by the first
// setPreviewImage(). setValue() keeps the value as well as showing it, so a stamp that arrives
// later starts at the current scale. Text, stamp and drawn body are all laid out from
// squareBounds(), and height beyond that square goes to the pointer.
std::shared_ptr<PXBrushSizeOverlay> PXBrushSizeOverlay::create(gfx::Rect frame)
{
    // The constructor is protected, so make_shared needs this local subclass to reach it.
    struct Constructible : PXBrushSizeOverlay {
        explicit Constructible(gfx::Rect f)
            : PXBrushSizeOverlay(f)
        {
        }
    };
    auto overlay = std::make_shared<Constructible>(frame);
    overlay->configureTitle();
    return overlay;
}

PXBrushSizeOverlay::PXBrushSizeOverlay(gfx::Rect frame)
    : ui::View(frame)
{
    setDrawsContent(true);
    setOpaque(false);
    setBackgroundColor(std::nullopt);
}

gfx::Rect PXBrushSizeOverlay::squareBounds() const
{
    gfx::Rect square = bounds();
    square.size.height = square.size.width;
    return square;
}

void PXBrushSizeOverlay::configureTitle()
{
    gfx::Rect square = squareBounds();
    m_title = ui::Label::create(square);
    m_title->setBackgroundColor(gfx::Color::clear());
    m_title->setOpaque(false);
    m_title->setFont(gfx::Font::named("HelveticaNeue-Light", 19));
    m_title->setTextColor(gfx::Color::white());
    m_title->setTextAlignment(gfx::TextAlignment::Center);
    m_title->setText("100 %");
    m_title->setShadowColor(gfx::Color::black());
    m_title->setShadowOffset({ 0, 1 });
    // Fitting to the sample text gives the line height. The width then goes back to the whole
    // square, so shorter and longer values stay centred without another layout.
    m_title->sizeToFit();
    gfx::Rect fitted = m_title->frame();
    m_title->setFrame({ fitted.origin.x, 10, square.size.width, fitted.size.height });
    addSubview(m_title);
}

float PXBrushSizeOverlay::previewScale(float value)
{
    return 0.05f + 0.95f * (value / 130.0f);
}

// The cast drops the fraction, so 12.9 shows as "12 %". A value of 65 scales the stamp to 0.05 +
// 0.95 × 0.5 = 0.525.
void PXBrushSizeOverlay::setValue(float value)
{
    m_value = value;
    // The localisable form "%d %": the whole number, a blank and a percent sign.
    std::string text = base::localized("%d %");
    if (auto at = text.find("%d"); at != std::string::npos)
        text.replace(at, 2, std::to_string(static_cast<int>(value)));
    m_title->setText(text);
    if (m_preview) {
        float scale = previewScale(value);
        m_preview->setTransform(gfx::AffineTransform::scale(scale, scale));
    }
}

void PXBrushSizeOverlay::setPreviewImage(const gfx::Image& image)
{
    // A later image replaces the picture only; the view keeps the transform set for the current
    // value.
    if (m_preview) {
        m_preview->setImage(image);
        return;
    }
    m_preview = ui::ImageView::create(squareBounds().insetBy(30, 30));
    m_preview->setImage(image);
    // Strong down-scaling of the stamp stays smooth.
    m_preview->layer()->setMinificationFilter(ui::MinificationFilter::Trilinear);
    float scale = previewScale(m_value);
    m_preview->setTransform(gfx::AffineTransform::scale(scale, scale));
    addSubview(m_preview);
}

void PXBrushSizeOverlay::draw(gfx::Context& context, gfx::Rect)
{
    gfx::Rect square = squareBounds();
    gfx::Path body = gfx::Path::roundedRect(square, 11);
    float excess = static_cast<float>(bounds().size.height - square.size.height);
    if (excess > 0) {
        // The pointer is a square turned by 45° about the middle of the body's bottom edge, so
        // only its lower half shows. Its half diagonal equals the excess: for a view 100 wide and
        // 120 high the side is 28.3, and the tip lies 20 below the body, at the view's bottom.
        double side = 2 * excess / std::numbers::sqrt2;
        gfx::Path diamond = gfx::Path::rect({ -side / 2, -side / 2, side, side });
        auto turn = gfx::AffineTransform::translation(bounds().midX(), square.size.height).rotated(std::numbers::pi / 4);
        body.addPath(diamond.transformed(turn));
    }
    context.setFillColor(gfx::Color::black().withAlpha(0.5));
    // Body and pointer are filled as one path, since two separate fills at half alpha would darken
    // their overlap.
    context.fill(body);
}

}
