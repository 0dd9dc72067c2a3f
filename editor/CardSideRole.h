#pragma once

// What every role of the card side reaches: the side that owns it, and the
// screen's own surroundings, the side's parts, state and background work (by reference). A role
// lives inside its side, so a weak reference to it expires with the side.

#include "editor/PartRole.h"

#include <memory>

namespace ornivel {

class CardLayerStack;
class CardSideWork;
class EditorCardSide;
struct CardSideParts;
struct CardSideState;
struct ScreenSurroundings;

class CardSideRole : protected PartRole<EditorCardSide> {
public:
    explicit CardSideRole(EditorCardSide&);

protected:
    CardLayerStack& layerStack() const;

    EditorCardSide& m_side;
    const ScreenSurroundings& m_screen;
    const CardSideParts& m_parts;
    CardSideState& m_state;
    const std::shared_ptr<CardSideWork>& m_work;
};

} // namespace ornivel
