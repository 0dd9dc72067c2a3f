// A picture over a checkerboard with rounded corners, shadow and opacity: the layer panel's thumbnails.
#include "painting/ui/PXImageView.h"

#include "components/Icon.h"
#include "platform/gfx/Context.h"

using namespace ornivel;

namespace px {

// Shows a picture that sets the size of its own view: setImage fits the frame and shadow to the
// image, and draw paints the checkerboard and then the picture, both clipped to the same rounded
// corners.
std::shared_ptr<PXImageView> PXImageView::create(gfx::Rect frame)
{
    struct Made : PXImageView {
        explicit Made(gfx::Rect frame) : PXImageView(frame) { }
    };
    return std::make_shared<Made>(frame);
}

PXImageView::PXImageView(gfx::Rect frame)
    : View(frame)
{
    setOpaque(false);
    setBackgroundColor(std::nullopt);
    setDrawsContent(true);
}

void PXImageView::setOpacity(float opacity)
{
    m_opacity = opacity;
    setNeedsDisplay();
}

double PXImageView::cornerRadius() const
{
    auto size = frame().size;
    // Both sides must exceed 10, so a view of 10 by 40 has square corners.
    return size.width > 10 && size.height > 10 ? 5 : 0;
}

void PXImageView::setImage(gfx::Image image)
{
    m_image = std::move(image);
    // Taken before setFrame moves the view to the origin, then put back. A null image shrinks the
    // view to nothing at the same centre.
    auto centre = center();
    auto size = m_image ? m_image.size() : gfx::Size {};
    setFrame({ 0, 0, size.width * m_scalingFactor, size.height * m_scalingFactor });
    setCenter(centre);
    // Must follow setFrame, because the bounds and the corner radius both depend on the new size.
    layer()->setShadowPath(gfx::Path::roundedRect(bounds(), cornerRadius()));
    layer()->setShadowOpacity(0.4);
    layer()->setShadowOffset({ 0, 0 });
    layer()->setShadowRadius(3);
    setNeedsDisplay();
}

void PXImageView::draw(gfx::Context& context, gfx::Rect)
{
    static const gfx::Image checkers = bundleImageNamed("brighter_small_checkers.png").value_or(gfx::Image {});
    context.save();
    context.clipToPath(gfx::Path::roundedRect(bounds(), cornerRadius()));
    if (checkers)
        context.drawTiledImage({ { 0, 0 }, checkers.size() }, checkers);
    if (m_image) {
        // Set after the checkerboard is drawn, so that only the picture fades and the checkers
        // show through.
        context.setAlpha(m_opacity);
        context.drawImage(m_image, bounds());
    }
    context.restore();
}

}
