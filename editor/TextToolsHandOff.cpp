// Makes the card editor's text tools, the text tool bar and the text labels,
// with the parts each holds.
#include "editor/QVDrawingViewController.h"

#include "editor/EditorTextToolBar.h"
#include "editor/TextLabels.h"

namespace ornivel {

std::shared_ptr<EditorTextToolBar> QVDrawingViewController::makeTextToolBar()
{
    return std::make_shared<EditorTextToolBar>(*m_surroundings, sideState(), EditorTextToolBar::Parts {
        .panels = m_panels,
        .stack = m_layerStack,
        .tools = m_paintTools,
        .row = m_buttonRow,
        .toggles = m_panelToggles,
        .setters = m_undoableSetters,
        .labels = m_textLabels,
        .gestureRules = m_gestureRules,
        .list = m_layerList,
    });
}

std::shared_ptr<TextLabels> QVDrawingViewController::makeTextLabels()
{
    return std::make_shared<TextLabels>(*m_surroundings, sideState(), TextLabels::Parts {
        .stack = m_layerStack,
        .frame = m_layerFrame,
        .panels = m_panels,
        .tools = m_paintTools,
        .textBar = m_textToolBar,
        .setters = m_undoableSetters,
        .zoom = m_zoom,
        .list = m_layerList,
    });
}

} // namespace ornivel
