/*
 * Shows a fraction as a horizontal bar: the setters store a value or colour and request a redraw,
 * and draw() reads them back to paint a track with the filled part over it.
 */
#pragma once

#include "platform/ui/View.h"

#include <memory>
#include <optional>

namespace ui {

// A bar filled to the progress (0 … 1).
class ProgressView : public View {
public:
    static std::shared_ptr<ProgressView> create(gfx::Rect frame = {});

    double progress() const { return m_progress; }
    void setProgress(double progress, bool animated = false);
    std::optional<gfx::Color> progressTintColor() const { return m_progressTint; }
    void setProgressTintColor(std::optional<gfx::Color> color) { m_progressTint = color; setNeedsDisplay(); }
    std::optional<gfx::Color> trackTintColor() const { return m_trackTint; }
    void setTrackTintColor(std::optional<gfx::Color> color) { m_trackTint = color; setNeedsDisplay(); }

    void draw(gfx::Context&, gfx::Rect) override;
    // Only the height is fixed, at 4; the width is left to the layout.
    gfx::Size intrinsicContentSize() const override { return { noIntrinsicMetric, 4 }; }
    // The fill uses the inherited tint when no progress colour is set.
    void tintColorDidChange() override { setNeedsDisplay(); }

protected:
    explicit ProgressView(gfx::Rect frame);

private:
    double m_progress { 0 };
    std::optional<gfx::Color> m_progressTint;
    std::optional<gfx::Color> m_trackTint;
};

}
