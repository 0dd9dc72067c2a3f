#pragma once

#include "platform/gfx/Image.h"
#include "platform/ui/View.h"

namespace px {

// A picture over a checkerboard, with rounded corners, a soft shadow and an
// opacity: the thumbnails of the layer panel.
class PXImageView : public ui::View {
public:
    static std::shared_ptr<PXImageView> create(gfx::Rect frame);

    float opacity() const { return m_opacity; }
    void setOpacity(float);
    // Applies to the next image set.
    float scalingFactor() const { return m_scalingFactor; }
    void setScalingFactor(float factor) { m_scalingFactor = factor; }
    const gfx::Image& image() const { return m_image; }
    // Resizes the view to the image (times the scaling factor) around its centre.
    void setImage(gfx::Image);
    // 5 for a view larger than 10 by 10 points, else 0.
    double cornerRadius() const;

    void draw(gfx::Context&, gfx::Rect) override;

protected:
    explicit PXImageView(gfx::Rect frame);

private:
    float m_opacity { 1 };
    float m_scalingFactor { 1 };
    gfx::Image m_image;
};

}
