#pragma once

// The screen's side of card storage: starting a project (a new drawing or a
// saved side), turning what storage reads into layer views and labels,
// taking the views into snapshots for saves and autosave copies, the flat
// preview, and the ends of editing. Storage works on values; this part moves
// them between storage and the views. It owns the side's state and its roles
// (loading, saving, layer views, the ends of editing, recovery), each a class
// of its own. It reaches the editor only through its `CardSideSurroundings`,
// and what it schedules captures it weakly.

#include "editor/CardLayerViews.h"
#include "editor/CardSideLoading.h"
#include "editor/CardSideRecovery.h"
#include "editor/CardSideSaving.h"
#include "editor/CardSideState.h"
#include "editor/CardSideSurroundings.h"
#include "editor/EditingEnd.h"
#include "storage/PremadeLayout.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ornivel {

class CardLayerStack;
class CardSideWork;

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

    // A new drawing when no project is named, else the saved side of it.
    void startProject();
    // The layout the editor was handed (its company, contact and picture fields).
    PremadeLayout premadeLayout() const;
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

    CardSideSurroundings m_around;
    CardSideState m_state;
    std::weak_ptr<CardLayerStack> m_stack;
    CodeDrawing m_drawCode;
    std::shared_ptr<CardSideWork> m_work;
    CardSideLoading m_loading { *this };
    CardSideSaving m_saving { *this };
    CardLayerViews m_layerViews { *this };
    EditingEnd m_ending { *this };
    CardSideRecovery m_recovery { *this };
};

} // namespace ornivel
