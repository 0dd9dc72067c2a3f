#pragma once

// The card editor: the screen that edits one side of one card project.
// What has state and views of its own is a part, owned by the editor and
// reached through the accessors below (ARCHITECTURE.md says what each owns);
// the side's layers, labels and active layer are the layer stack's. The
// editor keeps the scene's outlets and the methods other screens call by
// name, most of which hand the call to a part. `create` has the screen's
// `EditorAssembly` make the screen and then its parts.

#include "editor/CardSideState.h"
#include "editor/EditorAutosave.h"
#include "editor/EditorPanels.h"
#include "editor/QVDrawingViewControllerDelegate.h"
#include "editor/CardLayerStack.h"
#include "editor/paint/CPSampleColorPickerViewController.h"
#include "editor/text/QVStickerLabelView.h"
#include "storage/PremadeCardContent.h"
#include "platform/base/Result.h"
#include "platform/base/UndoManager.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Control.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ViewController.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {
class Button;
class ImageView;
class View;
}
namespace px {
class PXDocument;
}

namespace ornivel {

class CardGestureRules;
class CardQRCode;
class EditorCardSide;
class CardSideWork;
class EditorButtonRow;
class EditorChrome;
class EditorEffects;
class EditorOrientation;
class EditorPaintTools;
class EditorPanelToggles;
class EditorPictureImport;
class EditorQRPanel;
class EditorTextToolBar;
class EditorUndoRedo;
class EditorZoom;
class LayerFrame;
class LayerListPanel;
class PictureLayers;
class QVDrawingLayer;
class QVToolSettings;
struct ScreenSurroundings;
class TextLabels;
class UndoableSetters;

class QVDrawingViewController
    : public ui::ViewController
    , public QVStickerLabelViewDelegate
    , public CPColorPickerViewControllerDelegate {
public:
    // The plain initialiser; the "EditScreenVC" scene (registered by
    // registerScene) is the usual way to make one.
    static std::shared_ptr<QVDrawingViewController> create();
    // Registers the "EditScreenVC" scene with the named storyboard.
    static void registerScene(const std::string& storyboardName = "Main");
    // Registers the scenes of the editor's side panels and pickers (the layer
    // list and its settings, the brush settings, the colour and brush
    // pickers) with the named storyboard.
    static void registerPanelScenes(const std::string& storyboardName = "Main");
    ~QVDrawingViewController() override;

    std::shared_ptr<QVDrawingViewController> sharedEditor() { return sharedAs<QVDrawingViewController>(); }
    std::weak_ptr<QVDrawingViewController> weakEditor() { return sharedEditor(); }

    // The parts of the screen, each with its own state and views.
    EditorZoom& zoom() { return *m_zoom; }
    EditorQRPanel& qrPanel() { return *m_qrPanel; }
    const EditorQRPanel& qrPanel() const { return *m_qrPanel; }
    EditorPaintTools& paintTools() { return *m_paintTools; }
    EditorPanelToggles& panelToggles() { return *m_panelToggles; }
    EditorTextToolBar& textToolBar() { return *m_textToolBar; }
    TextLabels& textLabels() { return *m_textLabels; }
    LayerFrame& layerFrame() { return *m_layerFrame; }
    EditorAutosave& autosave() { return *m_autosave; }
    EditorPanels& panels() { return *m_panels; }
    EditorEffects& effects() { return *m_effects; }
    // The card's QR code, kept by the QR panel (the wizard's hand-off fills it).
    CardQRCode& qrCode();
    EditorUndoRedo& undoRedo() { return *m_undoRedo; }
    EditorButtonRow& buttonRow() { return *m_buttonRow; }
    UndoableSetters& undoableSetters() { return *m_undoableSetters; }
    EditorOrientation& orientation() { return *m_orientation; }
    EditorChrome& chrome() { return *m_chrome; }
    const std::shared_ptr<CardGestureRules>& gestureRules() const { return m_gestureRules; }
    CardLayerStack& layerStack() { return *m_layerStack; }
    LayerListPanel& layerList() { return *m_layerList; }
    const CardLayerStack& layerStack() const { return *m_layerStack; }
    EditorCardSide& cardSide() { return *m_cardSide; }
    // The side being edited (its project, front or back, whether it changed),
    // the card side's own value: openers set it before the view loads.
    CardSideState& sideState();
    const CardSideState& sideState() const;
    PictureLayers& pictureLayers() { return *m_pictureLayers; }
    // The side's saves and opens running in the background (the card side's storage's).
    CardSideWork& sideWork();

    // The card side's size in pixels, as the opener reports it; zero without an opener.
    gfx::Size projectPixelSize() const;

    // ---- Stored state: writing a property refreshes nothing; weak outlets are the view tree's.
    std::string globalHEXColorSecondary { "686868" };
    std::weak_ptr<ui::ImageView> topBGView;  // outlet
    std::weak_ptr<QVDrawingViewControllerDelegate> delegate;  // the opener (it holds the editor)
    // The content of the premade layout the card is made from (set by the wizard's hand-off).
    PremadeCardContent premade;
    // Start-up has finished; the opener waits for it (isFinisheLoading).
    bool isFinishedLoading { false };
    // A person chose a layer on the card while start-up was still running:
    // its last step leaves that choice alone.
    bool layerChosenWhileOpening { false };
    bool isBackgroundProjSetup { false };
    // Cleared when start-up places the card (its 100 ms step) and read by nothing: no tap
    // waits for it. The card's tap recogniser chooses layers from start-up's fifth step on
    // (layerChosenWhileOpening); the layers' own arrive with attachLayerTapRecognizers.
    bool disableTapGestures { false };
    std::shared_ptr<QVToolSettings> toolSettings;
    std::string activeTabName;
    std::weak_ptr<ui::View> touchView;  // outlet

    // ---- The editor screen (editor/) ----
    // Platform overrides: scene, start-up, appearance, layout.
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    bool canBecomeFirstResponder() const override { return true; }
    bool prefersStatusBarHidden() const override { return true; }
    base::UndoManager* undoManager() override { return &m_undoManager; }
    bool shouldAutorotate() const override { return true; }
    ui::InterfaceOrientationMask supportedInterfaceOrientations() const override;
    void traitCollectionDidChange() override;
    // Runs the steps that wait for the layout of the editor's view.
    void viewDidLayoutSubviews() override;

    // Start-up.
    void setUpSwatchColorPicker();
    void setUpLoadingHub();
    void applyDefaultBrushSize();
    void completeStartUp();
    // A new picture of exactly width × height points that the picture covers,
    // centred and cropped; null for a null picture.
    gfx::Image aspectFillImage(const gfx::Image&, double width, double height);

    // Colours, folders and picture import.
    gfx::Color colorFromHex(const std::string& hex, double alpha);
    std::string drawingsFolderPath();
    std::filesystem::path cardSideFolderURL();
    void presentPhotoLibraryPicker();
    void dismissPresentedScreen() { dismiss(true, [] { }); }

    // Canvas creation, once the side panels have asked for the painting.
    void setUpCanvas(const std::shared_ptr<px::PXDocument>&, gfx::Size paintingSize);

    // Chrome and exit, carried out by the part chrome().
    void dismissEditView();
    void cleanEditView();
    void clearSubviews(const std::shared_ptr<ui::View>&);
    void setTransparentBackground() override;
    void closeColorPickerWheels() override;
    void colorPanelRaised(double top) override;
    void colorPanelLowered() override;
    void showWallpaperColorPicker();

    // What the wizard and tests ask of the panels part by name.
    void swipeDownMenuClose();
    void showVectorDesigns();

    // ---- Card storage (editor/): forwarders to cardSide() and pictureLayers() ----
    void startProject();
    void loadDrawing();
    // Saves the side when it changed (encoded and written in the background)
    // and removes the autosave copy, then tells `whenDone` whether editing may
    // end. A failed save tells the user why (an alert) and keeps the autosave
    // copy, and the caller keeps the editor open.
    void finishEditing(std::function<void(bool saved)> whenDone = {});
    base::Result<void> saveDrawing(bool withFlatImage);
    void saveCardSide(bool notifyFinished);
    gfx::Image renderCardImage();
    void deleteCurrentDrawing();
    void endEditingForQuickAction();
    // The autosave copy: written at once when the person changed the side
    // (on the way to the background), or removed when editing ends.
    void saveAutosaveNow();
    void removeAutosaveBackup();
    // Runs `step` once the side's saves and opens running in the background
    // are done (now when none runs).
    void whenSideIdle(std::function<void()> step);
    // The card's QR code placed as a "QR" layer; `modulesAcross` as PictureLayers::addQRCodeLayer takes it.
    void addQRCodeLayer(const gfx::Image& image, int modulesAcross = 0);
    // Names a new layer record by the open tab and gives it its view.
    void setUpNewLayerRecord(const std::shared_ptr<QVDrawingLayer>&);

    // ---- Layers and text; the wizard, app and tests reach the stack by the first six ----
    void toggleLayerVisibility(int64_t index) { m_layerStack->toggleLayerVisibility(index); }
    void deleteActiveLayer() { m_layerStack->deleteActiveLayer(); }
    std::shared_ptr<ui::ImageView> activeLayerImageView() { return m_layerStack->activeLayerImageView(); }
    void attachLayerTapRecognizers() { m_layerStack->attachLayerTapRecognizers(); }
    void addLayerRecord() { m_layerStack->addLayerRecord(); }
    void insertNewLayerAtTop() { m_layerStack->insertNewLayerAtTop(); }
    void showLayerSettingsPopUp(double offsetY);
    void closeSettingsPopUp();
    void reloadLayerPreviews();
    void updateResizeButtonsPosition();
    void setTranslate(gfx::Point translate, const std::shared_ptr<ui::View>& view, gfx::Point undoTranslate);
    void textButtonAddAction();
    void setUpResizeButtonsAndView(QVStickerLabelView&);
    void transformActiveLayer();

    // The sticker's call-backs, carried out by the part textLabels().
    void labelTextChanged(QVStickerLabelView&) override;
    void labelViewDidStartEditing(QVStickerLabelView&) override;

    // ---- Painting and colour tools ----
    // The colour picker screen's requirement; the tools set the card's colour.
    void setSelectedProjectColor(const gfx::Color&) override;

protected:
    QVDrawingViewController();

private:
    // Makes the screen's parts and fills their slots (EditorAssembly.cpp).
    friend class EditorAssembly;

    // Runs `step` on the main queue after `delay` seconds unless the editor is gone.
    void afterDelay(double delay, std::function<void(QVDrawingViewController&)> step);
    // Runs `step` in the next layout pass of the editor's view: placements
    // that depend on the frames the rest of the view tree gets first.
    void onNextLayout(std::function<void(QVDrawingViewController&)> step);
    // Adds a button action that reaches the editor only while it lives.
    void wire(const std::shared_ptr<ui::Button>&, ui::ControlEvent, std::function<void(QVDrawingViewController&)> action);

    std::unique_ptr<ScreenSurroundings> m_surroundings;
    std::shared_ptr<EditorZoom> m_zoom;
    std::shared_ptr<EditorQRPanel> m_qrPanel;
    std::shared_ptr<EditorPaintTools> m_paintTools;
    std::shared_ptr<EditorPanelToggles> m_panelToggles;
    std::shared_ptr<EditorTextToolBar> m_textToolBar;
    std::shared_ptr<TextLabels> m_textLabels;
    std::shared_ptr<LayerFrame> m_layerFrame;
    base::UndoManager m_undoManager;
    std::vector<std::function<void(QVDrawingViewController&)>> m_nextLayoutSteps;
    std::shared_ptr<EditorPanels> m_panels;
    std::shared_ptr<EditorAutosave> m_autosave;
    std::shared_ptr<EditorEffects> m_effects;
    std::shared_ptr<EditorUndoRedo> m_undoRedo;
    std::shared_ptr<EditorButtonRow> m_buttonRow;
    std::shared_ptr<UndoableSetters> m_undoableSetters;
    std::shared_ptr<EditorOrientation> m_orientation;
    std::shared_ptr<EditorPictureImport> m_pictureImport;
    std::shared_ptr<CardGestureRules> m_gestureRules;
    std::shared_ptr<CardLayerStack> m_layerStack;
    std::shared_ptr<LayerListPanel> m_layerList;
    std::shared_ptr<EditorCardSide> m_cardSide;
    std::shared_ptr<PictureLayers> m_pictureLayers;
    std::shared_ptr<EditorChrome> m_chrome;
};

} // namespace ornivel
