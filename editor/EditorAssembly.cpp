// Making a card editor: the screen first, then each part with what it reads
// of the screen and asks of it, in the order in which they take one another.
// The screen itself never makes a part, so its parts depend on it one way.
#include "editor/EditorAssembly.h"
#include "editor/QVDrawingViewController.h"

#include "editor/CardGestureRules.h"
#include "editor/CardLayerStack.h"
#include "editor/CardSideWork.h"
#include "editor/EditorAutosave.h"
#include "editor/EditorButtonRow.h"
#include "editor/EditorCardSide.h"
#include "editor/EditorChrome.h"
#include "editor/EditorEffects.h"
#include "editor/EditorOrientation.h"
#include "editor/EditorPaintTools.h"
#include "editor/EditorPanelToggles.h"
#include "editor/EditorPanels.h"
#include "editor/EditorPictureImport.h"
#include "editor/EditorQRPanel.h"
#include "editor/EditorTextToolBar.h"
#include "editor/EditorUndoRedo.h"
#include "editor/EditorZoom.h"
#include "editor/LayerFrame.h"
#include "editor/LayerListPanel.h"
#include "editor/PictureLayers.h"
#include "editor/ScreenSurroundings.h"
#include "editor/TextLabels.h"
#include "editor/UndoableSetters.h"
#include "painting/model/PXDocument.h"
#include "painting/model/PXPaintingManager.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "storage/QVDrawingLayer.h"

