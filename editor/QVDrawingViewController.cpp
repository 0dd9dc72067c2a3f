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

QVDrawingViewController::QVDrawingViewController()
    : notchBackground(ui::ImageView::create())
    , infoLabelUndoRedo(ui::Label::create({ 0, 0, 72, 40 }))
    , m_zoom(std::make_shared<EditorZoom>(*this))
    , m_qrPanel(std::make_shared<EditorQRPanel>(*this))
    , m_paintTools(std::make_shared<EditorPaintTools>(*this))
    , m_textToolBar(std::make_shared<EditorTextToolBar>(*this))
    , m_layerFrame(std::make_shared<LayerFrame>(*this))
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
