#pragma once

#include "platform/ui/Control.h"

#include <cstdint>
#include <memory>

namespace ui {
class Label;
}

// The brush-size slider of the brush screens: a thin capsule with a minus
// and a plus sign and a capsule thumb that carries the value, on a
// logarithmic scale so that small sizes get most of the track. It sends
// value-changed once, when the touch ends; a tap steps the value by one.
namespace ornivel {

class PXBarSlider : public ui::Control {
public:
    static std::shared_ptr<PXBarSlider> create(gfx::Rect frame);

    float minimumValue { 1 };
    float maximumValue { 100 };
    uint64_t thumbSize { 38 };
    float offset { 0 };
    bool moved { false };
    // Weak: the view is the slider's own screen, which holds the slider.
    std::weak_ptr<ui::View> parentViewForOverlay;
    std::shared_ptr<ui::Label> label;
    std::shared_ptr<ui::View> overlay;

    float value() const { return m_value; }
    // Kept within the bounds.
    void setValue(float);
    void setParentViewForOverlay(std::weak_ptr<ui::View> view) { parentViewForOverlay = std::move(view); }

    // The value's place on the logarithmic scale, 0…1, and back.
    float percentage() const;
    static float percentageOf(float value, float minimum, float maximum);
    static float valueAt(float percentage, float minimum, float maximum);
    void computeValue(double x);
    gfx::Rect thumbRect() const;
    gfx::Rect overlayFrame() const;
    void showOverlayAtPoint(gfx::Point);

    bool beginTracking(const ui::Touch&, const ui::Event&) override;
    bool continueTracking(const ui::Touch&, const ui::Event&) override;
    void endTracking(const ui::Touch*, const ui::Event*) override;
    void cancelTracking(const ui::Event*) override;
    void draw(gfx::Context&, gfx::Rect dirty) override;

protected:
    explicit PXBarSlider(gfx::Rect);
    void init();

private:
    gfx::Rect track() const;
    void removeOverlay();

    float m_value { 0 };
};

} // namespace ornivel
