#pragma once

// The editor's chrome and exit: asking the opener to close the editor,
// releasing what it holds, the screen's appearance steps, the navigation bar
// colours, the photo access step before import, the card background and the
// colour panels, and the menu's down swipe. It reaches the screen that owns
// it only through its `Surroundings`.

#include <functional>
#include <memory>
#include <string>

namespace base {
class UndoManager;
}
namespace ui {
class GestureRecognizer;
class ImageView;
class View;
class ViewController;
}

namespace ornivel {

class CardLayerStack;
struct CardSideState;
class CPColorPickerViewControllerDelegate;
class EditorEffects;
class EditorPaintTools;
class EditorTextToolBar;
class EditorZoom;
class QVDrawingViewControllerDelegate;
class QVToolSettings;

class EditorChrome : public std::enable_shared_from_this<EditorChrome> {
public:
    // What the part reads of the screen and asks of it, asked at each use.
    // The screen that owns the part gives these once and outlives it.
    struct Surroundings {
        std::function<std::shared_ptr<ui::ViewController>()> screen;
        // The screen that opened the editor and closes it.
        std::function<std::shared_ptr<QVDrawingViewControllerDelegate>()> opener;
        std::function<std::shared_ptr<QVToolSettings>&()> settingsOfTools;
        std::function<base::UndoManager&()> undoHistory;
        // The notification observers the screen holds in its own name.
        std::function<void()> stopScreenObservers;
        std::function<EditorPaintTools&()> tools;
        std::function<EditorZoom&()> cardZoom;
        std::function<CardLayerStack&()> stack;
        std::function<EditorEffects&()> cardEffects;
        std::function<EditorTextToolBar&()> toolBar;
        // The tab bar and its panels.
        std::function<std::shared_ptr<ui::View>()> designPanel;
        std::function<void()> closeOpenPanel;
        std::function<std::shared_ptr<ui::ImageView>()> tabIndicator;
        std::function<void()> forgetTextTab;
        std::function<std::shared_ptr<ui::ImageView>()> notchStrip;
        std::function<std::shared_ptr<ui::View>()> card;
        // The colour picker panel's delegate (the screen answers its colours).
        std::function<std::shared_ptr<CPColorPickerViewControllerDelegate>()> colorPanelDelegate;
        std::function<void()> loadingHubStep;
        std::function<void()> openPhotoPicker;
    };

    // `side` is the card side's state (released, chosen background, changed), which outlives the part.
    EditorChrome(CardSideState& side, Surroundings surroundings);

    // Asks the opener to close the editor and to refresh its pictures of the card.
    void askOpenerToClose();
    // Releases the canvas, panels, layers, labels and undo steps and takes the
    // editor's view off the screen; only once.
    void releaseEditor();
    // The view's subviews are released no sooner than the main queue has
    // worked through one task for each.
    static void releaseSubviewsLater(const std::shared_ptr<ui::View>&);

    // The screen's appearance: no status or navigation bar and editing under
    // way; on the way out the pen settings are kept.
    void screenWillAppear();
    void screenWillDisappear();
    void updateNavigationBarAppearance();

    // The import tab: photo access first, then the photo picker or an alert.
    void importAction();
    void startPhotoImport();
    void requestPhotoLibraryAccess();
    void showPhotoAccessDeniedAlert();

    // The card's background colour, and the colour panels over the tab bar.
    void clearCardBackground();
    void closeColorPanels();
    void openWallpaperColorPanel();
    // A down swipe above the text tool bar closes the colour panels.
    void menuDownSwipe(ui::GestureRecognizer&);

private:
    CardSideState& m_side;
    Surroundings m_around;
};

} // namespace ornivel
