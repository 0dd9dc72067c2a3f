#pragma once

// The editor's effects part: the preview files of the layer list, and the
// effects button with the image filter screen, whose result comes back as an
// "Effects" layer for the whole card side or in place of the active layer.
// It holds the parts it calls and reaches the screen's own through its
// `ScreenSurroundings`.

#include "editor/HeldPart.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Rect.h"
#include "platform/kit/ImageFilterViewController.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {
class Button;
class View;
class ViewController;
}

namespace ornivel {

class CardLayerStack;
struct CardSideState;
class EditorCardSide;
class EditorPanels;
class EditorZoom;
class LayerFrame;
class LayerListPanel;
struct ScreenSurroundings;
class UndoableSetters;
class QVDrawingLayer;
class QVStickerLabelView;

class EditorEffects : public kit::ImageFilterDelegate, public std::enable_shared_from_this<EditorEffects> {
public:
    using Layers = std::vector<std::shared_ptr<QVDrawingLayer>>;
    using Labels = std::vector<std::shared_ptr<QVStickerLabelView>>;

    // The parts the effects work with: the stack (the side's records, the
    // active one, the labels), the setters (undoable moves, where a deleted
    // layer waits), the panels (the card's layer view), the card side (the
    // card drawn as one picture, its work kept unfinished while previews are
    // written), the zoom (held still under the filter screen), the frame and
    // the layer list (its previews drawn again; the list holds this part for
    // the preview files).
    struct Parts {
        HeldPart<CardLayerStack> stack;
        HeldPart<UndoableSetters> setters;
        HeldPart<EditorPanels> panels;
        HeldPart<EditorCardSide> cardSide;
        HeldPart<EditorZoom> zoom;
        HeldPart<LayerFrame> frame;
        HeldPart<LayerListPanel> list;
    };

    // `screen` is the editor screen's own and `side` the card side's state
    // (changed, or new and never saved; a result placed marks it changed);
    // both outlive the part.
    EditorEffects(const ScreenSurroundings& screen, CardSideState& side, Parts parts)
        : m_screen(screen)
        , m_side(side)
        , m_parts(parts)
    {
    }
    // The effects button at the top left, which the scene makes and the view tree owns.
    void setEfxButton(const std::shared_ptr<ui::Button>& button) { m_efxButton = button; }
    std::shared_ptr<ui::Button> efxButton() const { return m_efxButton.lock(); }

    // The filter screen while it is up; null otherwise.
    const std::shared_ptr<kit::ImageFilterViewController>& efxViewController() const { return m_filterScreen; }
    // The editor lets its views go: the filter screen with them.
    void releaseFilterScreen() { m_filterScreen = nullptr; }

    // Writes the layer list's preview file of every layer.
    void savePreviewLayers();
    // The effects button: the filter screen for the active layer, or a
    // warning that offers the whole card side instead.
    void showEfxMenu();
    void presentImageFilter(bool forLayer);
    // The picture on a background colour, as the layer previews show it.
    static gfx::Image withBackground(const gfx::Image&, gfx::Color, bool opaque);

    void imageFilterDidFinish(const gfx::Image&) override;
    void imageFilterDidFinishLayer(const gfx::Image&) override;
    void imageFilterDidCancel() override;

private:
    // Removes the hand-over files of the filter screen and lets the screen go.
    void finishFilterScreen();

    // A label being edited gets its frame closed (the filter covers it).
    void closeLabelFrame();
    // A view placed on the card as an undoable step (undo parks it).
    void placeAddedView(const std::shared_ptr<ui::View>&);

    const ScreenSurroundings& m_screen;
    CardSideState& m_side;
    Parts m_parts;
    std::weak_ptr<ui::Button> m_efxButton;
    std::shared_ptr<kit::ImageFilterViewController> m_filterScreen;
};

} // namespace ornivel
