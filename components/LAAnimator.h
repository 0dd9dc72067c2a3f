#pragma once

#include "components/LAAnimationType.h"
#include "platform/gfx/AttributedString.h"
#include "platform/gfx/Path.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {
class DisplayLink;
class ShapeLayer;
}
namespace ornivel {

class LAAnimatedLabel;

// Drives one animated label: turns its text into characters that start
// hidden, gives each a delay and a duration by type, and on every display
// frame until the end time writes the label's attributed text (or moves the
// wave shape). Main thread only; its display link stops when it goes.
class LAAnimator : public std::enable_shared_from_this<LAAnimator> {
public:
    static std::shared_ptr<LAAnimator> create(LAAnimationType, double duration);
    ~LAAnimator();

    double duration { 2 };
    LAAnimationType animationType { LAAnimationType::none };

    std::shared_ptr<LAAnimatedLabel> label() const { return m_label.lock(); }
    // Prepares the label's text (if any) in its hidden starting state at once.
    void setLabel(const std::shared_ptr<LAAnimatedLabel>&);

    // A second start while running leaves the running animation as it is.
    void startAnimation(std::function<void()> completion = {});
    void update();

    bool isAnimating() const { return m_isAnimating; }
    const std::vector<double>& characterAnimationDelays() const { return m_characterAnimationDelay; }
    const std::vector<double>& characterAnimationDurations() const { return m_characterAnimationDuration; }
    std::optional<double> beginTime() const { return m_beginTime; }
    std::optional<double> endTime() const { return m_endTime; }
    const std::shared_ptr<ui::ShapeLayer>& shapeLayer() const { return m_shapeLayer; }
    std::optional<double> waveHeight() const { return m_waveHeight; }
    std::optional<double> zoom() const { return m_zoom; }

    // The attributed text to show at clock time t (none before a start).
    std::optional<gfx::AttributedString> frameAttributedString(double t);
    std::optional<gfx::Path> wavePath() const;

private:
    void prepareAttributedString(const std::string& text);
    void finish();

    std::weak_ptr<LAAnimatedLabel> m_label;
    std::shared_ptr<ui::ShapeLayer> m_shapeLayer;
    std::optional<double> m_zoom;
    std::optional<double> m_translate;
    std::optional<double> m_waveHeight;
    bool m_reverse { false };
    std::shared_ptr<ui::DisplayLink> m_displayLink;
    std::optional<double> m_beginTime;
    std::optional<double> m_endTime;
    std::optional<gfx::AttributedString> m_attributedString;
    std::vector<double> m_characterAnimationDuration;
    std::vector<double> m_characterAnimationDelay;
    std::function<void()> m_completion;
    bool m_isAnimating { false };
};

} // namespace ornivel
