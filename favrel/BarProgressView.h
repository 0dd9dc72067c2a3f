/*
 * Draws a horizontal bar from one progress value and three colours. Each setter ignores an equal
 * value and otherwise stores the new one and asks for a redraw; draw() then works out the whole
 * shape afresh from the stored state. Through Progressive, an owner can feed it progress without
 * knowing its concrete type.
 */
#pragma once

#include "favrel/Progressive.h"
#include "platform/gfx/Color.h"
#include "platform/ui/View.h"

#include <memory>

namespace favrel {

// A horizontal progress bar with rounded ends: an outlined track and a fill
// that follows the rounded ends.
class FAVREL_EXPORT BarProgressView : public ui::View, public Progressive {
public:
    // 120 × 20 at the origin.
    static std::shared_ptr<BarProgressView> create();
    static std::shared_ptr<BarProgressView> create(gfx::Rect frame);

    double progress() const override { return m_progress; }
    void setProgress(double) override;
    const gfx::Color& lineColor() const { return m_lineColor; }
    void setLineColor(const gfx::Color&);
    const gfx::Color& progressRemainingColor() const { return m_progressRemainingColor; }
    void setProgressRemainingColor(const gfx::Color&);
    const gfx::Color& progressColor() const { return m_progressColor; }
    void setProgressColor(const gfx::Color&);

    // Flatter than the default frame of 120 × 20; at height 10 the fill's cap radius is only 1.
    gfx::Size intrinsicContentSize() const override { return { 120, 10 }; }
    void draw(gfx::Context&, gfx::Rect) override;

protected:
    explicit BarProgressView(gfx::Rect frame);

private:
    double m_progress { 0 };
    gfx::Color m_lineColor { gfx::Color::white() };
    gfx::Color m_progressRemainingColor { gfx::Color::clear() };
    gfx::Color m_progressColor { gfx::Color::white() };
};

}
