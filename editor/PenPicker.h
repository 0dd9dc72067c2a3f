#pragma once

// The painting tools' pen picker: the panel that drops down from the top of
// the editor with the brush picker in it, where it lies on each screen shape,
// and what steps aside while it is open.

#include "editor/PaintToolsRole.h"
#include "platform/gfx/Point.h"

#include <optional>

namespace ornivel {

class PXQuorvinBrushesController;

class PenPicker : public PaintToolsRole {
public:
    using PaintToolsRole::PaintToolsRole;

    // The pen picker panel and the brush picker it hosts.
    const std::shared_ptr<PXQuorvinBrushesController>& penPickerController() const { return m_penPickerController; }
    const std::shared_ptr<ui::View>& penPickerControllerIMV() const { return m_penPickerControllerIMV; }
    void setPenPickerControllerIMV(std::shared_ptr<ui::View> panel) { m_penPickerControllerIMV = std::move(panel); }
    // The brush picker and its panel, hidden above the screen, made once.
    void makePenPicker();
    // How far down from the screen's top the dropped-down pen picker reaches; 0 while it is up.
    double penPickerReach() const;
    void fitCardBelowPenPicker();
    bool isPenPickerOpen() const;
    // The margins beside the panel in portrait and landscape, and its height, by device.
    std::optional<double> penPickerPortraitWidth() const { return m_penPickerPortraitWidth; }
    std::optional<double> penPickerLandscapeWidth() const { return m_penPickerLandscapeWidth; }
    std::optional<double> penPickerHeight() const { return m_penPickerHeight; }
    void setPenPickerGeometry(double portraitWidth, double landscapeWidth, double height);
    // The panel hidden above the screen with the picker inside it, as the canvas is made.
    void placePenPickerPanel();
    // The picker's view (its rows of brush strokes) made and put in the
    // panel when the picker first opens; nothing when it is there.
    void putPenPickerInPanel();
    bool isPenPickerInPanel() const;
    // The brush picker leaves with the editor's views.
    void releasePenPicker();
    // Opens the pen picker panel (true); the pen draws on the card while it is open.
    void togglePencilPicker(bool open);
    void closePenPicker();
    void layoutPenPicker(bool show, bool apply);
    // After a turn: the open panel slides out and back in at the new width.
    void relayoutPenPickerAfterRotation();

private:
    // The open pen picker lies where the Save pill is: the pill moves just
    // below the panel while it is open, and back to its place when it closes.
    void keepSaveClearOfPenPicker(bool open);
    // The pen picker panel's margin beside it for the screen's shape.
    double penPickerMargin() const;

    std::shared_ptr<PXQuorvinBrushesController> m_penPickerController;
    std::shared_ptr<ui::View> m_penPickerControllerIMV;
    // The panel has been given its place beside the card (placePenPickerPanel).
    bool m_penPickerPlaced { false };
    std::optional<double> m_penPickerPortraitWidth;
    std::optional<double> m_penPickerLandscapeWidth;
    std::optional<double> m_penPickerHeight;
    // The Save pill's own place while the open pen picker keeps it elsewhere:
    // x from the middle of the top bar, so a turn meanwhile moves it with the
    // bar's middle.
    std::optional<gfx::Point> m_saveHomeFromMiddle;
};

} // namespace ornivel
