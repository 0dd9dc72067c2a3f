// Makes the card editor's panels part with the parts it holds.
#include "editor/QVDrawingViewController.h"

#include "editor/EditorPanels.h"

namespace ornivel {

// The panels and the painting tools name each other among their parts; both also work on the one
// card side state from sideState().
std::shared_ptr<EditorPanels> QVDrawingViewController::makePanels()
{
    // Designated initialisers must keep the order in which the fields are declared, so reordering
    // EditorPanelsParts means reordering this list.
    return std::make_shared<EditorPanels>(*m_surroundings, sideState(), EditorPanels::Parts {
        .tools = m_paintTools,
        .frame = m_layerFrame,
        .row = m_buttonRow,
        .textBar = m_textToolBar,
        .stack = m_layerStack,
        .turns = m_orientation,
        .zoomer = m_zoom,
        .effectsMenu = m_effects,
        .qrCorner = m_qrPanel,
        .list = m_layerList,
        .autosave = m_autosave,
        .pictures = m_pictureLayers,
        .cardSide = m_cardSide,
        .chrome = m_chrome,
    });
}

} // namespace ornivel
