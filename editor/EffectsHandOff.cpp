// Makes the card editor's effects part and its QR panel: what each reads of
// the screen and asks of it.
#include "editor/QVDrawingViewController.h"

#include "editor/CardSideWork.h"
#include "editor/EditorCardSide.h"
#include "editor/EditorEffects.h"
#include "editor/EditorPanels.h"
#include "editor/EditorQRPanel.h"
#include "editor/EditorZoom.h"
#include "editor/PictureLayers.h"
#include "editor/CardLayerStack.h"
#include "editor/LayerFrame.h"
#include "editor/LayerListPanel.h"
#include "editor/UndoableSetters.h"
#include "storage/PremadeLayout.h"
#include "storage/QVDrawingLayer.h"

// The editor owns both parts, so their steps may hold it plainly.
namespace ornivel {

std::shared_ptr<EditorEffects> QVDrawingViewController::makeEffects()
{
    return std::make_shared<EditorEffects>(*m_surroundings, sideState(),
        EditorEffects::Parts {
            .stack = m_layerStack,
            .setters = m_undoableSetters,
            .panels = m_panels,
            .cardSide = m_cardSide,
            .zoom = m_zoom,
            .frame = m_layerFrame,
        },
        [this] { layerList().reloadLayerPreviews(); });
}

std::shared_ptr<EditorQRPanel> QVDrawingViewController::makeQRPanel()
{
    return std::make_shared<EditorQRPanel>(sideState(), EditorQRPanel::Screen {
        .screen = [this] { return std::static_pointer_cast<ui::ViewController>(sharedEditor()); },
        .layers = [this]() -> const EditorQRPanel::Layers& { return layerStack().layers; },
        .addCodeLayer = [this](const gfx::Image& picture) { pictureLayers().addQRCodeLayer(picture); },
        .redrawCodeLayer = [this](const std::string& text, const std::shared_ptr<QVDrawingLayer>& layer) {
            pictureLayers().qrCodeImage(text, layer);
            // The list, open or not, shows the code's new look.
            reloadLayerPreviews();
        },
        .confirmRestyle = [this] { layerFrame().resizeOKButtonPressed(); },
    });
}

} // namespace ornivel
