// Makes the resize frame for the editor with the parts it holds.
#include "editor/QVDrawingViewController.h"

#include "editor/LayerFrame.h"

namespace ornivel {

std::shared_ptr<LayerFrame> QVDrawingViewController::makeLayerFrame()
{
    return std::make_shared<LayerFrame>(*m_surroundings, sideState(), LayerFrame::Parts {
        .zoom = m_zoom,
        .panels = m_panels,
        .tools = m_paintTools,
        .stack = m_layerStack,
        .textBar = m_textToolBar,
        .setters = m_undoableSetters,
        .undoRedo = m_undoRedo,
        .autosave = m_autosave,
        .list = m_layerList,
    });
}

} // namespace ornivel
