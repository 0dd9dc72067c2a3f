#pragma once

// How the gestures on and around the card get along: every one may act
// together with the others and takes every touch, except that the card's
// zoom pinch does not begin while the active layer's pinch acts (a
// transform is running). The delegate of the card's pinch and pan, of the
// layer's move, pinch and rotate, and of the text panel's swipe.

#include "editor/HeldPart.h"
#include "platform/ui/GestureRecognizer.h"

namespace ornivel {

class EditorZoom;
class LayerFrame;

class CardGestureRules : public ui::GestureRecognizerDelegate {
public:
    // The zoom knows the card's pinch; the frame whether the active layer's
    // pinch is on the card and may act.
    struct Parts {
        HeldPart<EditorZoom> zoom;
        HeldPart<LayerFrame> frame;
    };

    explicit CardGestureRules(Parts parts) : m_parts(parts) { }

    bool shouldRecognizeSimultaneously(ui::GestureRecognizer&, ui::GestureRecognizer&) override { return true; }
    bool gestureRecognizerShouldBegin(ui::GestureRecognizer& recognizer) override;
    bool shouldReceiveTouch(ui::GestureRecognizer&, const ui::Touch&) override { return true; }

private:
    Parts m_parts;
};

} // namespace ornivel
