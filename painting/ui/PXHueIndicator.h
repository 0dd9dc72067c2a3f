#pragma once

#include "painting/model/PXColor.h"
#include "platform/ui/View.h"

namespace px {

class PXHueIndicator;

// The white frame of a hue pointer: a window over the colour patch, with a
// point reaching down to the middle of the bottom edge.
class PXHueIndicatorOverlay : public ui::View {
public:
    static std::shared_ptr<PXHueIndicatorOverlay> create(gfx::Rect frame);

    std::shared_ptr<PXHueIndicator> indicator() const { return m_indicator.lock(); }
    void setIndicator(std::weak_ptr<PXHueIndicator> indicator) { m_indicator = std::move(indicator); }

    void draw(gfx::Context&, gfx::Rect) override;

protected:
    explicit PXHueIndicatorOverlay(gfx::Rect frame);

private:
    std::weak_ptr<PXHueIndicator> m_indicator;
};

// The pointer of the hue shifter: a small patch of its colour in a framed window.
class PXHueIndicator : public ui::View {
public:
    static std::shared_ptr<PXHueIndicator> hueIndicator();

    const PXColor::Ptr& color() const { return m_color; }
    void setColor(PXColor::Ptr);
    gfx::Rect colorRect() const { return { 7, 5, 17, 17 }; }

    void draw(gfx::Context&, gfx::Rect) override;

protected:
    explicit PXHueIndicator(gfx::Rect frame);

private:
    PXColor::Ptr m_color;
};

}
