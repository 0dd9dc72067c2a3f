// The strip of stamp images, one per stamp generator, under a notched marker.
#include "painting/ui/PXStampPicker.h"

#include "components/DeviceClass.h"
#include "components/HexColorText.h"
#include "platform/gfx/ImageContext.h"
#include "platform/gfx/Path.h"
#include "platform/ui/Screen.h"

#include <cmath>

using namespace ornivel;

namespace px {

namespace {

// Builds the picker in two stages: create() makes the shared object and its strip, then placing it
// runs the base class's frame handling, which draws the marker. Images arrive later through
// setImages(), which makes one button per image inside the base class's layout. A tapped button
// scrolls its item under the notch, and the base class handles the selection and the action. The
// sizes depend on the device and come from metrics().
constexpr const char* kPickerColor = "#252525";

bool isLargePad()
{
    auto pad = CurrentDeviceCheck::getIPadDeviceName();
    return pad == IPadDeviceType::iPadProDevice || pad == IPadDeviceType::iPadProDevice11;
}

}

// An image 60 points wide gets an item 100 wide on the large pads and 60 elsewhere.
PXStampPicker::Metrics PXStampPicker::metrics()
{
    if (isLargePad())
        return { 40, 40, 91, 10 };
    return { 25, 0, 51, 7 };
}

gfx::Color PXStampPicker::getUIColorObjectFromHexString(std::string_view hex, float alpha)
{
    return colorFromHexString(hex, alpha);
}

std::shared_ptr<PXStampPicker> PXStampPicker::create(gfx::Rect frame)
{
    struct Constructible : PXStampPicker {
        explicit Constructible(gfx::Rect f)
            : PXStampPicker(f)
        {
        }
    };
    // The picker must be owned by a shared pointer before installScrollView() runs, because that
    // asks for the shared pointer to make the picker the strip's delegate.
    auto picker = std::make_shared<Constructible>(frame);
    picker->configureLayer();
    gfx::Rect bounds = picker->bounds();
    double strip = metrics().stripHeight;
    // The strip ends 10 points above the bottom edge: in a picker 100 high with a strip of 25 it
    // starts at y = 65.
    picker->installScrollView({ bounds.origin.x, bounds.size.height - strip - 10, bounds.size.width, strip });

    // One device pixel in points, 0.5 at scale 2.
    double pixel = 1 / ui::Screen::main().scale();
    auto hairline = ui::View::create({ bounds.origin.x, bounds.maxY() - pixel, bounds.size.width, pixel });
    hairline->setBackgroundColor(gfx::Color::lightGray());
    hairline->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth);
    picker->addSubview(hairline);
    // Placing the picker, as its layout resource does, builds the marker.
    picker->setFrame(frame);
    return picker;
}

PXStampPicker::PXStampPicker(gfx::Rect frame)
    : PXStripPicker(frame)
{
}

void PXStampPicker::configureLayer()
{
    setBackgroundColor(getUIColorObjectFromHexString(kPickerColor, 1));
}

void PXStampPicker::setImages(std::vector<gfx::Image> images)
{
    // Stored before the layout, because the layout ends by choosing item 0 and the index is
    // clamped against itemCount(), which reads m_images.
    m_images = std::move(images);
    if (!m_images.empty())
        buildImageButtons();
}

// Changes the button alone: m_images and the item's width stay as they were, and an index without
// a button is ignored.
void PXStampPicker::setImage(const gfx::Image& image, size_t index)
{
    if (index < m_buttons.size())
        m_buttons[index]->setImage(image);
}

void PXStampPicker::buildImageButtons()
{
    double extra = metrics().extraWidth;
    std::vector<float> widths;
    for (auto& image : m_images)
        widths.push_back(static_cast<float>(extra + image.size().width));
    m_buttons.clear();
    // The picker holds the buttons, so a handler with a strong pointer back to it would keep both
    // alive for good.
    std::weak_ptr<PXStampPicker> weak = std::static_pointer_cast<PXStampPicker>(sharedView());
    layoutItems(widths, [&](size_t index, gfx::Rect frame) {
        auto button = ui::Button::create(ui::ButtonType::Custom, frame);
        // As a template the image gives just its shape, which the tint below paints white.
        button->setImage(m_images[index].withRenderingMode(gfx::Image::RenderingMode::AlwaysTemplate));
        button->setTintColor(gfx::Color::white());
        button->imageView()->setContentMode(ui::ContentMode::ScaleAspectFit);
        // The tag carries the item's index to the tap handler.
        button->setTag(static_cast<int>(index));
        button->addTarget(nullptr, ui::ControlEvent::TouchUpInside, [weak](ui::Control& sender) {
            if (auto self = weak.lock())
                self->scrollToItem(static_cast<size_t>(sender.tag()));
        });
        scrollView()->addSubview(button);
        m_buttons.push_back(button);
    });
}

void PXStampPicker::buildIndicatorImage()
{
    if (auto old = indicatorImageView())
        old->removeFromSuperview();
    Metrics sizes = metrics();
    double scale = ui::Screen::main().scale();
    gfx::Rect bounds = this->bounds();
    gfx::Size imageSize { bounds.size.width, sizes.bandHeight + sizes.notchDepth + 10 };
    // There is nothing to draw without a width; the marker is built once a later frame has one.
    if (imageSize.width <= 0)
        return;

    // Widened by 20 points on both sides, so that the outline's vertical edges fall outside the
    // picture.
    gfx::Rect band = gfx::Rect { bounds.origin.x, bounds.origin.y, bounds.size.width, sizes.bandHeight }.insetBy(-20, 0).integral();
    band.origin.y += 0.5 / scale;
    // Takes back the half pixel the band was moved down, so the tip lies at band height plus notch
    // depth: at scale 2 with 51 and 7, 51.25 + 6.75 = 58.
    double d = sizes.notchDepth - 0.5 / scale;
    gfx::Path outline;
    outline.moveTo({ band.minX(), band.minY() - 1 });
    outline.lineTo({ band.maxX(), band.minY() - 1 });
    outline.lineTo({ band.maxX(), band.maxY() });
    outline.lineTo({ band.midX() + d, band.maxY() });
    outline.lineTo({ band.midX(), band.maxY() + d });
    outline.lineTo({ band.midX() - d, band.maxY() });
    outline.lineTo({ band.minX(), band.maxY() });
    outline.close();

    gfx::ImageContext canvas(imageSize, false, scale);
    auto& context = canvas.context();
    context.setFillColor(getUIColorObjectFromHexString(kPickerColor, 1));
    context.fill(outline);
    context.setStrokeColor(gfx::Color::white());
    // Four device pixels at any scale, 2 points at scale 2.
    context.setLineWidth(4 / scale);
    context.stroke(outline);

    auto marker = ui::ImageView::create({ bounds.origin, imageSize });
    marker->setImage(canvas.image());
    marker->setUserInteractionEnabled(false);
    // Directly above the strip, which sits at index 0, and below the hairline; the minimum keeps
    // the index valid while there are no subviews.
    insertSubview(marker, std::min<size_t>(1, subviews().size()));
    setIndicatorImageView(marker);
}

}
