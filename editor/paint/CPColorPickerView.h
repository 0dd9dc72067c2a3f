#pragma once

#include "editor/paint/CPColorValues.h"
#include "platform/ui/Control.h"

#include <memory>

namespace ornivel {

class CPBrightnessSlider;
class CPColorInfoView;
class CPColorMapView;

// The colour picker control: a hue-saturation map, a brightness slider and
// a colour panel kept in step. It tells its targets of changes through
// value-changed, at most about fifteen times a second while the user drags;
// the last change of a drag is always sent, at the end of its window.
class CPColorPickerView : public ui::Control {
public:
    static constexpr double kWaitTimeDuration = 0.066666;
    static std::shared_ptr<CPColorPickerView> create(gfx::Rect frame = {});
    ~CPColorPickerView() override;

    gfx::Color color() const;
    // Does not send value-changed, and creates no part.
    void setColor(const gfx::Color&);
    const HsvColorValues& currentHsvColor() const { return m_currentHsvColor; }

    // Made on first use.
    std::shared_ptr<CPColorInfoView> colorInfoView();
    std::shared_ptr<CPColorMapView> colorMapView();
    std::shared_ptr<CPBrightnessSlider> brightnessSlider();
    bool hasColorMapView() const { return bool(m_colorMapView); }

    bool isWallpaperView() const { return m_isWallpaperView; }
    void setIsWallpaperView(bool wallpaper) { m_isWallpaperView = wallpaper; setNeedsLayout(); }
    // In wallpaper mode the screen's "Transparent" button lies under the
    // colour box: at 177 where the panel is tall enough, else as low as a
    // panel of this height lets it stand inside; the box ends 11 above it.
    static double wallpaperClearButtonY(double panelHeight);
    // Its width: 119 points from x 10, ending where the colour grid begins
    // (the phone's grid lies only 7 points past the colour box).
    static double wallpaperClearButtonWidth();

    void brightnessChanged(CPBrightnessSlider&);
    void colorMapColorChanged(CPColorMapView&);
    // The throttle: sends value-changed when the last one is older than the
    // wait time, otherwise once the wait time has passed.
    void sendActions();
    using ui::Control::sendActions;
    void layoutSubviews() override;

protected:
    explicit CPColorPickerView(gfx::Rect);

private:
    void sendPendingActions();

    std::shared_ptr<CPColorInfoView> m_colorInfoView;
    std::shared_ptr<CPColorMapView> m_colorMapView;
    std::shared_ptr<CPBrightnessSlider> m_brightnessSlider;
    HsvColorValues m_currentHsvColor;
    double m_lastDrawTime { 0 };
    bool m_pendingActions { false };
    bool m_isWallpaperView { false };
};

} // namespace ornivel
