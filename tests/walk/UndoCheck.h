#pragma once

// Undo and redo: Undo tapped until nothing is left to undo gives the picture
// the side opened with, pixel for pixel; Redo tapped as often gives back
// every step undone and the picture from before the undos.

#include "platform/gfx/Image.h"

#include <memory>

namespace ornivel {
class QVDrawingViewController;
}

namespace walk {

class Faults;
class WalkApp;

class UndoCheck {
public:
    UndoCheck(WalkApp& walk, Faults& faults)
        : m_walk(walk)
        , m_faults(faults)
    {
    }

    // An editor newly shown: the picture it opened with.
    void afterStep();
    // The walk's UndoAll step.
    void undoAndRedoAll();

private:
    WalkApp& m_walk;
    Faults& m_faults;
    std::weak_ptr<ornivel::QVDrawingViewController> m_editor;
    gfx::Image m_opening;
    // The side opened with steps to undo already (none are the person's).
    bool m_openedWithSteps { false };
};

}
