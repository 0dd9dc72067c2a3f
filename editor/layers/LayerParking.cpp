// Whether a layer is parked off the card, where a deleted picture layer waits for an undo.
#include "editor/layers/LayerParking.h"

#include "platform/ui/ImageView.h"
#include "storage/QVDrawingLayer.h"

namespace ornivel {

bool isParkedLayer(const QVDrawingLayer* layer)
{
    if (!layer || !layer->imageView)
        return false;
    // Exact comparison: parking sets this very point.
    return layer->imageView->center() == kParkedLayerCenter;
}

} // namespace ornivel
