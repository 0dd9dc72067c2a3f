#pragma once

#include "favrel/HUDEnum.h"
#include "platform/gfx/Color.h"
#include "platform/ui/View.h"
#include "platform/ui/VisualEffectView.h"

#include <memory>
#include <optional>

namespace favrel {

// The overlay's bezel and full-size background: a solid colour or a blur of
// what lies behind it, optionally tinted, with fixed or fully rounded corners.
class FAVREL_EXPORT BackgroundView : public ui::View {
public:
    static std::shared_ptr<BackgroundView> create(gfx::Rect frame = {});

    const RoundedCorners& roundedCorners() const { return m_roundedCorners; }
    // Applied at the next layout pass.
    void setRoundedCorners(const RoundedCorners& corners) { m_roundedCorners = corners; setNeedsLayout(); }
    HUDBackgroundStyle style() const { return m_style; }
    void setStyle(HUDBackgroundStyle);
    ui::BlurEffectStyle blurEffectStyle() const { return m_blurEffectStyle; }
    void setBlurEffectStyle(ui::BlurEffectStyle);
    const std::optional<gfx::Color>& color() const { return m_color; }
    void setColor(std::optional<gfx::Color>);

    void layoutSubviews() override;
    // The view asks for no size; its constraints and content decide.
    gfx::Size intrinsicContentSize() const override { return { 0, 0 }; }

    // The blur behind the tint in the blur style; null in the solid style.
    const std::shared_ptr<ui::VisualEffectView>& effectView() const { return m_effectView; }

protected:
    explicit BackgroundView(gfx::Rect frame);

private:
    void updateForBackgroundStyle();

    RoundedCorners m_roundedCorners { RoundedCorners::radius(5) };
    HUDBackgroundStyle m_style { HUDBackgroundStyle::Blur };
    ui::BlurEffectStyle m_blurEffectStyle { ui::BlurEffectStyle::SystemThickMaterial };
    std::optional<gfx::Color> m_color;
    std::shared_ptr<ui::VisualEffectView> m_effectView;
};

}
