#pragma once

// The editor's device turns: the orientation laid out last, whether a
// landscape view has been shown, the strip that covers the sensor housing's
// edge on a tall phone, the card's bounds as last laid out (a new picture
// layer takes them), and the layout of a turn, which reopens the design tab
// that was open. It holds the parts a turn lays out and reaches the screen's
// own through its `ScreenSurroundings`.

#include "editor/HeldPart.h"
#include "platform/gfx/Point.h"
#include "platform/gfx/Rect.h"
#include "platform/gfx/Size.h"
#include "platform/ui/Screen.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ui {
class ImageView;
class ScrollView;
class View;
}

namespace ornivel {

class EditorPanelToggles;
class EditorTextToolBar;
class EditorPaintTools;
class EditorPanels;
class EditorZoom;
struct ScreenSurroundings;

class EditorOrientation {
public:
    // The parts a turn lays out again: the panels (the card's layer view,
    // the bottom menu, the layer list, the design tab's panel and its marks),
    // the zoom, the text tool bar, the panel toggles and the painting tools.
    struct Parts {
        HeldPart<EditorPanels> panels;
        HeldPart<EditorZoom> zoom;
        HeldPart<EditorTextToolBar> textBar;
        HeldPart<EditorPanelToggles> toggles;
        HeldPart<EditorPaintTools> tools;
    };

    // `screen` is the editor screen's own, which outlives the part.
    EditorOrientation(const ScreenSurroundings& screen, Parts parts);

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

    // A portrait or landscape turn lays out the edge strip, the work area,
    // the text tools, the side panels and the layer list again, and reopens
    // the design tab that was open.
    void layoutForDeviceOrientation();
    // The device-orientation-did-change notification's answer.
    void orientationChanged() { layoutForDeviceOrientation(); }
    // A turn that came while a full screen covered the editor (its view out
    // of the window, in its old shape) is laid out once the editor shows again.
    void layoutTurnMissedWhileCovered();
    void reopenActiveDesignTab();
    void closeActiveDesignTab();

private:
    const ScreenSurroundings& m_screen;
    Parts m_parts;
    std::optional<ui::DeviceOrientation> m_deviceOrientation;
    bool m_isShowingLandscapeView { false };
    bool m_turnMissedWhileCovered { false };
    std::shared_ptr<ui::ImageView> m_notchBackground;
    gfx::Rect m_viewFrameRect;
};

} // namespace ornivel
