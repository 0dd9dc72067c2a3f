// Making a card editor: the screen first, then each part with what it reads
// of the screen and asks of it (the hand-off files), in the order in which
// they take one another. The screen itself never calls a hand-off, so its
// parts depend on it one way.
#include "editor/QVDrawingViewController.h"

#include "editor/EditorCardSide.h"
#include "editor/ScreenSurroundings.h"
#include "editor/layers/QVBrushSettingsViewController.h"
#include "editor/layers/QVLayersSettingsVC.h"
#include "editor/layers/QVLayersViewController.h"
#include "editor/paint/CPSampleColorPickerViewController.h"
#include "editor/PXQuorvinBrushesController.h"
#include "painting/model/PXDocument.h"
#include "painting/model/PXPaintingManager.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/NotificationCenter.h"
#include "platform/ui/Storyboard.h"

namespace ornivel {

std::shared_ptr<QVDrawingViewController> QVDrawingViewController::create()
{
    struct Constructible : QVDrawingViewController { };
    std::shared_ptr<QVDrawingViewController> editor = std::make_shared<Constructible>();
    auto& screen = *editor;
    screen.m_surroundings = screen.makeSurroundings();
    // First: the card side owns the state of the side being edited, which the
    // other parts hold.
    screen.m_cardSide = screen.makeCardSide();
    screen.m_qrPanel = screen.makeQRPanel();
    screen.m_effects = screen.makeEffects();
    screen.m_paintTools = screen.makePaintTools();
    screen.m_panelToggles = screen.makePanelToggles();
    screen.m_textToolBar = screen.makeTextToolBar();
    screen.m_textLabels = screen.makeTextLabels();
    screen.m_layerFrame = screen.makeLayerFrame();
    screen.m_panels = screen.makePanels();
    screen.m_autosave = screen.makeAutosave();
    screen.m_undoableSetters = screen.makeUndoableSetters();
    screen.m_orientation = screen.makeOrientation();
    screen.m_pictureImport = screen.makePictureImport();
    // The stack takes the frame, the setters, the QR panel, the zoom and the effects.
    screen.m_layerStack = screen.makeLayerStack();
    screen.m_cardSide->holdLayerStack(screen.m_layerStack);
    screen.m_layerList = screen.makeLayerList();
    screen.m_pictureLayers = screen.makePictureLayers();
    screen.m_chrome = screen.makeChrome();
    return editor;
}

std::unique_ptr<ScreenSurroundings> QVDrawingViewController::makeSurroundings()
{
    // The editor owns its parts, so `this` outlives every call of theirs.
    return std::make_unique<ScreenSurroundings>(ScreenSurroundings {
        .controller = *this,
        .workArea = [this] { return touchView.lock(); },
        .openTabName = [this] { return activeTabName; },
        .nameOpenTab = [this](std::string name) { activeTabName = std::move(name); },
        .cardPixelSize = [this] { return projectPixelSize(); },
        .toolSettings = [this]() -> std::shared_ptr<QVToolSettings>& { return toolSettings; },
        .atNextLayout = [this](std::function<void()> step) { onNextLayout([step = std::move(step)](QVDrawingViewController&) { step(); }); },
        .accentTitleColor = [this] { return colorFromHex(globalHEXColorSecondary, 0.9); },
        .askForPainting =
            [this] {
                // The painting comes on a later turn, when the opener has surely set the delegate.
                base::DispatchQueue::main().async([weak = weakEditor()] {
                    auto self = weak.lock();
                    if (!self)
                        return;
                    auto project = self->projectPixelSize();
                    gfx::Size size { project.width / 3, project.height / 3 };
                    if (size.width <= 0 || size.height <= 0)
                        return;
                    // The manager's call-back keeps the editor until it has made the canvas.
                    px::PXPaintingManager::sharedInstance().createNewPaintingWithSize(size,
                        [self, size](const std::shared_ptr<px::PXDocument>& document) { self->setUpCanvas(document, size); });
                });
            },
        .opener = [this] { return delegate.lock(); },
        .stopObservers = [this] { base::NotificationCenter::defaultCenter().removeObserver(this); },
        .loadingHubStep = [this] { setUpLoadingHub(); },
        .openPhotoPicker = [this] { presentPhotoLibraryPicker(); },
        .releaseSubviews = [this](const std::shared_ptr<ui::View>& view) { clearSubviews(view); },
        .noteLayerChosen =
            [this] {
                if (!isFinishedLoading)
                    layerChosenWhileOpening = true;
            },
        .labelDelegate = std::shared_ptr<QVStickerLabelViewDelegate>(sharedEditor(), this),
        .colorPanelDelegate = std::shared_ptr<CPColorPickerViewControllerDelegate>(sharedEditor(), this),
    });
}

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

} // namespace ornivel
