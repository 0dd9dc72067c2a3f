// Makes the card editor's undoable setters with the parts they read.
#include "editor/QVDrawingViewController.h"

#include "editor/UndoableSetters.h"

namespace ornivel {

std::shared_ptr<UndoableSetters> QVDrawingViewController::makeUndoableSetters()
{
    return std::make_shared<UndoableSetters>(m_undoManager, UndoableSetters::Parts {
        .stack = m_layerStack,
        .frame = m_layerFrame,
        .row = m_buttonRow,
    });
}

} // namespace ornivel
