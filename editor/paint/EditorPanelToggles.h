#pragma once

// The moves of the editor's panels that the tab buttons start: the layer
// list sliding in from the right and out again, the undo and zoom row with
// the QR button lifted over an open panel, and the open panels laid out
// again after a turn. It reaches the screen that owns it, and the screen's
// other parts, only through its `Surroundings`.

#include "editor/paint/PanelSurroundings.h"

#include <functional>
#include <memory>

namespace ui {
class Button;
class ImageView;
class View;
}

namespace ornivel {

class EditorButtonRow;
class EditorPaintTools;
class EditorZoom;
class QVLayersViewController;

class EditorPanelToggles : public std::enable_shared_from_this<EditorPanelToggles> {
public:
    // What the toggles read of the screen and ask of it, asked at each use.
    // The screen that owns the part gives these once and outlives it.
    struct Surroundings {
        std::function<std::shared_ptr<ui::View>()> screenView;
        // The work area under the top bar, as wide as the card's panels.
        std::function<std::shared_ptr<ui::View>()> workArea;
        std::function<std::shared_ptr<QVLayersViewController>()> layerList;
        // The layer settings pop-up beside the list, and the button behind it that closes it.
        std::function<std::shared_ptr<ui::View>()> layerSettingsView;
        std::function<std::shared_ptr<ui::Button>()> layerSettingsCloser;
        // The design panel shown, if any.
        std::function<std::shared_ptr<ui::View>()> designPanel;
        // The tab bar, the open panel and the text tool bar.
        PanelSurroundings panels;
        std::function<EditorButtonRow&()> row;
        std::function<EditorPaintTools&()> tools;
        std::function<void()> reopenWallpaperColors;
        // Writes the list's previews afresh from the card as it is now.
        std::function<void()> refreshLayerPreviews;
    };

    explicit EditorPanelToggles(Surroundings);

    // The layers tab: the list slides in over the right of the card, or out.
    void toggleLayersView();
    // The list in its place over the bottom menu, or parked off the right edge.
    void placeLayersPanel(bool onScreen);
    void positionLayersPanel(bool onScreen) { placeLayersPanel(onScreen); }
    // The undo and zoom row and the QR button over a panel this high (0: none).
    void layoutBottomButtons(double panelHeight);
    // After a turn: the open panels placed for the new size.
    void relayoutPanelsAfterRotation();
    void layoutSidePanels() { relayoutPanelsAfterRotation(); }
    // Fits the card a moment from now and then lays the row and the QR
    // button out beside it again. On a screen wider than tall the row is laid
    // out over the open panels and fits the card into the room above it
    // (there is no room below the card for the row as there is upright).
    void fitCardBesideRow(EditorZoom&);

private:
    // Where the row's zoom buttons' centres go over a panel this high.
    double bottomButtonsY(double panelHeight) const;
    // How far above the bottom menu the open panels reach (the layer list,
    // a design panel with its colour strip); 0 with none open.
    double openPanelsHeight() const;
    // Runs `step` on the main queue after `delay` seconds unless the part is gone.
    void afterDelay(double delay, std::function<void(EditorPanelToggles&)> step);

    Surroundings m_around;
};

} // namespace ornivel
