// The walker's round trip: after Save, the side reopened gives the same picture and the same layers.
#include "tests/walk/RoundTripCheck.h"

#include "app/QVDrawingsViewController.h"
#include "editor/EditorCardSide.h"
#include "editor/EditorPanels.h"
#include "editor/QVDrawingViewController.h"
#include "platform/kit/StyledAlertView.h"
#include "platform/ui/Window.h"
#include "tests/support/TouchablePoint.h"
#include "tests/walk/LayerText.h"
#include "tests/walk/Pictures.h"
#include "tests/walk/Touchables.h"
#include "tests/walk/WalkApp.h"
#include "tests/walk/WalkFaults.h"

namespace walk {

void RoundTripCheck::beforeStep(const Step& step)
{
    auto editor = m_walk.shownEditor();
    if (step.kind != StepKind::Tap || !editor)
        return;
    auto save = editor->panels().saveTabButton();
    auto hit = viewTappedAt(step.numbers.at(0), step.numbers.at(1));
    if (!save || !hit || !(hit == save || hit->isDescendant(*save)))
        return;
    // Save writes the side only when it changed; what an unchanged side still
    // holds beyond its last save is empty layers, which the check then leaves out.
    bool changed = editor->sideState().didUserMakeChanges;
    m_saved = Saved { editor, editor->sideState().drawingID, editor->sideState().isFrontCardProject, editor->renderCardImage(),
        describeLayers(editor->cardSide().saving().sideSnapshot(false), !changed), changed };
}

void RoundTripCheck::afterStep()
{
    if (!m_saved)
        return;
    auto saved = std::move(*m_saved);
    m_saved.reset();
    auto stillOpen = saved.editor.lock();
    if (stillOpen && stillOpen == m_walk.shownEditor())
        return; // the save did not end editing (a failed save says why and keeps the editor)
    stillOpen.reset();
    m_walk.host().advance(5); // the mockup's buttons wait after every hand-off
    if (!reopen(saved))
        return;
    auto editor = m_walk.shownEditor();
    auto picture = editor->renderCardImage();
    auto layers = describeLayers(editor->cardSide().saving().sideSnapshot(false), !saved.changed);
    if (auto difference = pictureDifference(saved.picture, picture); !difference.empty()) {
        keepPicture(saved.picture, m_faults.out() / "round-trip-saved.png");
        keepPicture(picture, m_faults.out() / "round-trip-reopened.png");
        m_faults.add("round trip: picture", "the side " + saved.project + (saved.front ? " front" : " back")
                + " opened again after Save differs from what was saved: " + difference
                + " (round-trip-saved.png, round-trip-reopened.png)");
    }
    if (auto difference = layerDifference(saved.layers, layers); !difference.empty())
        m_faults.add("round trip: layers", "the side " + saved.project + (saved.front ? " front" : " back")
                + " opened again after Save has other layers:" + difference);
}

bool RoundTripCheck::reopen(const Saved& saved)
{
    auto home = m_walk.home();
    if (!home)
        return false;
    auto& mockup = home->wizard().mockup;
    auto button = saved.front ? mockup.mockupFrontEditBTN : mockup.mockupBackEditBTN;
    auto window = m_walk.app().window();
    auto point = button && window && !mockup.mockupView->isHidden() ? testsupport::touchablePoint(*window, button) : std::nullopt;
    if (!point) {
        // Not back at the card's mockup: from the gallery, as a person would.
        return m_walk.app().openFromGallery(saved.project, saved.front) != nullptr;
    }
    m_walk.host().tap(*point);
    bool loaded = m_walk.app().advanceUntil([&] { return m_walk.shownEditor() != nullptr; }, 15);
    if (!loaded) {
        m_faults.add("round trip: reopen", "the side " + saved.project + " did not open again from its mockup after Save");
        return false;
    }
    m_walk.host().advance(2.5);
    auto editor = m_walk.shownEditor();
    if (auto notice = editor->cardSide().recovery().openingNotice(); notice && notice->isShowing() && !notice->buttons().empty()) {
        auto ok = notice->buttons().back();
        m_walk.host().tap(ok->convertPoint(ok->bounds().center(), nullptr));
        m_walk.host().advance(1);
    }
    if (editor->sideState().drawingID != saved.project || editor->sideState().isFrontCardProject != saved.front) {
        m_faults.add("round trip: reopen", "the mockup's edit button opened " + editor->sideState().drawingID + " instead of the saved " + saved.project);
        return false;
    }
    return true;
}

}
