// The card editor's construction: every stored property's start value, and
// the "EditScreenVC" scene that makes it.
#include "editor/QVDrawingViewController.h"

#include "editor/EditorPanels.h"
#include "editor/EditorQRPanel.h"
#include "editor/EditorTextToolBar.h"
#include "editor/EditorZoom.h"
#include "editor/paint/EditorPaintTools.h"
#include "editor/layers/LayerFrame.h"

#include "components/ValueStepper.h"
#include "painting/render/PXCanvas.h"
#include "storage/QVDrawingLayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Storyboard.h"

std::shared_ptr<QVDrawingViewController> QVDrawingViewController::create()
{
    struct Constructible : QVDrawingViewController { };
    return std::make_shared<Constructible>();
}

void QVDrawingViewController::registerScene(const std::string& storyboardName)
{
    ui::Storyboard::registerScene(storyboardName, "EditScreenVC", [] { return create(); });
}

namespace {

// What the zoom reads of the editor. The editor owns the zoom, so the
// reference outlives every call.
EditorZoom::Surroundings zoomSurroundings(QVDrawingViewController& editor)
{
    EditorZoom::Surroundings around;
    around.screenView = [&editor] { return editor.view(); };
    around.cardScrollView = [&editor] { return editor.projectScrollView.lock(); };
    around.cardView = [&editor] { return editor.panels().layerContainerViewMain(); };
    around.checkerBoard = [&editor] { return editor.checkerBoardImageView.lock(); };
    around.workArea = [&editor] { return editor.touchView.lock(); };
    around.cardPixelSize = [&editor] { return editor.projectPixelSize(); };
    // The text tool bar covers the bottom of the card area while a panel is open.
    around.coveredBottom = [&editor] {
        bool panelOpen = editor.panels().isChildViewShowing() || editor.panels().isRightTabsShowing();
        return panelOpen && editor.textToolBar().textBlackOverview() ? editor.textToolBar().height() : 0.0;
    };
    around.cardFitted = [&editor] { editor.keepQRButtonClearOfCard(); };
    return around;
}

}

QVDrawingViewController::QVDrawingViewController()
    : notchBackground(ui::ImageView::create())
    , infoLabelUndoRedo(ui::Label::create({ 0, 0, 72, 40 }))
    , m_zoom(std::make_shared<EditorZoom>(zoomSurroundings(*this)))
    , m_qrPanel(std::make_shared<EditorQRPanel>(*this))
    , m_paintTools(std::make_shared<EditorPaintTools>(*this))
    , m_textToolBar(std::make_shared<EditorTextToolBar>(*this))
    , m_layerFrame(makeLayerFrame())
    , m_panels(std::make_shared<EditorPanels>(*this))
    , m_autosave(std::make_shared<EditorAutosave>(*this))
{
}

QVDrawingViewController::~QVDrawingViewController() = default;

std::shared_ptr<QVDrawingLayer> QVDrawingViewController::activeRecord() const
{
    if (activeLayerIndex < 0 || size_t(activeLayerIndex) >= layers.size())
        return nullptr;
    return layers[size_t(activeLayerIndex)];
}
