#pragma once

// The screen's side of card storage: starting a project (a new drawing or a
// saved side), turning what storage reads into layer views and labels,
// taking the views into snapshots for saves and autosave copies, the flat
// preview, and the ends of editing. Storage works on values; this part moves
// them between storage and the views. It owns the side's state and its roles
// (loading, saving, layer views, the ends of editing, recovery), each a class
// of its own. It calls the parts it needs by type (`CardSideParts`), reaches
// the screen only through its `ScreenSurroundings`, and what it schedules
// captures it weakly.

#include "editor/CardLayerViews.h"
#include "editor/CardSideLoading.h"
#include "editor/CardSideRecovery.h"
#include "editor/CardSideSaving.h"
#include "editor/CardSideState.h"
#include "editor/CardSideParts.h"
#include "editor/EditingEnd.h"
#include "storage/PremadeLayout.h"

#include <memory>
#include <optional>
#include <string>

namespace ornivel {

class CardLayerStack;
class CardSideWork;
struct CardQRCode;
struct ScreenSurroundings;

class EditorCardSide : public std::enable_shared_from_this<EditorCardSide> {
public:
    // `screen` is the editor screen's own; it outlives the part.
    EditorCardSide(const ScreenSurroundings& screen, CardSideParts parts, std::shared_ptr<CardSideWork> work);
    ~EditorCardSide();

    // The side being edited: the one value the screen and the parts read and set.
    CardSideState& state() { return m_state; }
    const CardSideState& state() const { return m_state; }
    // The side's layer records (index 0 on top), its labels and its active
    // layer are the layer stack's, which the screen owns beside this part.
    CardLayerStack& layerStack() const { return *m_parts.stack; }
    // The saves and opens running in the background, one at a time.
    CardSideWork& sideWork() { return *m_work; }
    const CardSideParts& parts() const { return m_parts; }
    // The QR code the card is filled with (the QR panel keeps it).
    const CardQRCode& cardCode() const;

    // A new drawing when no project is named, else the saved side of it.
    void startProject();
    // The layout the editor was handed (its company, contact and picture fields).
    PremadeLayout premadeLayout() const;
    // Draws a QR code's text into a layer's view, as the picture layers do.
    void drawCodeInto(const std::string& text, const std::shared_ptr<QVDrawingLayer>& layer) const;

    // The side's roles, each a class of its own holding the side.
    CardSideLoading& loading() { return m_loading; }
    CardSideSaving& saving() { return m_saving; }
    const CardSideSaving& saving() const { return m_saving; }
    CardLayerViews& layerViews() { return m_layerViews; }
    EditingEnd& ending() { return m_ending; }
    CardSideRecovery& recovery() { return m_recovery; }
    const CardSideRecovery& recovery() const { return m_recovery; }

private:
    friend class CardSideRole;
    void createNewDrawing();
    void openExistingDrawing();

    const ScreenSurroundings& m_screen;
    CardSideParts m_parts;
    CardSideState m_state;
    std::shared_ptr<CardSideWork> m_work;
    CardSideLoading m_loading { *this };
    CardSideSaving m_saving { *this };
    CardLayerViews m_layerViews { *this };
    EditingEnd m_ending { *this };
    CardSideRecovery m_recovery { *this };
};

} // namespace ornivel
