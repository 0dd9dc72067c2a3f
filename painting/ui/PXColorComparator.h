#pragma once

#include "painting/ui/PXColorSourceView.h"

#include <functional>
#include <memory>

namespace ui {
class ImageView;
}

namespace px {

// The colour picker's old colour (the small circle, top left) and current
// colour (the large circle, bottom right). A tap sends the action; its
// receiver reads the tapped circle's colour from color(). Either colour can
// be dragged out.
class PXColorComparator : public PXColorSourceView {
public:
    using Action = std::function<void(PXColorComparator& sender)>;

    static std::shared_ptr<PXColorComparator> create(gfx::Rect frame);

    // The action runs only while the target (when one is given) is alive.
    void setTarget(std::weak_ptr<void> target, Action action);

    const PXColor::Ptr& initialColor() const { return m_initialColor; }
    void setInitialColor(PXColor::Ptr color) { setOldColor(std::move(color)); }
    void setOldColor(PXColor::Ptr);
    const PXColor::Ptr& currentColor() const { return m_currentColor; }
    void setCurrentColor(PXColor::Ptr);
    // Takes the sender's colour as the current one.
    void takeColorFrom(const PXColor::Ptr& senderColor) { setCurrentColor(senderColor); }

    // The colour of the circle the last touch began on.
    PXColor::Ptr color() const override { return m_tappedColor; }
    const gfx::Rect& leftCircle() const { return m_leftCircle; }
    const gfx::Rect& rightCircle() const { return m_rightCircle; }
    const std::shared_ptr<ui::ImageView>& shadowOverlay() const { return m_shadowOverlay; }

    void touchesBegan(const ui::TouchSet&, const ui::Event&) override;
    void touchesEnded(const ui::TouchSet&, const ui::Event&) override;
    void draw(gfx::Context&, gfx::Rect) override;
    // A new size measures the circles and their shadows afresh.
    void layoutSubviews() override;

protected:
    explicit PXColorComparator(gfx::Rect frame);

private:
    void computeCircleRects();
    void buildInsetShadowView();
    void paintColor(gfx::Context&, const PXColor::Ptr&, const gfx::Rect& circle) const;

    gfx::Rect m_leftCircle;
    gfx::Rect m_rightCircle;
    gfx::Size m_measuredSize;
    std::weak_ptr<void> m_target;
    bool m_hasTarget { false };
    Action m_action;
    // Held strongly: the colour must outlive the touch that picked it.
    PXColor::Ptr m_tappedColor;
    PXColor::Ptr m_initialColor;
    PXColor::Ptr m_currentColor;
    std::shared_ptr<ui::ImageView> m_shadowOverlay;
};

}
