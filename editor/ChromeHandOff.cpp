// Makes the card editor's chrome and its turns: what the chrome and the
// orientation parts read of the screen and ask of it.
#include "editor/QVDrawingViewController.h"

#include "editor/EditorChrome.h"
#include "editor/EditorEffects.h"
#include "editor/EditorOrientation.h"
#include "editor/EditorPanels.h"
#include "editor/EditorTextToolBar.h"
#include "editor/EditorZoom.h"
#include "editor/layers/CardLayerStack.h"
#include "editor/layers/QVLayersViewController.h"
#include "editor/paint/EditorPaintTools.h"
#include "editor/paint/EditorPanelToggles.h"

#include "platform/base/NotificationCenter.h"

// The editor owns both parts, so their steps may hold it plainly.
namespace ornivel {

std::shared_ptr<EditorChrome> QVDrawingViewController::makeChrome()
{
    return std::make_shared<EditorChrome>(sideState(), EditorChrome::Surroundings {
        .screen = [this] { return std::static_pointer_cast<ui::ViewController>(sharedEditor()); },
        .opener = [this] { return delegate.lock(); },
        .settingsOfTools = [this]() -> std::shared_ptr<QVToolSettings>& { return toolSettings; },
        .undoHistory = [this]() -> base::UndoManager& { return m_undoManager; },
        .stopScreenObservers = [this] { base::NotificationCenter::defaultCenter().removeObserver(this); },
        .tools = [this]() -> EditorPaintTools& { return paintTools(); },
        .cardZoom = [this]() -> EditorZoom& { return zoom(); },
        .stack = [this]() -> CardLayerStack& { return layerStack(); },
        .cardEffects = [this]() -> EditorEffects& { return effects(); },
        .toolBar = [this]() -> EditorTextToolBar& { return textToolBar(); },
        .designPanel = [this] { return panels().shownDesignPanelView(); },
        .closeOpenPanel = [this] { panels().closeActivePanel(); },
        .tabIndicator = [this] { return panels().activeTabIndicator(); },
        .forgetTextTab = [this] { panels().outlets().textToolButton = nullptr; },
        .notchStrip = [this] { return orientation().notchBackground(); },
        .card = [this] { return panels().layerContainerViewMain(); },
        .colorPanelDelegate = [this] { return std::static_pointer_cast<CPColorPickerViewControllerDelegate>(sharedEditor()); },
        .loadingHubStep = [this] { setUpLoadingHub(); },
        .openPhotoPicker = [this] { presentPhotoLibraryPicker(); },
    });
}

std::shared_ptr<EditorOrientation> QVDrawingViewController::makeOrientation()
{
    return std::make_shared<EditorOrientation>(EditorOrientation::Surroundings {
        .screenView = [this] { return view(); },
        .workArea = [this] { return touchView.lock(); },
        .cardLayers = [this] { return panels().layerContainerView(); },
        .bottomMenu = [this] { return panels().bottomMenuView(); },
        .layerList = [this] { return panels().layersViewController(); },
        .cardZoom = [this]() -> EditorZoom& { return zoom(); },
        .toolBar = [this]() -> EditorTextToolBar& { return textToolBar(); },
        .toggles = [this]() -> EditorPanelToggles& { return panelToggles(); },
        .openTabName = [this]() -> std::string& { return activeTabName; },
        .designPanel = [this] { return panels().shownDesignPanelView(); },
        .openWallpapers = [this] { panels().showWallpapers(); },
        .openBrandDesigns = [this] { panels().showIconsDesigns(); },
        .openVectorDesigns = [this] { panels().showVectorDesigns(); },
        .markRightTabsClosed = [this] { panels().setRightTabsShowing(false); },
        .markPanelClosed = [this] { panels().setChildViewShowing(false); },
        .plainTabTitles = [this] { panels().resetVectorTabTitleColor(""); },
        .leaveToolsMenu = [this] { paintTools().setToolsMenuActive(false); },
    });
}

} // namespace ornivel
