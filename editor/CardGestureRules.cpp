// CardGestureRules: the card's zoom pinch waits while the active layer's pinch acts.
#include "editor/CardGestureRules.h"
#include "editor/EditorZoom.h"
#include "editor/LayerFrame.h"

namespace ornivel {

bool CardGestureRules::gestureRecognizerShouldBegin(ui::GestureRecognizer& recognizer)
{
    return !m_parts.zoom->isCardPinch(recognizer) || !m_parts.frame->isPinchingLayer();
}

} // namespace ornivel
