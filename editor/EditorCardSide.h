#pragma once

// The screen's side of card storage: starting a project (a new drawing or a
// saved side), turning what storage reads into layer views and labels,
// taking the views into snapshots for saves and autosave copies, the flat
// preview, and the ends of editing. Storage works on values; this part moves
// them between storage and the views. It reaches the editor only through its
// `CardSideSurroundings`, and what it schedules captures it weakly.

#include "editor/CardSideState.h"
#include "editor/CardSideSurroundings.h"
#include "storage/CardSideSnapshot.h"
#include "storage/LayerAttributes.h"
#include "storage/PremadeLayout.h"

#include "platform/base/Result.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Point.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kit {
class StyledAlertView;
}

namespace ornivel {

class CardLayerStack;
class CardSideWork;
struct CardSideContents;

class EditorCardSide : public std::enable_shared_from_this<EditorCardSide> {
public:
    // What to draw a QR code's text into a layer's view with (the picture layers do it).
    using CodeDrawing = std::function<void(const std::string& text, const std::shared_ptr<QVDrawingLayer>&)>;

    EditorCardSide(CardSideSurroundings around, CodeDrawing drawCode, std::shared_ptr<CardSideWork> work);
    ~EditorCardSide();

    // The side being edited: the one value the screen and the parts read and set.
    CardSideState& state() { return m_state; }
    const CardSideState& state() const { return m_state; }
    // The side's layer records (index 0 on top), its labels and its active
    // layer are the layer stack's. The screen owns the stack beside this part
    // and hands it over once both are made.
    void holdLayerStack(const std::shared_ptr<CardLayerStack>& stack) { m_stack = stack; }
    CardLayerStack& layerStack() const { return *m_stack.lock(); }
    // The saves and opens running in the background, one at a time.
    CardSideWork& sideWork() { return *m_work; }
    const CardSideSurroundings& surroundings() const { return m_around; }

    // Opening (CardSideOpening, CardSideLoading).
    // A new drawing when no project is named, else the saved side of it.
    void startProject();
    // Reads the side in the background and builds its views and labels.
    void readSavedSide();
    // Names a new layer record by the open tab and gives it its view.
    void giveNewRecordItsView(const std::shared_ptr<QVDrawingLayer>&);

    // Saving (CardSideSaving).
    // The side's views as they are to be stored, read on the main thread.
    CardSideSnapshot sideSnapshot(bool withFlatImage) const;
    // What a save writes: the card's scroll view opened for its picture and
    // the flat preview included.
    CardSideSnapshot snapshotForSave();
    // The flat preview a save writes as "flat.png": the card's scroll view
    // zooms again and the card is drawn without its background colour.
    gfx::Image renderFlatImageFile();
    base::Result<void> saveDrawing(bool withFlatImage);
    // Writes only the flat preview, then tells the opener the side is done.
    void saveCardSide(bool notifyFinished);
    // The flat preview alone, drawn without the card's background colour.
    void saveCardSideFlatImage();
    gfx::Image renderCardImage();

    // The ends of editing (EditingEnd).
    // Saves the side when it changed (in the background) and removes the
    // autosave copy, then tells `whenDone` whether editing may end. A failed
    // save tells the user why and keeps the copy.
    void finishSide(std::function<void(bool saved)> whenDone = {});
    void removeSide();
    // The person saved the card with Save: start-up never removes it as the
    // wizard's unfinished card.
    void keepCard();
    void endEditingForQuickAction();
    // Asks before leaving without saving; leaving drops a never-saved card
    // and the autosave copy.
    void confirmExitWithoutSaving();

    // Layer views (CardLayerViews).
    // Gives the record its image view in the layer container and applies the
    // record's stored attributes, when the side holds them. The first record
    // with attributes that an editor restores sets the card's background colour.
    // (createLayerView(for:), with the attributes read by the caller.)
    void restoreLayerView(const std::shared_ptr<QVDrawingLayer>&, const std::optional<LayerAttributes>&);
    // Runs once the labels placed after their layout stand on their layers.
    void afterLabelsPlaced(std::function<void()>);
    // Places the label on its record's view once the side's views have been
    // laid out, then runs `afterwards`. Until then the side's open stays
    // unfinished, so a save asked for meanwhile waits instead of writing the
    // layer without it.
    void placeLabelAfterLayout(std::shared_ptr<QVStickerLabelView>, std::shared_ptr<QVDrawingLayer>, gfx::Point center,
        std::function<void(QVStickerLabelView&, QVDrawingLayer&)> afterwards = {});

    // Filling a side from a premade layout (PremadeFillingViews).
    // The layout the editor was handed (its company, contact and picture fields).
    PremadeLayout premadeLayout() const;
    void drawCodeInto(const std::string& text, const std::shared_ptr<QVDrawingLayer>& layer) const;

    // A side that opened damaged (CardSideRecovery).
    // Says, once the side is on screen, that it was rebuilt from its layer
    // files or which of its parts were left out.
    void tellWhatOpeningLeftOut();
    const std::shared_ptr<kit::StyledAlertView>& openingNotice() const { return m_shownNotice; }

private:
    struct OpeningNotice {
        std::string title;
        std::string text;
    };
    void noteWhatOpeningLeftOut(const CardSideContents&);
    // Writes the side's flat preview when it opened without a readable one.
    void redrawMissingPreview();

    void createNewDrawing();
    void openExistingDrawing();
    void showOpenedSide(const CardSideContents&);
    void saveAndEnd(std::function<void(bool)> whenDone);
    void reportFailedSave(const base::Error&);

    CardSideSurroundings m_around;
    CardSideState m_state;
    std::weak_ptr<CardLayerStack> m_stack;
    CodeDrawing m_drawCode;
    std::shared_ptr<CardSideWork> m_work;
    std::optional<OpeningNotice> m_openingNotice;
    std::shared_ptr<kit::StyledAlertView> m_shownNotice;
    bool m_previewToRedraw { false };
};

} // namespace ornivel
