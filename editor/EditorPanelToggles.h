#pragma once

// The moves of the editor's panels that the tab buttons start: the layer
// list sliding in from the right and out again, the undo and zoom row with
// the QR button lifted over an open panel, and the open panels laid out
// again after a turn. It holds the parts whose panels it moves.

#include "editor/HeldPart.h"

#include <functional>
#include <memory>

namespace ui {
class Button;
class ImageView;
class View;
}

namespace ornivel {

class EditorButtonRow;
class EditorChrome;
class EditorPaintTools;
class EditorPanels;
class EditorQRPanel;
class EditorTextToolBar;
class EditorZoom;
class LayerListPanel;
struct ScreenSurroundings;

class EditorPanelToggles : public std::enable_shared_from_this<EditorPanelToggles> {
public:
    // The parts whose panels the toggles move: the panels (the tab bar, the
    // layer list and its pop-up, the design panel), the text tool bar, the
    // undo and zoom row, the painting tools' panels, the chrome's wallpaper
    // colours, the layer list's previews and the QR panel (its open style
    // strip stands on the bottom menu like a panel).
    struct Parts {
        HeldPart<EditorPanels> panels;
        HeldPart<EditorTextToolBar> textBar;
        HeldPart<EditorButtonRow> row;
        HeldPart<EditorPaintTools> tools;
        HeldPart<EditorChrome> chrome;
        HeldPart<LayerListPanel> list;
        HeldPart<EditorQRPanel> qrPanel;
    };

    // `screen` is the editor screen's own, which outlives the part.
    EditorPanelToggles(const ScreenSurroundings& screen, Parts parts);

    // The layers tab: the list slides in over the right of the card, or out.
    void toggleLayersView();
    // The list in its place over the bottom menu, or parked off the right edge.
    void placeLayersPanel(bool onScreen);
    void positionLayersPanel(bool onScreen) { placeLayersPanel(onScreen); }
    // The undo and zoom row and the QR button over a panel this high (0: none).
    void layoutBottomButtons(double panelHeight);
    // The row and the QR button over the panels open now, when any is.
    void placeRowOverOpenPanels();
    // After a turn: the open panels placed for the new size.
    void relayoutPanelsAfterRotation();
    void layoutSidePanels() { relayoutPanelsAfterRotation(); }
    // Fits the card a moment from now and then lays the row and the QR
    // button out beside it again. On a screen wider than tall the row is laid
    // out over the open panels and fits the card into the room above it
    // (there is no room below the card for the row as there is upright).
    void fitCardBesideRow(EditorZoom&);
    // The QR button placed again off the card, the row and the top bar (after
    // the pen picker moved Save).
    void keepQRButtonClear();

private:
    // Where the row's zoom buttons' centres go over a panel this high.
    double bottomButtonsY(double panelHeight) const;
    // How far above the bottom menu the open panels reach (the layer list,
    // a design panel with its colour strip); 0 with none open.
    double openPanelsHeight() const;
    // Runs `step` on the main queue after `delay` seconds unless the part is gone.
    void afterDelay(double delay, std::function<void(EditorPanelToggles&)> step);

    // The layer settings pop-up's view beside the list, if made.
    std::shared_ptr<ui::View> layerSettingsView() const;

    const ScreenSurroundings& m_screen;
    Parts m_parts;
};

} // namespace ornivel
