#pragma once

#include "platform/gfx/Rect.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace ui {
class ImageView;
}

namespace px {

// The card editor's side of the canvas: it takes every finished series of
// strokes or erasures as PNG data, and lends the image of its active layer
// for erasing. All calls arrive on the main thread. The canvas holds its
// delegate weakly, so work that runs after the editor is gone reaches nobody.
class PXCanvasControllerDelegate {
public:
    virtual ~PXCanvasControllerDelegate() = default;

    // The erased painting, after the canvas cleared its layer and went
    // transparent. The data is the receiver's to keep.
    virtual void didEndDrawingEraseCanvas(const std::vector<uint8_t>& png, gfx::Rect frame) = 0;
    // After prepNewCanvas and the clearing of the canvas: show the merged layer now.
    virtual void didEndDrawingNewCanvas() = 0;
    // The painted strokes, before the canvas clears its layer.
    virtual void prepNewCanvas(const std::vector<uint8_t>& png, gfx::Rect frame) = 0;
    // The active card layer as the user sees it, in canvas points; null when
    // there is nothing to erase.
    virtual std::shared_ptr<ui::ImageView> fetchImageForErase() = 0;
    // Hides the card layer's own image while the canvas shows it for erasing.
    virtual void hiddeImageForErase() = 0;
    virtual bool isActiveLayerTextLayer() = 0;
    // Tells the user that text is not erased (sent for every refused pan event).
    virtual void blockTextLayerErasing() = 0;
};

}
