#pragma once

// The painting tools' side of the painting canvas: finished strokes merge
// into the active card layer, erased pictures replace it, each as one undo
// step, and an autosave follows once the person stops painting.

#include "editor/PaintToolsRole.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Rect.h"

#include <cstdint>
#include <vector>

namespace ui {
class ImageView;
}

namespace ornivel {

class CanvasHandOff : public PaintToolsRole {
public:
    using PaintToolsRole::PaintToolsRole;

    bool activeLayerIsText() const;
    // The person hid the active layer with its eye in the layer list.
    bool activeLayerIsHiddenByEye() const;
    bool isCanvasReturningImage();
    // The active layer's picture as the card shows it with the stroke on top,
    // in canvas points at the screen's scale.
    gfx::Image mergeStrokeImage(const ui::ImageView& stroke);

    // What the canvas hands over (the tools pass on their delegate calls).
    void prepNewCanvas(const std::vector<uint8_t>& png, gfx::Rect frame);
    void didEndDrawingNewCanvas();
    void didEndDrawingEraseCanvas(const std::vector<uint8_t>& png, gfx::Rect frame);
    std::shared_ptr<ui::ImageView> fetchImageForErase();
    void hiddeImageForErase();

    // Puts a picture into a layer view with its frame as one undo step whose
    // inverse restores the view's picture (none included), transform, bounds and centre.
    void setLayerPicture(const std::shared_ptr<ui::ImageView>& view, const gfx::Image& image, gfx::Rect frame);

private:
    // Two seconds after a hand-off: one autosave tick unless the user is painting again.
    void scheduleStrokeAutosaveCheck();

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
