// Makes the card editor's undoable setters: what the part reads of the
// screen.
#include "editor/QVDrawingViewController.h"

#include "editor/EditorButtonRow.h"
#include "editor/layers/LayerFrame.h"
#include "editor/layers/UndoableSetters.h"

namespace ornivel {

std::shared_ptr<UndoableSetters> QVDrawingViewController::makeUndoableSetters()
{
    // The editor owns the part, so the steps may hold it plainly.
    return std::make_shared<UndoableSetters>(m_undoManager, UndoableSetters::Surroundings {
        .activeLayerView = [this] { return layerStack().activeLayerImageView(); },
        .editedLabel = [this] { return layerStack().currentlyEditingLabel; },
        .labels = [this]() -> const std::vector<std::shared_ptr<QVStickerLabelView>>& { return layerStack().labels; },
        .transformStart = [this] { return layerFrame().resizeCancelPoint(); },
        .undoButton = [this] { return buttonRow().undoButton(); },
        .redoButton = [this] { return buttonRow().redoButton(); },
    });
}

} // namespace ornivel
