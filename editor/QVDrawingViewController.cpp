// The card editor's construction: every stored property's start value, and
// the "EditScreenVC" scene that makes it.
#include "editor/QVDrawingViewController.h"
#include "editor/CardGestureRules.h"
#include "editor/EditorPictureImport.h"
#include "editor/EditorOrientation.h"
#include "editor/layers/UndoableSetters.h"
#include "editor/EditorButtonRow.h"

#include "editor/EditorCardSide.h"
#include "editor/CardSideWork.h"
#include "editor/PictureLayers.h"
#include "editor/EditorEffects.h"
#include "editor/EditorPanels.h"
#include "editor/EditorUndoRedo.h"
#include "editor/EditorQRPanel.h"
#include "editor/EditorTextToolBar.h"
#include "editor/text/TextLabels.h"
#include "editor/EditorZoom.h"
#include "editor/paint/EditorPaintTools.h"
#include "editor/paint/EditorPanelToggles.h"
#include "editor/layers/LayerFrame.h"

#include "components/ValueStepper.h"
#include "painting/render/PXCanvas.h"
#include "storage/PremadeLayout.h"
#include "storage/QVDrawingLayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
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
    around.cardView = [&editor] { return editor.panels().layerContainerViewMain(); };
    around.workArea = [&editor] { return editor.touchView.lock(); };
    around.cardPixelSize = [&editor] { return editor.projectPixelSize(); };
    // The text tool bar covers the bottom of the card area while a panel is open.
    around.coveredBottom = [&editor] {
        bool panelOpen = editor.panels().isChildViewShowing() || editor.panels().isRightTabsShowing();
        return panelOpen && editor.textToolBar().textBlackOverview() ? editor.textToolBar().height() : 0.0;
    };
    around.cardFitted = [&editor] { editor.buttonRow().keepQRButtonClearOfCard(); };
    return around;
}

}

QVDrawingViewController::QVDrawingViewController()
    : m_zoom(std::make_shared<EditorZoom>(zoomSurroundings(*this)))
    , m_qrPanel(std::make_shared<EditorQRPanel>())
    , m_paintTools(makePaintTools())
    , m_panelToggles(makePanelToggles())
    , m_textToolBar(makeTextToolBar())
    , m_textLabels(makeTextLabels())
    , m_layerFrame(makeLayerFrame())
    , m_panels(makePanels())
    , m_autosave(makeAutosave())
    , m_effects(std::make_shared<EditorEffects>())
    , m_undoRedo(std::make_shared<EditorUndoRedo>(m_undoManager))
    , m_buttonRow(std::make_shared<EditorButtonRow>(EditorButtonRow::Surroundings {
          .screenView = [this] { return view(); },
          .card = [this] { return panels().layerContainerViewMain(); },
          .bottomMenu = [this] { return panels().bottomMenuView(); },
          .textBarHeight = [this] { return textToolBar().height(); },
          .qrButton = [this] { return qrPanel().qrButton(); },
          .topBarButtons = [this] {
              return std::vector<std::shared_ptr<ui::Button>> { panels().saveTabButton(), effects().efxButton(), paintTools().eraserButton() };
          },
      }))
    , m_undoableSetters(makeUndoableSetters())
    , m_orientation(makeOrientation())
    , m_pictureImport(makePictureImport())
    , m_gestureRules(std::make_shared<CardGestureRules>(CardGestureRules::Surroundings {
          .isCardPinch = [this](const ui::GestureRecognizer& recognizer) { return zoom().isCardPinch(recognizer); },
          .isPinchingLayer = [this] { return layerFrame().isPinchingLayer(); },
      }))
    , m_layerStack(makeLayerStack())
    , m_cardSide(makeCardSide())
    , m_pictureLayers(makePictureLayers())
    , m_chrome(makeChrome())
{
    // The parts live as long as the editor, so their steps may hold it plainly.
    m_effects->connect({
        .layers = [this]() -> const EditorEffects::Layers& { return layerStack().layers; },
        .activeLayer = [this] { return layerStack().activeRecord(); },
        .activeIndex = [this] { return size_t(layerStack().activeLayerIndex); },
        .labels = [this]() -> const EditorEffects::Labels& { return layerStack().labels; },
        .deletedLayerCenter = [this] { return undoableSetters().deletedUndoLayerCenterPoint(); },
        .userMadeChanges = [this] { return didUserMakeChanges; },
        .isNewDrawing = [this] { return isNewDrawing; },
        .drawingsFolder = [this] { return drawingsFolderPath(); },
        .cardView = [this] { return panels().layerContainerView(); },
        .renderCard = [this] { return cardSide().renderCardImage(); },
        .holdCardStill = [this] { zoom().holdCardStill(); },
        .present = [this](std::shared_ptr<ui::ViewController> screen,
                       std::function<void()> presented) { present(std::move(screen), true, std::move(presented)); },
        .closeLabelFrame =
            [this] {
                if (layerStack().currentlyEditingLabel)
                    layerFrame().resizeOKButtonPressed();
            },
        .stopTextEditing = [this] { layerStack().endLabelEditing(); },
        .insertLayerOnTop = [this] { layerStack().insertNewLayerAtTop(); },
        .placeAddedView = [this](const std::shared_ptr<ui::View>& view) { setTranslate(view->center(), view, premadefilling::kParkingPoint); },
        .moveLayerRecord = [this](size_t from, size_t to, const std::shared_ptr<ui::View>& below) { layerStack().moveRecord(from, to, below); },
        .swapViews = [this](const std::shared_ptr<ui::View>& shown, gfx::Point center,
                         const std::shared_ptr<ui::View>& parked) { undoableSetters().swapLayerViews(shown, center, parked); },
        .reloadPreviews = [this] { reloadLayerPreviews(); },
        .releaseSubviews = [this](const std::shared_ptr<ui::View>& view) { clearSubviews(view); },
        .holdSideUnfinished = [this] { return sideWork().unfinishedStep(); },
    });
    m_qrPanel->connect({
        .screen = [this] { return std::static_pointer_cast<ui::ViewController>(sharedEditor()); },
        .layers = [this]() -> const EditorQRPanel::Layers& { return layerStack().layers; },
        .addCodeLayer = [this](const gfx::Image& picture) { pictureLayers().addQRCodeLayer(picture); },
        .redrawCodeLayer = [this](const std::string& text, const std::shared_ptr<QVDrawingLayer>& layer) {
            pictureLayers().drawQRCodeImage(text, layer);
        },
        .confirmRestyle = [this] { layerFrame().resizeOKButtonPressed(); },
    });
    m_undoRedo->connect({
        .layers = [this]() -> const EditorUndoRedo::Layers& { return layerStack().layers; },
        .deletedLayerCenter = [this] { return undoableSetters().deletedUndoLayerCenterPoint(); },
        .frameShown =
            [this] {
                auto border = layerFrame().resizingBorderView();
                return border && !border->isHidden();
            },
        .commitFrameTransform = [this] { layerFrame().commitActiveTransform(); },
        .dismissFrame = [this] { layerFrame().dismissResizeBorder(); },
        .updateFrame = [this] { layerFrame().updateResizeBorderFrame(); },
        .undoButton = [this] { return buttonRow().undoButton(); },
        .redoButton = [this] { return buttonRow().redoButton(); },
        .reloadPreviews = [this] { reloadLayerPreviews(); },
        .screenView = [this] { return view(); },
    });
}

QVDrawingViewController::~QVDrawingViewController() = default;

CardQRCode& QVDrawingViewController::qrCode()
{
    return m_qrPanel->qrCode();
}
