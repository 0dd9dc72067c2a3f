#pragma once

// Pictures from the photo library and the card's QR code placed as card
// layers: the layer a picture goes to, the picture trimmed and sized from the
// card, and a QR code drawn in the card's QR style. The part reaches the
// editor only through its `Surroundings`, and what it schedules captures it
// weakly.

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

struct CardSideState;
class EditorZoom;
class QVDrawingLayer;

class PictureLayers : public std::enable_shared_from_this<PictureLayers> {
public:
    // What the part reads of the editor and asks of it, asked at each use.
    // The editor owns the part, gives these once and outlives it.
    struct Surroundings {
        // The QR style the card's codes are drawn in.
        std::function<std::string()> codeStyle;
        // The card, and where a new picture layer goes on it.
        std::function<std::shared_ptr<ui::View>()> card;
        std::function<gfx::Rect()> newLayerFrame;
        std::function<gfx::Point()> newLayerCentre;
        std::function<EditorZoom&()> cardZoom;

        // The side's layers: whether it has any, the active one and its view.
        std::function<bool()> sideIsEmpty;
        std::function<std::shared_ptr<QVDrawingLayer>()> activeLayerRecord;
        std::function<std::shared_ptr<ui::ImageView>()> activeLayerView;
        std::function<void()> addLayerOnTop;
        std::function<void()> refreshLayerPreviews;
        std::function<void()> refreshTextControls;

        // The resize frame around the active layer.
        std::function<std::shared_ptr<ui::View>()> frameBorder;
        std::function<void()> commitFrameTransform;
        std::function<void()> showFrame;
        std::function<void()> refitFrame;
        std::function<void()> layOutFrameHandles;
        std::function<void(gfx::Point)> frameHomeCenter;

        // Moves a view as one undo step, and where an undone new layer waits.
        std::function<void(gfx::Point to, const std::shared_ptr<ui::View>&, gfx::Point undoTo)> moveUndoably;
        std::function<void(gfx::Point)> parkUndoneLayerAt;
        // Gives a layer's view a new picture as one undo step.
        std::function<void(const gfx::Image&, const std::shared_ptr<ui::ImageView>&)> setPictureUndoably;
    };

    // `side` is the card side's state (whether the card changed), which outlives the part.
    PictureLayers(CardSideState& side, Surroundings around) : m_side(side), m_around(std::move(around)) { }

    // The picture a picker chose, placed on the active layer when it is an
    // empty picture layer, else on a new one; it is then selected.
    void placeChosenPicture(const gfx::Image&);
    // The card's QR code as a picture, placed as a "QR" layer.
    void addQRCodeLayer(const gfx::Image&);
    // Draws the text's QR code in the card's style into the layer's view.
    void drawQRCodeImage(const std::string& text, const std::shared_ptr<QVDrawingLayer>& layer);
    // The same, as the QR style strip names it when it restyles a QR layer.
    void qrCodeImage(const std::string& text, const std::shared_ptr<QVDrawingLayer>& layer) { drawQRCodeImage(text, layer); }
    // A layer just added is selected: its frame shows around it, and undoing
    // its arrival parks it off the card.
    void selectAddedLayerClosure();

private:
    void chooseTargetLayer(std::string_view kind);
    bool placePicture(const gfx::Image&, bool isQRCode);

    CardSideState& m_side;
    Surroundings m_around;
};

} // namespace ornivel
