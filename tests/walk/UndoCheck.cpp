// The walker's undo check: undoing to the opening gives the opening's picture, redoing all gives the last.
#include "tests/walk/UndoCheck.h"

#include "editor/EditorButtonRow.h"
#include "editor/EditorPanels.h"
#include "editor/QVDrawingViewController.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UndoManager.h"
#include "platform/ui/Button.h"
#include "tests/walk/Pictures.h"
#include "tests/walk/StepInput.h"
#include "tests/walk/WalkApp.h"
#include "tests/walk/WalkFaults.h"

namespace walk {

namespace {

// More taps than the editor keeps steps (99): a run that needs them all may have lost the oldest.
constexpr int kMostTaps = 99;

// Undo is offered: a step is kept, or a layer moved in the resize frame waits
// to become one (the tap records it and takes it back).
bool undoOffered(ornivel::QVDrawingViewController& editor)
{
    auto button = editor.buttonRow().undoButton();
    return editor.undoManager()->canUndo() || (button && button->isEnabled());
}

// The layer settings pop-up lies over a clear button as large as the screen,
// which covers Undo: a person closes the pop-up by a tap beside it first.
void closeLayerSettings(WalkApp& walk, ornivel::QVDrawingViewController& editor)
{
    if (tapView(walk, editor.panels().closeSettingsPopUpButton()))
        walk.settle();
}

}

void UndoCheck::afterStep()
{
    auto editor = m_walk.shownEditor();
    if (!editor || editor == m_editor.lock())
        return;
    m_editor = editor;
    m_opening = editor->renderCardImage();
    m_openedWithSteps = editor->undoManager()->canUndo();
}

void UndoCheck::undoAndRedoAll()
{
    auto editor = m_walk.shownEditor();
    if (!editor || editor != m_editor.lock())
        return;
    closeLayerSettings(m_walk, *editor);
    auto* manager = editor->undoManager();
    auto before = editor->renderCardImage();
    // The steps undone, which may be fewer than the taps: the button can
    // offer a move in the frame that turns out to be no step.
    int stepsUndone = 0;
    auto& centre = base::NotificationCenter::defaultCenter();
    auto counting = centre.addObserver(std::string(base::UndoManager::DidUndoChangeNotification), manager, [&stepsUndone](const base::Notification&) { ++stepsUndone; });
    int taps = 0;
    while (undoOffered(*editor) && taps < kMostTaps && tapUndoButton(m_walk, false))
        ++taps;
    m_walk.settle();
    centre.removeObserver(counting);
    // Undo still offered after the taps stopped was out of reach of a
    // finger (a screen such as the photo picker covers it): a move waiting in
    // the frame is offered with no step kept yet, so the undo manager alone
    // does not tell.
    if (undoOffered(*editor) || taps >= kMostTaps || m_openedWithSteps || m_walk.shownEditor() != editor)
        return; // Undo could not be tapped to the end, or the opening is out of reach
    auto undone = editor->renderCardImage();
    if (auto difference = pictureDifference(m_opening, undone); !difference.empty()) {
        keepPicture(m_opening, m_faults.out() / "undo-opening.png");
        keepPicture(undone, m_faults.out() / "undo-all-undone.png");
        m_faults.add("undo: picture", "after " + std::to_string(taps) + " undos the side differs from how it opened: " + difference
                + " (undo-opening.png, undo-all-undone.png)");
        return;
    }
    // Redo exactly the steps undone here: a redo list left from the person's
    // own undos before this check lies under them and stays undone.
    int redos = 0;
    while (redos < stepsUndone && manager->canRedo() && tapUndoButton(m_walk, true))
        ++redos;
    m_walk.settle();
    if (m_walk.shownEditor() != editor)
        return;
    if (redos < stepsUndone) {
        if (manager->canRedo())
            return; // the redo button could not be tapped
        m_faults.add("redo: steps", "after " + std::to_string(stepsUndone) + " steps undone only " + std::to_string(redos) + " could be redone");
        return;
    }
    auto redone = editor->renderCardImage();
    if (auto difference = pictureDifference(before, redone); !difference.empty()) {
        keepPicture(before, m_faults.out() / "redo-before-undos.png");
        keepPicture(redone, m_faults.out() / "redo-all-redone.png");
        m_faults.add("redo: picture", "after " + std::to_string(taps) + " undos and " + std::to_string(redos)
                + " redos the side differs from before the undos: " + difference + " (redo-before-undos.png, redo-all-redone.png)");
    }
}

}
