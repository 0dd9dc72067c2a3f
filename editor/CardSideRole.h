#pragma once

// What every role of the card side reaches: the side that owns it, and the
// side's own surroundings, state and background work (by reference). A role
// lives inside its side, so a weak reference to it expires with the side.

#include <memory>

namespace ornivel {

class CardLayerStack;
class CardSideWork;
class EditorCardSide;
struct CardSideState;
struct CardSideSurroundings;

class CardSideRole {
public:
    explicit CardSideRole(EditorCardSide&);
    CardSideRole(const CardSideRole&) = delete;
    CardSideRole& operator=(const CardSideRole&) = delete;

protected:
    CardLayerStack& layerStack() const;
    // A reference to `role` that delayed work locks: it shares the side's life.
    template <class Role>
    std::weak_ptr<Role> weakRole(Role& role) const
    {
        if (auto side = sharedSide())
            return std::shared_ptr<Role>(side, &role);
        return {};
    }

    EditorCardSide& m_side;
    const CardSideSurroundings& m_around;
    CardSideState& m_state;
    const std::shared_ptr<CardSideWork>& m_work;

private:
    std::shared_ptr<EditorCardSide> sharedSide() const;
};

} // namespace ornivel
