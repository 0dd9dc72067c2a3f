// An image view laying its image out by content mode, with a highlighted image.
#include "platform/ui/ImageView.h"

#include "platform/ui/ImageTint.h"

namespace ui {

// Picks which of two images to show and puts it, tinted if it is a template, into the view's
// layer. The image and highlight setters end in updateContents, which bakes the tint into the
// contents, so a change of tint has to run it again. Both size methods measure only the normal
// image.
std::shared_ptr<ImageView> ImageView::create(gfx::Rect frame)
{
    struct Made : ImageView {
        explicit Made(gfx::Rect f) : ImageView(f) { }
    };
    return std::make_shared<Made>(frame);
}

std::shared_ptr<ImageView> ImageView::withImage(gfx::Image image)
{
    auto size = image.size();
    auto view = create({ 0, 0, size.width, size.height });
    view->setImage(std::move(image));
    return view;
}

ImageView::ImageView(gfx::Rect frame) : View(frame)
{
    setUserInteractionEnabled(false);
}

void ImageView::setImage(gfx::Image image)
{
    m_image = std::move(image);
    updateContents();
    invalidateIntrinsicContentSize();
}

void ImageView::setHighlightedImage(gfx::Image image)
{
    // No size is invalidated, because the highlighted image does not count towards it.
    m_highlightedImage = std::move(image);
    updateContents();
}

void ImageView::setHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    updateContents();
}

const gfx::Image& ImageView::displayedImage() const
{
    return m_highlighted && !m_highlightedImage.isNull() ? m_highlightedImage : m_image;
}

void ImageView::updateContents()
{
    layer()->setContents(tintedForDisplay(displayedImage(), tintColor()));
}

gfx::Size ImageView::sizeThatFits(gfx::Size) const
{
    return m_image.isNull() ? gfx::Size {} : m_image.size();
}

gfx::Size ImageView::intrinsicContentSize() const
{
    // No image means no preferred size here, whereas sizeThatFits answers zero.
    return m_image.isNull() ? gfx::Size { noIntrinsicMetric, noIntrinsicMetric } : m_image.size();
}

}
