#pragma once

// The card editor's painting tools: the painting canvas over the card and
// what it hands back (strokes merged into the active layer, erased pictures
// replacing it), the eraser and text tool buttons, the pen picker panel with
// the brush picker, the colour strip and colour panels of the tools, and the
// hint banner that explains the eraser (each of the last four a role of its
// own, held by the tools). The part holds the parts it calls and reaches the
// screen's own through its `ScreenSurroundings`.

#include "components/SwatchColorPicker.h"
#include "editor/paint/DrawingToolNames.h"
#include "editor/EditorColorMenus.h"
#include "editor/EditorHintBanner.h"
#include "editor/PaintToolsRole.h"
#include "editor/PenPicker.h"
#include "editor/StrokeHandOff.h"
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

class QVToolSettings;
class SwatchColorPicker;

class EditorPaintTools
    : public px::PXCanvasControllerDelegate
    , public SwatchColorPickerDelegate
    , public std::enable_shared_from_this<EditorPaintTools> {
public:
    using Parts = PaintToolsParts;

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

    // The tools' roles, each a class of its own held by the tools.
    PenPicker& penPicker() { return m_penPicker; }
    const PenPicker& penPicker() const { return m_penPicker; }
    EditorColorMenus& colorMenus() { return m_colorMenus; }
    const EditorColorMenus& colorMenus() const { return m_colorMenus; }
    EditorHintBanner& hintBanner() { return m_hintBanner; }
    const EditorHintBanner& hintBanner() const { return m_hintBanner; }
    CanvasHandOff& strokes() { return m_strokes; }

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
    // The canvas shown over the card for the pen, or put away.
    void showCanvasForPen(bool show);
    // The swatch strip's choice, handled by the colour menus.
    void didSelectColorAtIndex(SwatchColorPicker&, int64_t index, gfx::Color color) override;

    // The canvas hands finished strokes and erasures over (stroke and erase hand-off).
    void prepNewCanvas(const std::vector<uint8_t>& png, gfx::Rect frame) override;
    void didEndDrawingNewCanvas() override;
    void didEndDrawingEraseCanvas(const std::vector<uint8_t>& png, gfx::Rect frame) override;
    std::shared_ptr<ui::ImageView> fetchImageForErase() override;
    void hiddeImageForErase() override;
    bool isActiveLayerTextLayer() override;
    void blockTextLayerErasing() override;

private:
    friend class PaintToolsRole;
    // Runs `step` on the main queue after `delay` seconds unless the part is gone.
    void afterDelay(double delay, std::function<void(EditorPaintTools&)> step);
    void wire(const std::shared_ptr<ui::Button>&, void (EditorPaintTools::*action)());
    void switchEraserOff();
    // While erasing, the canvas (which shows the active layer's picture)
    // lies just above that layer, so the layers above it stay in sight; the
    // views of those layers let the eraser's touches through to it. The pen
    // draws with the canvas on top of the card.
    void placeCanvasForErasing(bool erasing);

    const ScreenSurroundings& m_screen;
    CardSideState& m_side;
    Parts m_parts;
    std::shared_ptr<px::PXCanvas> m_canvas;
    std::string m_activeDrawingToolName { drawingtool::kPen };
    int64_t m_indexOfActiveBrush { 0 };
    std::shared_ptr<ui::Button> m_eraserButton;
    // The eraser's own picture, before the on look tints it.
    gfx::Image m_eraserImage;
    // The views whose touches the eraser changed, with what they were before.
    std::vector<std::pair<std::weak_ptr<ui::View>, bool>> m_touchesWhileErasing;
    // The canvas's place among the card's views, kept while it lies among the layers.
    std::optional<size_t> m_canvasPlaceOnCard;
    PenPicker m_penPicker { *this };
    EditorColorMenus m_colorMenus { *this };
    EditorHintBanner m_hintBanner { *this };
    CanvasHandOff m_strokes { *this };
};

} // namespace ornivel
