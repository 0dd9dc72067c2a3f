#pragma once

// The painting tools' colour menus: the swatch strip that colours the tools
// and the edited text, the card's colour panel and the wallpaper's.

#include "editor/PaintToolsRole.h"
#include "platform/gfx/Color.h"

#include <cstdint>
#include <optional>

namespace ornivel {

class CPSampleColorPickerViewController;
class SwatchColorPicker;

class EditorColorMenus : public PaintToolsRole {
public:
    using PaintToolsRole::PaintToolsRole;

    // The swatch strip that colours the tools and the edited text.
    const std::shared_ptr<SwatchColorPicker>& mainColorPickerView() const { return m_mainColorPickerView; }
    // The strip keeps its distance from the screen's bottom edge when the
    // screen changes shape: it stands on the panels that stand on the bottom menu.
    void setMainColorPickerView(std::shared_ptr<SwatchColorPicker> strip);
    bool isMainColorPickerShown() const;
    // After a turn: the strip spans the given width; a shown strip stands at
    // the left edge, a parked one stays off the right edge.
    void fitMainColorPickerToWidth(double width, double windowWidth);
    void toggleMainColorPicker();
    // The strip's one waiting place: its left edge on the screen's right
    // edge, so none of it shows whatever its width (y kept). Inside an
    // animation block it slides there.
    void parkMainColorPicker();
    // A strip that was parked and not called back in is hidden, so the
    // panels that bring it back (the text tools) slide it in again.
    void hideParkedMainColorPicker();
    // The strip colours the tools (not the text) while the tools menu is active.
    bool toolsMenuActive() const { return m_toolsMenuActive; }
    void setToolsMenuActive(bool active) { m_toolsMenuActive = active; }
    std::optional<gfx::Color> defaultToolsColor() const { return m_defaultToolsColor; }
    // A colour of the strip for the tools: kept, and the canvas paints with it.
    void setBrushColorTint(gfx::Color);
    // The brush colour steps of a swatch choice: canvas tint, primary colour, brush picker.
    void takeBrushColor(gfx::Color);
    // The swatch strip: the colour of the text tool bar's mode, else the
    // active vector layer's tint and the tools' colour, else the brush's.
    void didSelectColorAtIndex(int64_t index, gfx::Color color);

    // The card's colour panel and the wallpaper's colour panel.
    bool customColorPickerShowing() const { return m_customColorPickerShowing; }
    void setCustomColorPickerShowing(bool showing) { m_customColorPickerShowing = showing; }
    const std::shared_ptr<CPSampleColorPickerViewController>& customColorPickerView() const { return m_customColorPickerView; }
    bool wallpaperColorPickerShowing() const { return m_wallpaperColorPickerShowing; }
    void setWallpaperColorPickerShowing(bool showing) { m_wallpaperColorPickerShowing = showing; }
    const std::shared_ptr<CPSampleColorPickerViewController>& wallpaperColorPickerView() const { return m_wallpaperColorPickerView; }
    void setWallpaperColorPickerView(std::shared_ptr<CPSampleColorPickerViewController> screen) { m_wallpaperColorPickerView = std::move(screen); }
    void showCustomColorMenu();
    void closeCustomColorMenu();
    void closeCustomColorPicker() { closeCustomColorMenu(); }
    // The card's background colour from the colour panel.
    void setSelectedProjectColor(const gfx::Color&);
    // The colour a background panel starts on: the card's. A clear card is
    // turned white first, and that white is a change of the side like a
    // picked colour, so Save keeps the white the card shows.
    gfx::Color cardColourForPanel();

private:
    // The edited label lays its text out anew in its new colour.
    void relayoutEditedLabel();
    bool layerListShown() const;

    std::shared_ptr<SwatchColorPicker> m_mainColorPickerView;
    bool m_toolsMenuActive { false };
    std::optional<gfx::Color> m_defaultToolsColor;
    bool m_customColorPickerShowing { false };
    std::shared_ptr<CPSampleColorPickerViewController> m_customColorPickerView;
    bool m_wallpaperColorPickerShowing { false };
    std::shared_ptr<CPSampleColorPickerViewController> m_wallpaperColorPickerView;
};

} // namespace ornivel
