#pragma once

// The card editor's painting tools: the painting canvas over the card and
// what it hands back (strokes merged into the active layer, erased pictures
// replacing it), the eraser and text tool buttons, the pen picker panel with
// the brush picker, the colour strip and colour panels of the tools, and the
// hint banner that explains the eraser. The part holds the parts it calls and
// reaches the screen's own through its `ScreenSurroundings`.

#include "components/SwatchColorPicker.h"
#include "editor/paint/DrawingToolNames.h"
#include "editor/HeldPart.h"
#include "painting/render/PXCanvasControllerDelegate.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Rect.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace px {
class PXCanvas;
}

namespace ui {
class Button;
class ImageView;
class Label;
class View;
class ViewController;
}

namespace ornivel {

class CardLayerStack;
struct CardSideState;
class EditorAutosave;
class EditorChrome;
class EditorEffects;
class EditorOrientation;
class EditorPanelToggles;
class EditorPanels;
class EditorTextToolBar;
class EditorZoom;
class LayerFrame;
class LayerListPanel;
struct ScreenSurroundings;
class UndoableSetters;
class CPSampleColorPickerViewController;
class PXQuorvinBrushesController;
class QVDrawingLayer;
class QVToolSettings;
class SwatchColorPicker;

class EditorPaintTools
    : public px::PXCanvasControllerDelegate
    , public SwatchColorPickerDelegate
    , public std::enable_shared_from_this<EditorPaintTools> {
public:
    // The parts the tools work with: the panels (the card, its layers'
    // view, the tab bar and the open panel), the stack with the active layer,
    // the resize frame around it, the layer list's panel, the text tool bar
    // (the text tool, and the swatch in its mode), the effects button, the
    // sensor housing's strip, the panel toggles (the layer list, the undo and
    // zoom row over a panel), the chrome's colour panels, the undo buttons'
    // enabling and the autosave.
    struct Parts {
        HeldPart<EditorPanels> panels;
        HeldPart<CardLayerStack> stack;
        HeldPart<LayerFrame> frame;
        HeldPart<LayerListPanel> list;
        HeldPart<EditorTextToolBar> textBar;
        HeldPart<EditorEffects> effects;
        HeldPart<EditorOrientation> orientation;
        HeldPart<EditorPanelToggles> toggles;
        HeldPart<EditorChrome> chrome;
        HeldPart<UndoableSetters> setters;
        HeldPart<EditorAutosave> autosave;
        HeldPart<EditorZoom> zoom;
    };

    // `screen` is the editor screen's own and `side` the card side's state
    // (whether the card changed); both outlive the part.
    EditorPaintTools(const ScreenSurroundings& screen, CardSideState& side, Parts parts);
    ~EditorPaintTools() override;

    // The canvas laid over the card; the tools become its delegate.
    const std::shared_ptr<px::PXCanvas>& canvas() const { return m_canvas; }
    void setCanvas(std::shared_ptr<px::PXCanvas>);
    // "Tool4" when the editor opens, "ToolText", "Eraser", or empty (no tool).
    const std::string& activeDrawingToolName() const { return m_activeDrawingToolName; }
    void setActiveDrawingToolName(std::string name) { m_activeDrawingToolName = std::move(name); }
    bool isEraserOn() const { return m_activeDrawingToolName == drawingtool::kEraser; }
    // The brush index last reported by the brush picker.
    int64_t indexOfActiveBrush() const { return m_indexOfActiveBrush; }

    // The eraser button (pen6button), made by the editor's scene.
    const std::shared_ptr<ui::Button>& eraserButton() const { return m_eraserButton; }
    void setEraserButton(std::shared_ptr<ui::Button>);
    // The eraser button's look: red while the eraser is on, dark grey otherwise.
    void showEraserButtonOn(bool on);

    // The pen picker panel and the brush picker it hosts.
    const std::shared_ptr<PXQuorvinBrushesController>& penPickerController() const { return m_penPickerController; }
    const std::shared_ptr<ui::View>& penPickerControllerIMV() const { return m_penPickerControllerIMV; }
    // How far down from the screen's top the dropped-down pen picker reaches; 0 while it is up.
    double penPickerReach() const;
    void fitCardBelowPenPicker();
    void setPenPickerControllerIMV(std::shared_ptr<ui::View> panel) { m_penPickerControllerIMV = std::move(panel); }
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

    // The swatch strip that colours the tools and the edited text.
    const std::shared_ptr<SwatchColorPicker>& mainColorPickerView() const { return m_mainColorPickerView; }
    void setMainColorPickerView(std::shared_ptr<SwatchColorPicker> strip) { m_mainColorPickerView = std::move(strip); }
    bool isMainColorPickerShown() const;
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
    void didSelectColorAtIndex(SwatchColorPicker&, int64_t index, gfx::Color color) override;

    // The card's colour panel and the wallpaper's colour panel.
    bool customColorPickerShowing() const { return m_customColorPickerShowing; }
    void setCustomColorPickerShowing(bool showing) { m_customColorPickerShowing = showing; }
    const std::shared_ptr<CPSampleColorPickerViewController>& customColorPickerView() const { return m_customColorPickerView; }
    bool wallpaperColorPickerShowing() const { return m_wallpaperColorPickerShowing; }
    void setWallpaperColorPickerShowing(bool showing) { m_wallpaperColorPickerShowing = showing; }
    const std::shared_ptr<CPSampleColorPickerViewController>& wallpaperColorPickerView() const { return m_wallpaperColorPickerView; }
    void setWallpaperColorPickerView(std::shared_ptr<CPSampleColorPickerViewController> screen) { m_wallpaperColorPickerView = std::move(screen); }

    // The hint banner of the eraser.
    const std::shared_ptr<ui::Label>& infoLabelBlockErasing() const { return m_infoLabelBlockErasing; }

    // Wires the painting tool and colour buttons, makes the tool settings
    // and the brush picker; the editor's loading runs it once.
    void setUpPaintingTools();
    // The actions of the text tool button (pen4button) and of the eraser
    // button (pen6button): activatepen4button and activatepen6button.
    void chooseTextTool();
    void chooseEraserTool();
    void switchOffEraserIfActive();
    // The brush picker's call-backs: a brush was chosen, a brush's stamp changed.
    void updateActiveIndex();
    void updatePaintingBrush();
    // Opens the pen picker panel (true); the pen draws on the card while it is open.
    void togglePencilPicker(bool open);
    void closePenPicker();
    void layoutPenPicker(bool show, bool apply);
    // After a turn: the open panel slides out and back in at the new width.
    void relayoutPenPickerAfterRotation();

    void toggleMainColorPicker();
    void showCustomColorMenu();
    void closeCustomColorMenu();
    void closeCustomColorPicker() { closeCustomColorMenu(); }
    // The card's background colour from the colour panel.
    void setSelectedProjectColor(const gfx::Color&);

    void showHintBanner(const std::string& text);
    void showEraseHint(bool activeLayerIsText);
    void showEraseStartHint();

    bool isCanvasReturningImage();
    // The active layer's picture as the card shows it with the stroke on top,
    // in canvas points at the screen's scale.
    gfx::Image mergeStrokeImage(const ui::ImageView& stroke);

    // The canvas hands finished strokes and erasures over (stroke and erase hand-off).
    void prepNewCanvas(const std::vector<uint8_t>& png, gfx::Rect frame) override;
    void didEndDrawingNewCanvas() override;
    void didEndDrawingEraseCanvas(const std::vector<uint8_t>& png, gfx::Rect frame) override;
    std::shared_ptr<ui::ImageView> fetchImageForErase() override;
    void hiddeImageForErase() override;
    bool isActiveLayerTextLayer() override;
    void blockTextLayerErasing() override;

private:
    // Runs `step` on the main queue after `delay` seconds unless the part is gone.
    void afterDelay(double delay, std::function<void(EditorPaintTools&)> step);
    void wire(const std::shared_ptr<ui::Button>&, void (EditorPaintTools::*action)());
    void switchEraserOff();
    // The canvas shown over the card for the pen, or put away.
    void showCanvasForPen(bool show);
    // The open pen picker lies where the Save pill is: the pill moves just
    // below the panel while it is open, and back to its place when it closes.
    void keepSaveClearOfPenPicker(bool open);
    // While erasing, the canvas (which shows the active layer's picture)
    // lies just above that layer, so the layers above it stay in sight; the
    // views of those layers let the eraser's touches through to it. The pen
    // draws with the canvas on top of the card.
    void placeCanvasForErasing(bool erasing);
    // The hint banner with a given text and its size on a tablet.
    void showInfoBanner(const std::string& text, gfx::Size padSize);
    // Puts a picture into a layer view with its frame as one undo step whose
    // inverse restores the view's picture (none included), transform, bounds and centre.
    void setLayerPicture(const std::shared_ptr<ui::ImageView>& view, const gfx::Image& image, gfx::Rect frame);
    // Two seconds after a hand-off: one autosave tick unless the user is painting again.
    void scheduleStrokeAutosaveCheck();
    bool activeLayerIsText() const;
    std::shared_ptr<ui::View> screenView() const;
    // The pen picker panel's margin beside it for the screen's shape.
    double penPickerMargin() const;

    // The edited label lays its text out anew in its new colour.
    void relayoutEditedLabel();
    bool layerListShown() const;

    const ScreenSurroundings& m_screen;
    CardSideState& m_side;
    Parts m_parts;
    std::shared_ptr<px::PXCanvas> m_canvas;
    std::string m_activeDrawingToolName { drawingtool::kPen };
    int64_t m_indexOfActiveBrush { 0 };
    std::shared_ptr<ui::Button> m_eraserButton;
    // The eraser's own picture, before the on look tints it.
    gfx::Image m_eraserImage;
    std::shared_ptr<PXQuorvinBrushesController> m_penPickerController;
    std::shared_ptr<ui::View> m_penPickerControllerIMV;
    // The panel has been given its place beside the card (placePenPickerPanel).
    bool m_penPickerPlaced { false };
    std::optional<double> m_penPickerPortraitWidth;
    std::optional<double> m_penPickerLandscapeWidth;
    std::optional<double> m_penPickerHeight;
    // The Save pill's own place while the open pen picker keeps it elsewhere.
    std::optional<gfx::Point> m_saveHomeCenter;
    std::shared_ptr<SwatchColorPicker> m_mainColorPickerView;
    bool m_toolsMenuActive { false };
    std::optional<gfx::Color> m_defaultToolsColor;
    bool m_customColorPickerShowing { false };
    std::shared_ptr<CPSampleColorPickerViewController> m_customColorPickerView;
    bool m_wallpaperColorPickerShowing { false };
    std::shared_ptr<CPSampleColorPickerViewController> m_wallpaperColorPickerView;
    std::shared_ptr<ui::Label> m_infoLabelBlockErasing;
    // The views whose touches the eraser changed, with what they were before.
    std::vector<std::pair<std::weak_ptr<ui::View>, bool>> m_touchesWhileErasing;
    // The canvas's place among the card's views, kept while it lies among the layers.
    std::optional<size_t> m_canvasPlaceOnCard;
    // A finished stroke, cropped to its visible pixels, waits here until the
    // canvas says the drawing ended (prepNewCanvas, then didEndDrawingNewCanvas).
    gfx::Rect m_prepActiveFrame;
    gfx::Image m_prepActiveImage;  // null: none
    // A stroke over a text layer is on its way to the new layer that replaces it.
    bool m_tempTextLayerDelay { false };
    // A stroke or erasure ended since the last autosave check.
    bool m_triggerAutosave { false };
};

} // namespace ornivel
