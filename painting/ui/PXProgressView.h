#pragma once

#include "platform/ui/View.h"

#include <memory>

namespace ui {
class ImageView;
}

namespace px {

class PXPathView;

// A pie that fills clockwise from twelve o'clock as progress grows, over a
// disc: a plain light disc, or in the fancy style an engraved ring, with a
// fade-out once complete.
class PXProgressView : public ui::View {
public:
    static std::shared_ptr<PXProgressView> create(gfx::Rect frame = {});

    std::shared_ptr<ui::ImageView> imageView;
    std::shared_ptr<PXPathView> pathView;

    float progress() const { return m_progress; }
    // Clamped to 0 … 1; progress only grows, so a smaller value is ignored.
    void setProgress(float);
    void resetProgress();
    bool fancyStyle() const { return m_fancyStyle; }
    void setFancyStyle(bool);

    void layoutSubviews() override;

    static constexpr double fadeDuration = 0.2;

protected:
    explicit PXProgressView(gfx::Rect frame);

private:
    void rebuildPie();
    gfx::Image discImage() const;

    bool m_fancyStyle { false };
    float m_progress { 0 };
};

}
