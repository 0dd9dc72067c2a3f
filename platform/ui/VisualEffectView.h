#pragma once

#include "platform/ui/View.h"

#include <memory>

namespace ui {

// The blur materials, with the platform's raw values.
enum class BlurEffectStyle {
    ExtraLight = 0,
    Light = 1,
    Dark = 2,
    Regular = 4,
    Prominent = 5,
    SystemUltraThinMaterial = 6,
    SystemThinMaterial = 7,
    SystemMaterial = 8,
    SystemThickMaterial = 9,
    SystemChromeMaterial = 10,
};

// Shows a blurred, tinted picture of what lies behind it in its window (or
// its topmost ancestor): everything drawn before it in painter's order, its
// own subviews and whatever lies in front left out. The picture is taken
// again at each layout pass and by updateBackdrop(); it does not follow
// changes behind it by itself. While the view cannot be seen (it or an
// ancestor hidden or fully transparent) it takes none: whoever shows it
// asks for a layout pass or an update.
class VisualEffectView : public View {
public:
    static std::shared_ptr<VisualEffectView> create(BlurEffectStyle = BlurEffectStyle::SystemThickMaterial, gfx::Rect frame = {});

    BlurEffectStyle style() const { return m_style; }
    void setStyle(BlurEffectStyle);

    // Blur radius in points and the wash laid over the blur, by style.
    static double blurRadius(BlurEffectStyle);
    static gfx::Color tint(BlurEffectStyle);

    void updateBackdrop();
    void layoutSubviews() override;

protected:
    VisualEffectView(BlurEffectStyle, gfx::Rect frame);

private:
    bool canBeSeen() const;
    gfx::Image renderBackdrop(View& root, gfx::Rect area, double scale);

    BlurEffectStyle m_style;
    bool m_capturing { false };
};

}
