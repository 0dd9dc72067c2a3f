// Makes the card editor's chrome and its turns with the parts each holds.
#include "editor/QVDrawingViewController.h"

#include "editor/EditorChrome.h"
#include "editor/EditorOrientation.h"

namespace ornivel {

// Hands over m_orientation along with the tools and panels, so the orientation from
// makeOrientation has to be in place first; that one takes no chrome, which keeps the order free
// of a cycle.
std::shared_ptr<EditorChrome> QVDrawingViewController::makeChrome()
{
    return std::make_shared<EditorChrome>(*m_surroundings, sideState(), EditorChrome::Parts {
        .tools = m_paintTools,
        .zoom = m_zoom,
        .stack = m_layerStack,
        .effects = m_effects,
        .textBar = m_textToolBar,
        .panels = m_panels,
        .orientation = m_orientation,
    });
}

std::shared_ptr<EditorOrientation> QVDrawingViewController::makeOrientation()
{
    // Dereferences m_surroundings, so it must be set by now; standard C++ wants these designated
    // fields in the order Parts declares them.
    return std::make_shared<EditorOrientation>(*m_surroundings, EditorOrientation::Parts {
        .panels = m_panels,
        .zoom = m_zoom,
        .textBar = m_textToolBar,
        .toggles = m_panelToggles,
        .tools = m_paintTools,
    });
}

} // namespace ornivel
