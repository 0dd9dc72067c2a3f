#pragma once

// Pictures from the photo library and the card's QR code placed as card
// layers: the layer a picture goes to, the picture trimmed and sized from the
// card, and a QR code drawn in the card's QR style. The part holds the parts
// it calls, and what it schedules captures it weakly.

#include "editor/HeldPart.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Point.h"
#include "platform/gfx/Rect.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace ui {
class ImageView;
class View;
}

namespace ornivel {

class CardLayerStack;
struct CardSideState;
class EditorOrientation;
class EditorPanels;
class EditorQRPanel;
class EditorTextToolBar;
class EditorZoom;
class LayerFrame;
class LayerListPanel;
class UndoableSetters;
class QVDrawingLayer;

class PictureLayers : public std::enable_shared_from_this<PictureLayers> {
public:
    // The parts the picture layers work with: the QR panel (the style the
    // card's codes are drawn in), the panels (the card), the turns (where a
    // new picture layer goes), the zoom, the stack, the layer list's
    // previews, the text tool bar, the resize frame and the setters.
    struct Parts {
        HeldPart<EditorQRPanel> qrPanel;
        HeldPart<EditorPanels> panels;
        HeldPart<EditorOrientation> orientation;
        HeldPart<EditorZoom> zoom;
        HeldPart<CardLayerStack> stack;
        HeldPart<LayerListPanel> list;
        HeldPart<EditorTextToolBar> textBar;
        HeldPart<LayerFrame> frame;
        HeldPart<UndoableSetters> setters;
    };

    // `side` is the card side's state (whether the card changed), which outlives the part.
    PictureLayers(CardSideState& side, Parts parts) : m_side(side), m_parts(parts) { }

    // The picture a picker chose, placed on the active layer when it is an
    // empty picture layer, else on a new one; it is then selected.
    void placeChosenPicture(const gfx::Image&);
    // The card's QR code as a picture, placed as a "QR" layer a third of the
    // card's shorter side high; grown when `modulesAcross` (the modules across
    // the whole picture, quiet zone included; 0 when unknown) would come out
    // too small to read on the card's export picture.
    void addQRCodeLayer(const gfx::Image&, int modulesAcross = 0);
    // Draws the text's QR code in the card's style into the layer's view.
    void drawQRCodeImage(const std::string& text, const std::shared_ptr<QVDrawingLayer>& layer);
    // The same, as the QR style strip restyles a QR layer: an empty one that
    // is not square (a layout without a code leaves one as large as the
    // card) becomes a square a third of the card's shorter side, about its
    // centre, so the code is not stretched; undo gives the empty layer back.
    void qrCodeImage(const std::string& text, const std::shared_ptr<QVDrawingLayer>& layer);
    // A layer just added is selected: its frame shows around it, and undoing
    // its arrival parks it off the card.
    void selectAddedLayerClosure();

private:
    // The text's QR code in the card's style; null (and logged) when it cannot be drawn.
    gfx::Image styledCodeImage(const std::string& text) const;
    void chooseTargetLayer(std::string_view kind);
    bool placePicture(const gfx::Image&, bool isQRCode);
    void growToLegibleSize(int modulesAcross);

    CardSideState& m_side;
    Parts m_parts;
};

} // namespace ornivel
