#pragma once

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace px {

// The pop-up a brush size slider shows while dragged: a translucent square
// with curved corners holding the size as text and the brush stamp scaled
// to the size, with a pointer below when the view is taller than wide.
class PXBrushSizeOverlay : public ui::View {
public:
    static std::shared_ptr<PXBrushSizeOverlay> create(gfx::Rect frame);

    float value() const { return m_value; }
    void setValue(float);
    void setPreviewImage(const gfx::Image&);
    // The bounds with the height replaced by the width.
    gfx::Rect squareBounds() const;
    // The preview's scale for a value: 0.05 + 0.95 × value / 130.
    static float previewScale(float value);

    const std::shared_ptr<ui::Label>& title() const { return m_title; }
    const std::shared_ptr<ui::ImageView>& preview() const { return m_preview; }

    void draw(gfx::Context&, gfx::Rect) override;

protected:
    explicit PXBrushSizeOverlay(gfx::Rect frame);

private:
    void configureTitle();

    float m_value { 0 };
    std::shared_ptr<ui::Label> m_title;
    std::shared_ptr<ui::ImageView> m_preview;
};

}
