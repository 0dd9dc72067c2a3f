#pragma once

#include "painting/ui/PXStripPicker.h"
#include "platform/ui/Button.h"

namespace px {

// A horizontal strip of stamp images, one per stamp generator, scrolling
// under a fixed marker whose notch points at the chosen item. Choosing an
// item (a tap, a snap, or a call) sends the action. Larger on the two
// largest iPad Pro screens.
class PXStampPicker : public PXStripPicker {
public:
    static std::shared_ptr<PXStampPicker> create(gfx::Rect frame);

    const std::vector<gfx::Image>& images() const { return m_images; }
    void setImages(std::vector<gfx::Image>);
    // The normal-state image of one button, exactly as given.
    void setImage(const gfx::Image&, size_t index);
    const std::vector<std::shared_ptr<ui::Button>>& buttons() const { return m_buttons; }

    // The sizes of the device class: strip height, extra item width, marker
    // band height and notch depth.
    struct Metrics {
        double stripHeight;
        double extraWidth;
        double bandHeight;
        double notchDepth;
    };
    static Metrics metrics();
    static gfx::Color getUIColorObjectFromHexString(std::string_view hex, float alpha);

protected:
    explicit PXStampPicker(gfx::Rect frame);
    void buildIndicatorImage() override;
    void configureLayer() override;
    size_t itemCount() const override { return m_images.size(); }

private:
    void buildImageButtons();

    std::vector<std::shared_ptr<ui::Button>> m_buttons;
    std::vector<gfx::Image> m_images;
};

}
