/*
 * Holds the state of a small progress drawing: a fraction, a shape flag and two colours. The
 * setters store a changed value and ask for a redraw, and draw then reads all of that state
 * afresh. Code that only knows Progressive can drive the fraction, while instances come from the
 * create functions as shared pointers.
 */
#pragma once

#include "favrel/Progressive.h"
#include "platform/gfx/Color.h"
#include "platform/ui/View.h"

#include <memory>

namespace favrel {

// A round progress indicator: a pie inside a circle outline, or a thin ring
// when annular.
class FAVREL_EXPORT RoundProgressView : public ui::View, public Progressive {
public:
    // 37 × 37 at the origin.
    static std::shared_ptr<RoundProgressView> create();
    static std::shared_ptr<RoundProgressView> create(gfx::Rect frame);

    bool isAnnular() const { return m_annular; }
    void setAnnular(bool);
    double progress() const override { return m_progress; }
    void setProgress(double) override;
    const gfx::Color& progressTintColor() const { return m_progressTintColor; }
    void setProgressTintColor(const gfx::Color&);
    const gfx::Color& backgroundTintColor() const { return m_backgroundTintColor; }
    void setBackgroundTintColor(const gfx::Color&);

    // Fixed whatever the frame is, and nonzero, so the overlay's stack counts the view as visible.
    gfx::Size intrinsicContentSize() const override { return { 37, 37 }; }
    void draw(gfx::Context&, gfx::Rect) override;

protected:
    explicit RoundProgressView(gfx::Rect frame);

private:
    bool m_annular { false };
    double m_progress { 0 };
    gfx::Color m_progressTintColor { gfx::Color::grey(1, 1) };
    gfx::Color m_backgroundTintColor { gfx::Color::grey(1, 0.1) };
};

}
