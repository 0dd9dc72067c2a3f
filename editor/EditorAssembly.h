#pragma once

// Making a card editor: the screen first, then each of its parts with what it
// reads of the screen and asks of it, in the order in which they take one
// another. The assembly is the screen's friend and fills its part slots; the
// screen never makes a part itself, so its parts depend on it one way.

#include <memory>

namespace ornivel {

class CardGestureRules;
class CardLayerStack;
class EditorAutosave;
class EditorButtonRow;
class EditorCardSide;
class EditorChrome;
class EditorEffects;
class EditorOrientation;
class EditorPaintTools;
class EditorPanelToggles;
class EditorPanels;
class EditorPictureImport;
class EditorQRPanel;
class EditorTextToolBar;
class EditorUndoRedo;
class EditorZoom;
class LayerFrame;
class LayerListPanel;
class PictureLayers;
class QVDrawingViewController;
struct ScreenSurroundings;
class TextLabels;
class UndoableSetters;

class EditorAssembly {
public:
    // A new editor screen with all its parts (QVDrawingViewController::create).
    static std::shared_ptr<QVDrawingViewController> assemble();

private:
    explicit EditorAssembly(QVDrawingViewController& screen) : m_screen(screen) { }
    void makeParts();

    // What is the screen's own, as its parts reach it (made first).
    std::unique_ptr<ScreenSurroundings> makeSurroundings();
    // The parts that read only the screen's views, made before the rest.
    std::shared_ptr<EditorZoom> makeZoom();
    std::shared_ptr<EditorUndoRedo> makeUndoRedo();
    std::shared_ptr<EditorButtonRow> makeButtonRow();
    std::shared_ptr<CardGestureRules> makeGestureRules();
    // The card side's storage, the picture layers, the pickers and the autosave.
    std::shared_ptr<EditorCardSide> makeCardSide();
    std::shared_ptr<PictureLayers> makePictureLayers();
    std::shared_ptr<EditorPictureImport> makePictureImport();
    std::shared_ptr<EditorAutosave> makeAutosave();
    // The parts made with the parts they hold.
    std::shared_ptr<EditorQRPanel> makeQRPanel();
    std::shared_ptr<EditorEffects> makeEffects();
    std::shared_ptr<EditorPaintTools> makePaintTools();
    std::shared_ptr<EditorPanelToggles> makePanelToggles();
    std::shared_ptr<EditorTextToolBar> makeTextToolBar();
    std::shared_ptr<TextLabels> makeTextLabels();
    std::shared_ptr<LayerFrame> makeLayerFrame();
    std::shared_ptr<EditorPanels> makePanels();
    std::shared_ptr<UndoableSetters> makeUndoableSetters();
    std::shared_ptr<EditorOrientation> makeOrientation();
    std::shared_ptr<CardLayerStack> makeLayerStack();
    std::shared_ptr<LayerListPanel> makeLayerList();
    std::shared_ptr<EditorChrome> makeChrome();

    QVDrawingViewController& m_screen;
};

} // namespace ornivel
