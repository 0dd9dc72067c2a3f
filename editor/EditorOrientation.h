#pragma once

// What the editor keeps of the device's turns: the orientation laid out
// last, whether a landscape view has been shown, the strip that covers the
// sensor housing's edge on a tall phone, and the card's bounds as last laid
// out (a new picture layer takes them). The layout of a turn itself is the
// editor's (layoutForDeviceOrientation), which keeps this part up to date.

#include "platform/gfx/Point.h"
#include "platform/gfx/Rect.h"
#include "platform/gfx/Size.h"
#include "platform/ui/Screen.h"

#include <memory>
#include <optional>

namespace ui {
class ImageView;
}

class EditorOrientation {
public:
    EditorOrientation();

    // A portrait or landscape orientation other than the one laid out last
    // is noted (a landscape one marks the landscape view shown) and answers
    // true; upside down, face up or down, unknown or the same one again answer false.
    bool noteTurn(ui::DeviceOrientation);
    std::optional<ui::DeviceOrientation> deviceOrientation() const { return m_deviceOrientation; }
    bool isShowingLandscapeView() const { return m_isShowingLandscapeView; }
    void setShowingLandscapeView(bool showing) { m_isShowingLandscapeView = showing; }

    // The strip beside the sensor housing: down the housing's side in
    // landscape, across the top (as wide as the work area is high) in portrait.
    const std::shared_ptr<ui::ImageView>& notchBackground() const { return m_notchBackground; }
    void placeNotchBackground(ui::DeviceOrientation, gfx::Size screenView, double workAreaHeight);

    // The card's centre and bounds in its own points as last laid out.
    gfx::Point viewCenterPoint() const { return m_viewFrameRect.center(); }
    gfx::Rect viewFrameRect() const { return m_viewFrameRect; }
    void noteCardBounds(gfx::Rect bounds) { m_viewFrameRect = bounds; }

private:
    std::optional<ui::DeviceOrientation> m_deviceOrientation;
    bool m_isShowingLandscapeView { false };
    std::shared_ptr<ui::ImageView> m_notchBackground;
    gfx::Rect m_viewFrameRect;
};
