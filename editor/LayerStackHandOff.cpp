// Makes the card editor's layer stack and the layer list's panel with the
// parts each holds.
#include "editor/QVDrawingViewController.h"

#include "editor/CardLayerStack.h"
#include "editor/LayerListPanel.h"

namespace ornivel {

// Builds two parts that refer to each other: the stack is handed the list's member and the list
// the stack's, so neither factory calls the other.
std::shared_ptr<CardLayerStack> QVDrawingViewController::makeLayerStack()
{
    // The first six are plain references, so what these calls return must exist by now and outlive
    // the stack; the last four are held parts because they are made after it.
    return std::make_shared<CardLayerStack>(*m_surroundings,
        CardLayerStack::Parts {
            .frame = layerFrame(),
            .setters = undoableSetters(),
            .qrPanel = qrPanel(),
            .zoom = zoom(),
            .effects = effects(),
            .side = sideState(),
            .panels = m_panels,
            .tools = m_paintTools,
            .textBar = m_textToolBar,
            .list = m_layerList,
        });
}

std::shared_ptr<LayerListPanel> QVDrawingViewController::makeLayerList()
{
    // Designated initialisers must keep the order in which Parts declares its fields, so a new
    // part goes in at its declared place.
    return std::make_shared<LayerListPanel>(*m_surroundings, LayerListPanel::Parts {
        .panels = m_panels,
        .stack = m_layerStack,
        .frame = m_layerFrame,
        .effects = m_effects,
        .textBar = m_textToolBar,
    });
}

} // namespace ornivel
