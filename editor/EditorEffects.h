#pragma once

// The editor's effects part: the preview files of the layer list, and the
// effects button with the image filter screen, whose result comes back as an
// "Effects" layer for the whole card side or in place of the active layer.
// It reaches the screen that owns it only through the steps of `Screen`,
// which the editor sets once.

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

struct CardSideState;
class QVDrawingLayer;
class QVStickerLabelView;

class EditorEffects : public kit::ImageFilterDelegate, public std::enable_shared_from_this<EditorEffects> {
public:
    using Layers = std::vector<std::shared_ptr<QVDrawingLayer>>;
    using Labels = std::vector<std::shared_ptr<QVStickerLabelView>>;

    // What the part reads and asks of the editor.
    struct Screen {
        // The side's layer records (index 0 on top), the active one (null
        // when none) and the text labels.
        std::function<const Layers&()> layers;
        std::function<std::shared_ptr<QVDrawingLayer>()> activeLayer;
        std::function<size_t()> activeIndex;
        std::function<const Labels&()> labels;
        // Where a deleted layer's view waits for an undo.
        std::function<gfx::Point()> deletedLayerCenter;
        std::function<std::string()> drawingsFolder;
        // The card's layer container, and the card drawn as one picture.
        std::function<std::shared_ptr<ui::View>()> cardView;
        std::function<gfx::Image()> renderCard;
        // The card stops zooming and scrolling while the filter screen is up.
        std::function<void()> holdCardStill;
        std::function<void(std::shared_ptr<ui::ViewController>, std::function<void()> presented)> present;
        // A label being edited gets its frame closed (the filter covers it).
        std::function<void()> closeLabelFrame;
        std::function<void()> stopTextEditing;
        std::function<void()> insertLayerOnTop;
        // A view placed on the card as an undoable step (undo parks it).
        std::function<void(const std::shared_ptr<ui::View>&)> placeAddedView;
        // Moves a record in the stack, keeping it active, with its view above `below`.
        std::function<void(size_t from, size_t to, const std::shared_ptr<ui::View>& below)> moveLayerRecord;
        // Shows one view at a centre and parks another, as one undoable step.
        std::function<void(const std::shared_ptr<ui::View>& shown, gfx::Point center, const std::shared_ptr<ui::View>& parked)> swapViews;
        std::function<void()> reloadPreviews;
        std::function<void(const std::shared_ptr<ui::View>&)> releaseSubviews;
        // Keeps the side's open unfinished while the previews are written.
        std::function<std::shared_ptr<void>()> holdSideUnfinished;
    };

    // `side` is the card side's state (changed, or new and never saved), which outlives the part.
    EditorEffects(const CardSideState& side, Screen screen) : m_side(side), m_screen(std::move(screen)) { }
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

    const CardSideState& m_side;
    Screen m_screen;
    std::weak_ptr<ui::Button> m_efxButton;
    std::shared_ptr<kit::ImageFilterViewController> m_filterScreen;
};

} // namespace ornivel
