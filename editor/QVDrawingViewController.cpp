// The card editor screen: making it (through its assembly) and its scenes,
// and what other screens and the platform ask of it by name, carried out by
// the parts.
#include "editor/QVDrawingViewController.h"
#include "editor/EditorAssembly.h"
#include "editor/layers/QVBrushSettingsViewController.h"
#include "editor/layers/QVLayersSettingsVC.h"
#include "editor/layers/QVLayersViewController.h"
#include "editor/PXQuorvinBrushesController.h"
#include "platform/ui/Storyboard.h"
#include "editor/ScreenSurroundings.h"
#include "editor/CardGestureRules.h"
#include "editor/EditorPictureImport.h"
#include "editor/EditorOrientation.h"
#include "editor/UndoableSetters.h"
#include "editor/EditorButtonRow.h"

#include "editor/EditorCardSide.h"
#include "editor/CardSideWork.h"
#include "editor/PictureLayers.h"
#include "editor/EditorEffects.h"
#include "editor/EditorPanels.h"
#include "editor/EditorUndoRedo.h"
#include "editor/EditorQRPanel.h"
#include "editor/EditorTextToolBar.h"
#include "editor/TextLabels.h"
#include "editor/EditorZoom.h"
#include "editor/EditorPaintTools.h"
#include "editor/EditorPanelToggles.h"
#include "editor/LayerFrame.h"
#include "editor/LayerListPanel.h"
#include "painting/render/PXCanvas.h"
#include "storage/CardProjectPaths.h"
#include "storage/QVDrawingLayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "editor/EditorAutosave.h"
#include "editor/EditorChrome.h"
#include "editor/EditorPictures.h"
#include "editor/CardLayerStack.h"
#include "painting/model/PXDocument.h"

