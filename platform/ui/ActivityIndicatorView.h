/*
 * Shows that work is going on by redrawing a ring of spokes, with the brightest one moving on at
 * each tick of a repeating timer. Starting shows the view and creates the timer; stopping cancels
 * the timer and, if so set, hides the view. The style gives the size and the default colour. A new
 * view is hidden and ignores touches until it is started or changed.
 */
#pragma once

#include "platform/base/Forward.h"
#include "platform/ui/View.h"

#include <memory>
#include <optional>

namespace ui {

// Styles with the platform's raw values, as stored.
enum class ActivityIndicatorViewStyle { WhiteLarge = 0, White = 1, Gray = 2, Medium = 100, Large = 101 };

// A spinner of twelve fading spokes, turning while animating.
class ActivityIndicatorView : public View {
public:
    static std::shared_ptr<ActivityIndicatorView> create(ActivityIndicatorViewStyle = ActivityIndicatorViewStyle::Medium);
    ~ActivityIndicatorView() override;

    ActivityIndicatorViewStyle style() const { return m_style; }
    void setStyle(ActivityIndicatorViewStyle);
    gfx::Color color() const;
    // Passing no colour goes back to the one the style gives.
    void setColor(std::optional<gfx::Color> color) { m_color = color; setNeedsDisplay(); }
    bool hidesWhenStopped() const { return m_hidesWhenStopped; }
    void setHidesWhenStopped(bool);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return m_animating; }
    // The spoke drawn brightest (advances twelve times a second while animating).
    int phase() const { return m_phase; }

    void draw(gfx::Context&, gfx::Rect) override;
    gfx::Size intrinsicContentSize() const override;
    // The offered size is ignored, as the spinner has a fixed size for each style.
    gfx::Size sizeThatFits(gfx::Size) const override { return intrinsicContentSize(); }

protected:
    explicit ActivityIndicatorView(ActivityIndicatorViewStyle);

private:
    ActivityIndicatorViewStyle m_style;
    std::optional<gfx::Color> m_color;
    std::shared_ptr<base::Timer> m_timer;
    int m_phase { 0 };
    bool m_animating { false };
    bool m_hidesWhenStopped { true };
};

}
