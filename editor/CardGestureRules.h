#pragma once

// How the gestures on and around the card get along: every one may act
// together with the others and takes every touch, except that the card's
// zoom pinch does not begin while the active layer's pinch acts (a
// transform is running). The delegate of the card's pinch and pan, of the
// layer's move, pinch and rotate, and of the text panel's swipe.

#include "platform/ui/GestureRecognizer.h"

#include <functional>

namespace ornivel {

class CardGestureRules : public ui::GestureRecognizerDelegate {
public:
    struct Surroundings {
        // The recogniser is the card's zoom pinch.
        std::function<bool(const ui::GestureRecognizer&)> isCardPinch;
        // The active layer's pinch is on the card and may act.
        std::function<bool()> isPinchingLayer;
    };

    explicit CardGestureRules(Surroundings surroundings) : m_around(std::move(surroundings)) { }

    bool shouldRecognizeSimultaneously(ui::GestureRecognizer&, ui::GestureRecognizer&) override { return true; }
    bool gestureRecognizerShouldBegin(ui::GestureRecognizer& recognizer) override
    {
        return !m_around.isCardPinch(recognizer) || !m_around.isPinchingLayer();
    }
    bool shouldReceiveTouch(ui::GestureRecognizer&, const ui::Touch&) override { return true; }

private:
    Surroundings m_around;
};

} // namespace ornivel