namespace ornivel {

// Passes calls made on the editor to the part that owns the state concerned, so apart from
// setUpCanvas the methods here hold almost no logic. Calls about the card side go through
// cardSide() to its loading, saving, ending or layer view helpers, while the others reach a part
// through its accessor or slot. The slots are used without a null check, so the assembly must have
// filled them before any forwarder runs. setUpCanvas does real work: it swaps the painting canvas
// in a fixed order and then brings in the layers panel after a short delay.
std::shared_ptr<QVDrawingViewController> QVDrawingViewController::create()
{
    return EditorAssembly::assemble();
}

// Hands the storyboard a factory, not an editor, so registering builds nothing. The factory goes
// through create(), which gives an editor made from the scene its parts as well.
void QVDrawingViewController::registerScene(const std::string& storyboardName)
{
    ui::Storyboard::registerScene(storyboardName, "EditScreenVC", [] { return create(); });
}

void QVDrawingViewController::registerPanelScenes(const std::string& storyboardName)
{
    QVLayersViewController::registerScene(storyboardName);
    QVLayersSettingsVC::registerScene(storyboardName);
    QVBrushSettingsViewController::registerScene(storyboardName);
    // The colour picker ("ToolSettingsBarView") and the brush picker ("QuorvinSketchPickerView").
    CPSampleColorPickerViewController::registerScene(storyboardName);
    PXQuorvinBrushesController::registerScene(storyboardName);
}

// Defined here because the header only forward-declares ScreenSurroundings, and the unique_ptr
// member needs the complete type wherever its owner is built or destroyed.
QVDrawingViewController::QVDrawingViewController() = default;

// Kept out of the header for the same reason: destroying m_surroundings needs the full
// ScreenSurroundings, which this file includes.
QVDrawingViewController::~QVDrawingViewController() = default;

CardQRCode& QVDrawingViewController::qrCode()
{
    return m_qrPanel->qrCode();
}

// Returns the card side's own value by reference, so what an opener writes here is at once what
// every part reading the state sees.
CardSideState& QVDrawingViewController::sideState()
{
    return m_cardSide->state();
}

// Reads the slot directly because the cardSide() accessor is not const and cannot be called from
// here.
const CardSideState& QVDrawingViewController::sideState() const
{
    return m_cardSide->state();
}

CardSideWork& QVDrawingViewController::sideWork()
{
    return cardSide().sideWork();
}

void QVDrawingViewController::startProject()
{
    cardSide().startProject();
}

void QVDrawingViewController::loadDrawing()
{
    cardSide().loading().readSavedSide();
}

// The callback defaults to an empty function and is passed on as it is, so finishSide also
// receives an empty one when the caller gave none.
void QVDrawingViewController::finishEditing(std::function<void(bool saved)> whenDone)
{
    cardSide().ending().finishSide(std::move(whenDone));
}

// The result goes back to the caller, who has to look at it to learn of a failure; saveCardSide
// below returns nothing.
base::Result<void> QVDrawingViewController::saveDrawing(bool withFlatImage)
{
    return cardSide().saving().saveDrawing(withFlatImage);
}

void QVDrawingViewController::saveCardSide(bool notifyFinished)
{
    cardSide().saving().saveCardSide(notifyFinished);
}

gfx::Image QVDrawingViewController::renderCardImage()
{
    return cardSide().saving().renderCardImage();
}

void QVDrawingViewController::deleteCurrentDrawing()
{
    cardSide().ending().removeSide();
}

void QVDrawingViewController::endEditingForQuickAction()
{
    cardSide().ending().endEditingForQuickAction();
}

void QVDrawingViewController::saveAutosaveNow()
{
    autosave().saveAutosaveNow();
}

void QVDrawingViewController::removeAutosaveBackup()
{
    autosave().removeAutosaveBackup();
}

// With no background work running the step may run before this call returns, so callers should not
// rely on code after the call running first.
void QVDrawingViewController::whenSideIdle(std::function<void()> step)
{
    sideWork().whenIdle(std::move(step));
}

void QVDrawingViewController::setUpNewLayerRecord(const std::shared_ptr<QVDrawingLayer>& record)
{
    cardSide().layerViews().giveNewRecordItsView(record);
}

void QVDrawingViewController::addQRCodeLayer(const gfx::Image& image, int modulesAcross)
{
    pictureLayers().addQRCodeLayer(image, modulesAcross);
}

void QVDrawingViewController::presentPhotoLibraryPicker()
{
    m_pictureImport->presentPhotoLibraryPicker();
}

gfx::Color QVDrawingViewController::colorFromHex(const std::string& hex, double alpha)
{
    return editorpictures::hexColor(hex, alpha);
}

std::string QVDrawingViewController::drawingsFolderPath()
{
    return cardpaths::drawingsFolderPath().string();
}

// Worked out from the side state on each call, so the path follows a change of drawing or of front
// and back. Ask for it only after the opener has set both.
std::filesystem::path QVDrawingViewController::cardSideFolderURL()
{
    return cardpaths::cardSideFolder(sideState().drawingID, sideState().isFrontCardProject);
}

// The base class goes first, then the chrome, and last the layout for a device turn that happened
// while another screen covered this one.
void QVDrawingViewController::viewWillAppear(bool animated)
{
    ui::ViewController::viewWillAppear(animated);
    m_chrome->screenWillAppear();
    orientation().layoutTurnMissedWhileCovered();
}

void QVDrawingViewController::viewWillDisappear(bool animated)
{
    ui::ViewController::viewWillDisappear(animated);
    m_chrome->screenWillDisappear();
}

void QVDrawingViewController::traitCollectionDidChange()
{
    m_chrome->updateNavigationBarAppearance();
}

ui::InterfaceOrientationMask QVDrawingViewController::supportedInterfaceOrientations() const
{
    return ui::InterfaceOrientationMask::All;
}

void QVDrawingViewController::dismissEditView()
{
    m_chrome->askOpenerToClose();
}

void QVDrawingViewController::cleanEditView()
{
    m_chrome->releaseEditor();
}

// Calls a static method of EditorChrome, so it needs the view passed in but not this editor's
// chrome part.
void QVDrawingViewController::clearSubviews(const std::shared_ptr<ui::View>& view)
{
    EditorChrome::releaseSubviewsLater(view);
}

void QVDrawingViewController::setTransparentBackground()
{
    m_chrome->clearCardBackground();
}

void QVDrawingViewController::closeColorPickerWheels()
{
    m_chrome->closeColorPanels();
}

// Uses the same PanelRoom value as colorPanelLowered; keep the two alike, since one undoes the
// card placement made by the other.
void QVDrawingViewController::colorPanelRaised(double top)
{
    m_buttonRow->fitCardAbovePanel(top, EditorButtonRow::PanelRoom::ShrunkWhileTyping);
}

void QVDrawingViewController::colorPanelLowered()
{
    m_buttonRow->putCardBackFromAbovePanel(EditorButtonRow::PanelRoom::ShrunkWhileTyping);
}

void QVDrawingViewController::showWallpaperColorPicker()
{
    m_chrome->openWallpaperColorPanel();
}

void QVDrawingViewController::setSelectedProjectColor(const gfx::Color& color)
{
    paintTools().colorMenus().setSelectedProjectColor(color);
}

// Replaces the painting canvas with one of the given size that shows the document's painting. With
// a cleared cache or a null document it returns before the first step, so the present canvas stays
// in place.
void QVDrawingViewController::setUpCanvas(const std::shared_ptr<px::PXDocument>& document, gfx::Size paintingSize)
{
    if (sideState().isCacheCleared || !document)
        return;
    paintTools().penPicker().placePenPickerPanel();

    // The old canvas is cleaned up before setCanvas below, because from then on canvas() returns
    // the new one and the old can no longer be reached from here.
    if (auto old = paintTools().canvas())
        old->removeViewCrumbs();
    auto canvas = px::PXCanvas::create({ 0, 0, paintingSize.width, paintingSize.height });
    // Hidden from the start: a hidden canvas leaves its drawing for when it shows.
    canvas->setHidden(true);
    paintTools().setCanvas(canvas);
    canvas->setPainting(document->painting());
    // The fit is measured against the card, so the canvas lies in it first.
    if (auto card = panels().layerContainerViewMain())
        card->addSubview(canvas);
    // The canvas is new, so it can count as fitted here only if one of the calls above already
    // caused a fit; a second one is then skipped.
    if (!canvas->hasEverBeenScaledToFit())
        canvas->scaleDocumentToFit(false);
    // The canvas lies over the card's other views, and a clear background lets them show through.
    canvas->setBackgroundColor(gfx::Color::clear());

    // The panel comes in 0.1 s later with a 0.2 s animation. The animation block is a closure of
    // its own, so it holds the editor weakly and checks again that it still exists.
    afterDelay(0.1, [](QVDrawingViewController& self) {
        ui::View::animate(0.2, [weak = self.weakEditor()] {
            if (auto editor = weak.lock())
                editor->panelToggles().placeLayersPanel(true);
        });
    });
    // Runs right away, before the delayed panel step above.
    paintTools().updateActiveIndex();
}

void QVDrawingViewController::swipeDownMenuClose()
{
    panels().swipeDownMenuClose();
}

void QVDrawingViewController::showVectorDesigns()
{
    panels().showVectorDesigns();
}

void QVDrawingViewController::textButtonAddAction()
{
    m_textLabels->textButtonAddAction();
}

// Labels that layer code hands to the screen report here.
void QVDrawingViewController::labelTextChanged(QVStickerLabelView& label)
{
    m_textLabels->labelTextChanged(label);
}

void QVDrawingViewController::labelViewDidStartEditing(QVStickerLabelView& label)
{
    m_textLabels->labelViewDidStartEditing(label);
}

// Starts the transform without the warning about a hidden layer: that check sits in the frame's
// quickTransformActionCall and toggleTransformOfActiveLayer, not in the method called here.
void QVDrawingViewController::transformActiveLayer()
{
    layerFrame().transformActiveLayer();
}

void QVDrawingViewController::updateResizeButtonsPosition()
{
    layerFrame().updateResizeButtonsPosition();
}

void QVDrawingViewController::setUpResizeButtonsAndView(QVStickerLabelView& label)
{
    layerFrame().setUpResizeButtonsAndView(label);
}

void QVDrawingViewController::showLayerSettingsPopUp(double offsetY)
{
    m_layerList->showLayerSettingsPopUp(offsetY);
}

void QVDrawingViewController::closeSettingsPopUp()
{
    m_layerList->closeSettingsPopUp();
}

void QVDrawingViewController::reloadLayerPreviews()
{
    m_layerList->reloadLayerPreviews();
}

// Both the new translation and the one for undo come from the caller; nothing is read from the
// view here, so the caller must note the old value before changing it.
void QVDrawingViewController::setTranslate(gfx::Point translate, const std::shared_ptr<ui::View>& view, gfx::Point undoTranslate)
{
    m_undoableSetters->setTranslate(translate, view, undoTranslate);
}

} // namespace ornivel
