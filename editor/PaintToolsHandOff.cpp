// Makes the painting tools and the panel toggles for the editor with the
// parts each holds.
#include "editor/QVDrawingViewController.h"

#include "editor/EditorPaintTools.h"
#include "editor/EditorPanelToggles.h"

namespace ornivel {

// m_surroundings must be set before this runs, because it is dereferenced here; the roles inside
// the tools keep references to the surroundings and the card side's state.
std::shared_ptr<EditorPaintTools> QVDrawingViewController::makePaintTools()
{
    // Shared ownership matters: a role's delayed work locks the tools through weak_from_this, and
    // without a shared owner it would get an empty reference.
    return std::make_shared<EditorPaintTools>(*m_surroundings, sideState(), EditorPaintTools::Parts {
        .panels = m_panels,
        .stack = m_layerStack,
        .frame = m_layerFrame,
        .list = m_layerList,
        .textBar = m_textToolBar,
        .effects = m_effects,
        .orientation = m_orientation,
        .toggles = m_panelToggles,
        .chrome = m_chrome,
        .setters = m_undoableSetters,
        .autosave = m_autosave,
        .zoom = m_zoom,
    });
}

std::shared_ptr<EditorPanelToggles> QVDrawingViewController::makePanelToggles()
{
    // The toggles take m_paintTools while the tools take m_panelToggles, so neither can wait for
    // the other to be made first.
    return std::make_shared<EditorPanelToggles>(*m_surroundings, EditorPanelToggles::Parts {
        .panels = m_panels,
        .textBar = m_textToolBar,
        .row = m_buttonRow,
        .tools = m_paintTools,
        .chrome = m_chrome,
        .list = m_layerList,
    });
}

} // namespace ornivel