// The editor owns its parts, so the screen outlives every call of theirs and
// their steps may hold it plainly.
namespace ornivel {

// The editor comes back fully wired: the screen object is made first, then makeParts fills its
// part slots, and only then does a caller see it. The screen makes no part itself, so an editor
// made any other way would have empty slots.
std::shared_ptr<QVDrawingViewController> EditorAssembly::assemble()
{
    // make_shared constructs inside library code, so it needs a constructor that is reachable from
    // there. This local type has an implicit public one, which keeps the making of editors in this
    // function.
    struct Constructible : QVDrawingViewController { };
    // The shared_ptr must own the editor before makeParts runs. makeSurroundings calls
    // sharedEditor(), and its steps take weak references to the screen, neither of which can work
    // on an object that no shared_ptr owns yet, such as one still in its constructor.
    std::shared_ptr<QVDrawingViewController> editor = std::make_shared<Constructible>();
    // The assembly is a temporary that is gone after this statement, so nothing made by it may
    // keep a pointer to it; the parts and steps refer to the screen instead.
    EditorAssembly(*editor).makeParts();
    return editor;
}

// The order matters in three places. The surroundings come first, because most make functions
// dereference them. The card side comes before each function that calls sideState(). The layer
// stack comes after the five parts it takes through accessors. Many parts refer to one another in
// circles, so a part is often given slots that are filled only further down; a new part's
// constructor should not count on such a slot.
void EditorAssembly::makeParts()
{
    auto& screen = m_screen;
    // What is the screen's own, which the parts are made with.
    screen.m_surroundings = makeSurroundings();
    // The zoom, undo, button row and gesture rules do not ask for the side's state, which is why
    // they can be made before the card side.
    screen.m_zoom = makeZoom();
    screen.m_undoRedo = makeUndoRedo();
    screen.m_buttonRow = makeButtonRow();
    screen.m_gestureRules = makeGestureRules();
    // First: the card side owns the state of the side being edited, which the
    // other parts hold.
    screen.m_cardSide = makeCardSide();
    screen.m_qrPanel = makeQRPanel();
    screen.m_effects = makeEffects();
    screen.m_paintTools = makePaintTools();
    screen.m_panelToggles = makePanelToggles();
    screen.m_textToolBar = makeTextToolBar();
    screen.m_textLabels = makeTextLabels();
    screen.m_layerFrame = makeLayerFrame();
    screen.m_panels = makePanels();
    screen.m_autosave = makeAutosave();
    screen.m_undoableSetters = makeUndoableSetters();
    screen.m_orientation = makeOrientation();
    // The picture import is given the slot of the picture layers, which is filled only four parts
    // later.
    screen.m_pictureImport = makePictureImport();
    // The stack takes the frame, the setters, the QR panel, the zoom and the effects.
    screen.m_layerStack = makeLayerStack();
    // From here on, each part finds the slots it is given already filled. Moving one of these
    // three above the stack would change that for the layer list, the picture layers and the
    // chrome alike.
    screen.m_layerList = makeLayerList();
    screen.m_pictureLayers = makePictureLayers();
    screen.m_chrome = makeChrome();
}

std::unique_ptr<ScreenSurroundings> EditorAssembly::makeSurroundings()
{
    // The steps below outlive this function. They capture the editor that this reference names,
    // not the local name, so they stay valid as long as the editor does. Capturing `this` would
    // leave them pointing at the finished assembly.
    auto& screen = m_screen;
    // Designated initialisers must follow the order in which the struct declares its fields, so a
    // new entry goes where its field stands. The steps read the screen when they are called, not
    // now: a part sees the current tab name, work area or opener each time. toolSettings hands out
    // the slot itself, so a caller can test it for null or replace it.
    return std::make_unique<ScreenSurroundings>(ScreenSurroundings {
        .controller = screen,
        .workArea = [&screen] { return screen.touchView.lock(); },
        .openTabName = [&screen] { return screen.activeTabName; },
        .nameOpenTab =
            [&screen](std::string name) {
                // Read before the name is moved away below, after which its content is
                // unspecified. An empty name means the tab is being closed: "" switches the swatch
                // strip off and leaves the QR strip alone, "Vector" leaves the swatch strip as it
                // is and hides the QR strip, and any other name does both.
                bool opening = !name.empty();
                // The swatch strip tints designs only while their tab is open:
                // whichever way the tab is left, the strip colours the text and
                // the brush again.
                if (name != "Vector" && screen.m_paintTools)
                    screen.m_paintTools->colorMenus().setToolsMenuActive(false);
                screen.activeTabName = std::move(name);
                // A tab's panel stands on the bottom menu where the QR style strip does.
                if (opening && screen.m_qrPanel)
                    screen.m_qrPanel->hideQRTemplateOptions();
            },
        .cardPixelSize = [&screen] { return screen.projectPixelSize(); },
        .toolSettings = [&screen]() -> std::shared_ptr<QVToolSettings>& { return screen.toolSettings; },
        .atNextLayout = [&screen](std::function<void()> step) { screen.onNextLayout([step = std::move(step)](QVDrawingViewController&) { step(); }); },
        .accentTitleColor = [&screen] { return screen.colorFromHex(screen.globalHEXColorSecondary, 0.9); },
        .askForPainting =
            [&screen] {
                // The painting comes on a later turn, when the opener has surely set the delegate.
                base::DispatchQueue::main().async([weak = screen.weakEditor()] {
                    // Only a weak reference waits in the queue, so a request for a painting does
                    // not keep a closed editor alive; the locked one then holds it through this
                    // step.
                    auto self = weak.lock();
                    if (!self)
                        return;
                    // The size is read on this later turn, so it is the project's size by then and
                    // not the one at the time of asking.
                    auto project = self->projectPixelSize();
                    // The canvas has a third of the project's width and height, so a ninth of its
                    // pixels: a 1050 x 600 project gets a 350 x 200 canvas.
                    gfx::Size size { project.width / 3, project.height / 3 };
                    // Without a usable size no canvas is asked for, and setUpCanvas is not called;
                    // nothing here tries again later.
                    if (size.width <= 0 || size.height <= 0)
                        return;
                    // The manager's call-back keeps the editor until it has made the canvas.
                    px::PXPaintingManager::sharedInstance().createNewPaintingWithSize(size,
                        [self, size](const std::shared_ptr<px::PXDocument>& document) { self->setUpCanvas(document, size); });
                });
            },
        .opener = [&screen] { return screen.delegate.lock(); },
        .premadeContent = [&screen]() -> const PremadeCardContent& { return screen.premade; },
        .loadedScreenView = [&screen] { return screen.viewIfLoaded(); },
        .holdScreen = [&screen] { return std::shared_ptr<void>(screen.weak_from_this().lock()); },
        .stopObservers = [&screen] { base::NotificationCenter::defaultCenter().removeObserver(&screen); },
        .loadingHubStep = [&screen] { screen.setUpLoadingHub(); },
        .noteLayerChosen =
            [&screen] {
                // A choice is noted only while the editor is still opening; once loading has
                // finished, this step changes nothing.
                if (!screen.isFinishedLoading)
                    screen.layerChosenWhileOpening = true;
            },
        .labelDelegate = std::shared_ptr<QVStickerLabelViewDelegate>(screen.sharedEditor(), &screen),
        .colorPanelDelegate = std::shared_ptr<CPColorPickerViewControllerDelegate>(screen.sharedEditor(), &screen),
    });
}

// ---- The parts that read only the screen's views.

std::shared_ptr<EditorZoom> EditorAssembly::makeZoom()
{
    // The panels, text bar and button row are all made after the zoom, so their slots are still
    // unfilled here.
    auto& screen = m_screen;
    return std::make_shared<EditorZoom>(*screen.m_surroundings, EditorZoom::Parts {
        .panels = screen.m_panels,
        .textBar = screen.m_textToolBar,
        .row = screen.m_buttonRow,
    });
}

std::shared_ptr<EditorUndoRedo> EditorAssembly::makeUndoRedo()
{
    // The undo manager is the editor's own, and makeUndoableSetters passes the same one. Both must
    // keep sharing it, so that the setters and the undo and redo part work on one history.
    auto& screen = m_screen;
    return std::make_shared<EditorUndoRedo>(screen.m_undoManager, *screen.m_surroundings, EditorUndoRedo::Parts {
        .stack = screen.m_layerStack,
        .setters = screen.m_undoableSetters,
        .frame = screen.m_layerFrame,
        .row = screen.m_buttonRow,
        .list = screen.m_layerList,
        .textBar = screen.m_textToolBar,
    });
}

std::shared_ptr<EditorButtonRow> EditorAssembly::makeButtonRow()
{
    // Of the parts given here only the zoom exists yet.
    auto& screen = m_screen;
    return std::make_shared<EditorButtonRow>(*screen.m_surroundings, EditorButtonRow::Parts {
        .panels = screen.m_panels,
        .textBar = screen.m_textToolBar,
        .qrPanel = screen.m_qrPanel,
        .effects = screen.m_effects,
        .tools = screen.m_paintTools,
        .zoom = screen.m_zoom,
    });
}

std::shared_ptr<CardGestureRules> EditorAssembly::makeGestureRules()
{
    // The rules take neither the surroundings nor the side's state, just the zoom and the layer
    // frame, which is made later.
    auto& screen = m_screen;
    return std::make_shared<CardGestureRules>(CardGestureRules::Parts {
        .zoom = screen.m_zoom,
        .frame = screen.m_layerFrame,
    });
}

// ---- The card side's storage, the picture layers, the pickers and the autosave.

std::shared_ptr<EditorCardSide> EditorAssembly::makeCardSide()
{
    auto& screen = m_screen;
    auto const& around = *screen.m_surroundings;
    // Background work for the card side goes through this one object. EditingEnd runs its save on
    // it and waits for it to be idle before starting another, so a second instance for the same
    // side would let two saves overlap. It has no slot on the screen: the card side takes it over
    // below.
    auto work = std::make_shared<CardSideWork>(CardSideWork::Surroundings {
        .loadedScreenView = around.loadedScreenView,
        .holdScreen = around.holdScreen,
    });
    // The side's state comes into being with this part, so sideState() must not be called before
    // it is made. Of the parts listed, only the zoom is there already.
    return std::make_shared<EditorCardSide>(around,
        CardSideParts {
            .stack = screen.m_layerStack,
            .panels = screen.m_panels,
            .zoom = screen.m_zoom,
            .qrPanel = screen.m_qrPanel,
            .pictures = screen.m_pictureLayers,
            .list = screen.m_layerList,
            .autosave = screen.m_autosave,
            .chrome = screen.m_chrome,
        },
        std::move(work));
}

std::shared_ptr<PictureLayers> EditorAssembly::makePictureLayers()
{
    // Made after the stack and the layer list, so each slot passed here is already filled.
    auto& screen = m_screen;
    return std::make_shared<PictureLayers>(screen.sideState(), PictureLayers::Parts {
        .qrPanel = screen.m_qrPanel,
        .panels = screen.m_panels,
        .orientation = screen.m_orientation,
        .zoom = screen.m_zoom,
        .stack = screen.m_layerStack,
        .list = screen.m_layerList,
        .textBar = screen.m_textToolBar,
        .frame = screen.m_layerFrame,
        .setters = screen.m_undoableSetters,
    });
}

std::shared_ptr<EditorPictureImport> EditorAssembly::makePictureImport()
{
    // The import knows the picture layers and the surroundings and no other part.
    auto& screen = m_screen;
    return std::make_shared<EditorPictureImport>(*screen.m_surroundings, HeldPart<PictureLayers>(screen.m_pictureLayers));
}

std::shared_ptr<EditorAutosave> EditorAssembly::makeAutosave()
{
    // The autosave gets the state being edited and the card side, both in place by now. EditingEnd
    // relies on it to remove the backup once a save has succeeded.
    auto& screen = m_screen;
    return std::make_shared<EditorAutosave>(screen.sideState(), HeldPart<EditorCardSide>(screen.m_cardSide));
}

// ---- The parts made with the parts they hold.

std::shared_ptr<EditorQRPanel> EditorAssembly::makeQRPanel()
{
    // The button row is the only one of these parts made before the QR panel. The panel must
    // itself exist before makeLayerStack, which takes it through an accessor.
    auto& screen = m_screen;
    return std::make_shared<EditorQRPanel>(*screen.m_surroundings, screen.sideState(), EditorQRPanel::Parts {
        .stack = screen.m_layerStack,
        .pictures = screen.m_pictureLayers,
        .list = screen.m_layerList,
        .frame = screen.m_layerFrame,
        .panels = screen.m_panels,
        .row = screen.m_buttonRow,
    });
}

std::shared_ptr<EditorEffects> EditorAssembly::makeEffects()
{
    // The card side and the zoom are already made; the other five slots are filled later. Like the
    // QR panel, the effects must precede the layer stack.
    auto& screen = m_screen;
    return std::make_shared<EditorEffects>(*screen.m_surroundings, screen.sideState(),
        EditorEffects::Parts {
            .stack = screen.m_layerStack,
            .setters = screen.m_undoableSetters,
            .panels = screen.m_panels,
            .cardSide = screen.m_cardSide,
            .zoom = screen.m_zoom,
            .frame = screen.m_layerFrame,
            .list = screen.m_layerList,
        });
}

std::shared_ptr<EditorPaintTools> EditorAssembly::makePaintTools()
{
    // Once this slot is filled, nameOpenTab can reach the colour menus; until then it skips them.
    // Only the effects and the zoom are ready among the parts given.
    auto& screen = m_screen;
    return std::make_shared<EditorPaintTools>(*screen.m_surroundings, screen.sideState(), EditorPaintTools::Parts {
        .panels = screen.m_panels,
        .stack = screen.m_layerStack,
        .frame = screen.m_layerFrame,
        .list = screen.m_layerList,
        .textBar = screen.m_textToolBar,
        .effects = screen.m_effects,
        .orientation = screen.m_orientation,
        .toggles = screen.m_panelToggles,
        .chrome = screen.m_chrome,
        .setters = screen.m_undoableSetters,
        .autosave = screen.m_autosave,
        .zoom = screen.m_zoom,
    });
}

std::shared_ptr<EditorPanelToggles> EditorAssembly::makePanelToggles()
{
    // The tools, the button row and the QR panel exist by now, while the panels, text bar, chrome
    // and layer list are still to come.
    auto& screen = m_screen;
    return std::make_shared<EditorPanelToggles>(*screen.m_surroundings, EditorPanelToggles::Parts {
        .panels = screen.m_panels,
        .textBar = screen.m_textToolBar,
        .row = screen.m_buttonRow,
        .tools = screen.m_paintTools,
        .chrome = screen.m_chrome,
        .list = screen.m_layerList,
        .qrPanel = screen.m_qrPanel,
    });
}

std::shared_ptr<EditorTextToolBar> EditorAssembly::makeTextToolBar()
{
    // The text bar and the text labels refer to each other, so whichever comes first gets an
    // unfilled slot; here it is the bar.
    auto& screen = m_screen;
    return std::make_shared<EditorTextToolBar>(*screen.m_surroundings, screen.sideState(), EditorTextToolBar::Parts {
        .panels = screen.m_panels,
        .stack = screen.m_layerStack,
        .tools = screen.m_paintTools,
        .row = screen.m_buttonRow,
        .toggles = screen.m_panelToggles,
        .setters = screen.m_undoableSetters,
        .labels = screen.m_textLabels,
        .gestureRules = screen.m_gestureRules,
        .list = screen.m_layerList,
    });
}

std::shared_ptr<TextLabels> EditorAssembly::makeTextLabels()
{
    // The counterpart of the text bar, which is already made, as are the paint tools and the zoom.
    auto& screen = m_screen;
    return std::make_shared<TextLabels>(*screen.m_surroundings, screen.sideState(), TextLabels::Parts {
        .stack = screen.m_layerStack,
        .frame = screen.m_layerFrame,
        .panels = screen.m_panels,
        .tools = screen.m_paintTools,
        .textBar = screen.m_textToolBar,
        .setters = screen.m_undoableSetters,
        .zoom = screen.m_zoom,
        .list = screen.m_layerList,
    });
}

std::shared_ptr<LayerFrame> EditorAssembly::makeLayerFrame()
{
    // The frame has to exist before makeLayerStack, although it refers to the stack itself: it
    // gets the stack's slot, while the stack gets the finished frame.
    auto& screen = m_screen;
    return std::make_shared<LayerFrame>(*screen.m_surroundings, screen.sideState(), LayerFrame::Parts {
        .zoom = screen.m_zoom,
        .panels = screen.m_panels,
        .tools = screen.m_paintTools,
        .stack = screen.m_layerStack,
        .textBar = screen.m_textToolBar,
        .setters = screen.m_undoableSetters,
        .undoRedo = screen.m_undoRedo,
        .autosave = screen.m_autosave,
        .list = screen.m_layerList,
    });
}

std::shared_ptr<EditorPanels> EditorAssembly::makePanels()
{
    // Some fields here have names of their own: turns is the orientation, zoomer the zoom,
    // effectsMenu the effects and qrCorner the QR panel.
    auto& screen = m_screen;
    return std::make_shared<EditorPanels>(*screen.m_surroundings, screen.sideState(), EditorPanels::Parts {
        .tools = screen.m_paintTools,
        .frame = screen.m_layerFrame,
        .row = screen.m_buttonRow,
        .textBar = screen.m_textToolBar,
        .stack = screen.m_layerStack,
        .turns = screen.m_orientation,
        .zoomer = screen.m_zoom,
        .effectsMenu = screen.m_effects,
        .qrCorner = screen.m_qrPanel,
        .list = screen.m_layerList,
        .autosave = screen.m_autosave,
        .pictures = screen.m_pictureLayers,
        .cardSide = screen.m_cardSide,
        .chrome = screen.m_chrome,
    });
}

std::shared_ptr<UndoableSetters> EditorAssembly::makeUndoableSetters()
{
    // Takes the same undo manager as EditorUndoRedo. The setters must be made before the layer
    // stack, whose slot they are given unfilled.
    auto& screen = m_screen;
    return std::make_shared<UndoableSetters>(screen.m_undoManager, UndoableSetters::Parts {
        .stack = screen.m_layerStack,
        .frame = screen.m_layerFrame,
        .row = screen.m_buttonRow,
    });
}

std::shared_ptr<EditorOrientation> EditorAssembly::makeOrientation()
{
    // Each part listed here has been made by this point.
    auto& screen = m_screen;
    return std::make_shared<EditorOrientation>(*screen.m_surroundings, EditorOrientation::Parts {
        .panels = screen.m_panels,
        .zoom = screen.m_zoom,
        .textBar = screen.m_textToolBar,
        .toggles = screen.m_panelToggles,
        .tools = screen.m_paintTools,
    });
}

std::shared_ptr<CardLayerStack> EditorAssembly::makeLayerStack()
{
    auto& screen = m_screen;
    // The first six fields come through the screen's accessors instead of its slots, so those
    // parts and the side's state must exist now; the other four are slots, of which the layer list
    // is still unfilled.
    return std::make_shared<CardLayerStack>(*screen.m_surroundings,
        CardLayerStack::Parts {
            .frame = screen.layerFrame(),
            .setters = screen.undoableSetters(),
            .qrPanel = screen.qrPanel(),
            .zoom = screen.zoom(),
            .effects = screen.effects(),
            .side = screen.sideState(),
            .panels = screen.m_panels,
            .tools = screen.m_paintTools,
            .textBar = screen.m_textToolBar,
            .list = screen.m_layerList,
        });
}

std::shared_ptr<LayerListPanel> EditorAssembly::makeLayerList()
{
    // Made straight after the stack, so the stack and the other parts it is given are in place.
    auto& screen = m_screen;
    return std::make_shared<LayerListPanel>(*screen.m_surroundings, LayerListPanel::Parts {
        .panels = screen.m_panels,
        .stack = screen.m_layerStack,
        .frame = screen.m_layerFrame,
        .effects = screen.m_effects,
        .textBar = screen.m_textToolBar,
    });
}

std::shared_ptr<EditorChrome> EditorAssembly::makeChrome()
{
    // Last to be made, with all its parts ready. Others were given its slot long before, and
    // EditingEnd uses it to ask the opener to close the editor.
    auto& screen = m_screen;
    return std::make_shared<EditorChrome>(*screen.m_surroundings, screen.sideState(), EditorChrome::Parts {
        .tools = screen.m_paintTools,
        .zoom = screen.m_zoom,
        .stack = screen.m_layerStack,
        .effects = screen.m_effects,
        .textBar = screen.m_textToolBar,
        .panels = screen.m_panels,
        .orientation = screen.m_orientation,
        .pictureImport = screen.m_pictureImport,
    });
}

} // namespace ornivel
