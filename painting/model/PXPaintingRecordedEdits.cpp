// The painting's layer edits that go through recorded changes, so that they
// replay: they live beside the changes they record.
#include "painting/model/PXAddLayer.h"
#include "painting/model/PXDuplicateLayer.h"
#include "painting/model/PXPainting.h"
#include "painting/model/PXRecordDocumentChange.h"

namespace px {

void PXPainting::deleteActiveLayer()
{
    auto taken = activeLayer();
    if (!taken)
        return;
    // A painting never loses its last layer: an empty one is added above first.
    if (layers().size() == 1)
        PXRecordDocumentChange(*this, PXAddLayer::addLayerAtIndex(1));
    removeLayer(taken);
}

void PXPainting::duplicateActiveLayer()
{
    auto source = activeLayer();
    if (!source)
        return;
    PXRecordDocumentChange(*this, PXAddLayer::addLayerAtIndex(indexOfActiveLayer() + 1));
    if (auto destination = activeLayer(); destination && destination != source)
        PXRecordDocumentChange(*this, PXDuplicateLayer::duplicateLayer(*source, *destination));
}

}
