#pragma once

// The editor's chrome and exit: asking the opener to close the editor,
// releasing what it holds, the screen's appearance steps, the navigation bar
// colours, the photo access step before import, the card background and the
// colour panels, and the menu's down swipe. It holds the parts it calls and
// reaches the screen's own through its `ScreenSurroundings`.

#include "editor/HeldPart.h"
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
class EditorPictureImport;
class EditorOrientation;
class EditorPanels;
class EditorTextToolBar;
class EditorZoom;
struct ScreenSurroundings;

class EditorChrome : public std::enable_shared_from_this<EditorChrome> {
public:
    // The parts the chrome works with: the painting tools, the zoom, the
    // stack, the effects, the text tool bar, the panels (the tab bar and the
    // design panel), the turns (the sensor housing's strip) and the picture
    // import (the photo picker, once access is granted).
    struct Parts {
        HeldPart<EditorPaintTools> tools;
        HeldPart<EditorZoom> zoom;
        HeldPart<CardLayerStack> stack;
        HeldPart<EditorEffects> effects;
        HeldPart<EditorTextToolBar> textBar;
        HeldPart<EditorPanels> panels;
        HeldPart<EditorOrientation> orientation;
        HeldPart<EditorPictureImport> pictureImport;
    };

    // `screen` is the editor screen's own and `side` the card side's state
    // (released, chosen background, changed); both outlive the part.
    EditorChrome(const ScreenSurroundings& screen, CardSideState& side, Parts parts);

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
    const ScreenSurroundings& m_screen;
    CardSideState& m_side;
    Parts m_parts;
};

} // namespace ornivel
