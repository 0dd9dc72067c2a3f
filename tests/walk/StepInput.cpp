// Gives a chosen step to the app as touches, wheel turns and keys.
#include "tests/walk/StepInput.h"

#include "editor/EditorButtonRow.h"
#include "editor/EditorZoom.h"
#include "editor/QVDrawingViewController.h"
#include "platform/ui/DesktopGestures.h"
#include "platform/ui/Key.h"
#include "tests/support/TouchablePoint.h"
#include "tests/walk/Touchables.h"
#include "tests/walk/WalkApp.h"

#include <cmath>
#include <map>

namespace walk {

namespace {

gfx::Point at(const Step& step, size_t first)
{
    return { step.numbers.at(first), step.numbers.at(first + 1) };
}

ui::Key keyNamed(const std::string& name)
{
    static const std::map<std::string, ui::KeyCode> codes {
        { "Return", ui::KeyCode::Return }, { "Tab", ui::KeyCode::Tab }, { "Backspace", ui::KeyCode::Backspace },
        { "Escape", ui::KeyCode::Escape }, { "Left", ui::KeyCode::LeftArrow }, { "Right", ui::KeyCode::RightArrow },
    };
    auto found = codes.find(name);
    return { found == codes.end() ? ui::KeyCode::Unknown : found->second, {}, ui::KeyModifier::None };
}

void pinch(ui::HeadlessHost& host, gfx::Point centre, double from, double to, double turn)
{
    auto fingers = [&](double radius, double angle) {
        gfx::Point offset { radius * std::cos(angle), radius * std::sin(angle) };
        return std::vector<ui::TouchInput::Contact> { { .id = 1, .location = { centre.x - offset.x, centre.y - offset.y } },
            { .id = 2, .location = { centre.x + offset.x, centre.y + offset.y } } };
    };
    host.touchesDown(fingers(from, 0));
    constexpr int moves = 8;
    for (int i = 1; i <= moves; ++i) {
        host.advance(0.03);
        host.touchesMove(fingers(from + (to - from) * i / moves, turn * i / moves));
    }
    host.touchesUp(fingers(to, turn));
}

// Pinches, wheel turns and the zoom buttons move the card itself; a drag
// that starts on what the card's scroll view holds moves the chosen layer,
// which may go anywhere the person takes it and is dragged back the same way.
bool movesTheCard(const Step& step, WalkApp& walk)
{
    auto editor = walk.editorOnScreen();
    if (!editor)
        return false;
    if (step.kind == StepKind::Pinch || step.kind == StepKind::Wheel)
        return true;
    if (step.kind == StepKind::Drag) {
        auto hit = viewTappedAt(step.numbers.at(0), step.numbers.at(1));
        auto scroll = editor->zoom().projectScrollView();
        return hit && scroll && (hit == scroll || hit->isDescendant(*scroll));
    }
    if (step.kind != StepKind::Tap && step.kind != StepKind::LongPress)
        return false;
    auto hit = viewTappedAt(step.numbers.at(0), step.numbers.at(1));
    for (auto button : { editor->buttonRow().zoomMinusButton(), editor->buttonRow().zoomPlusButton() })
        if (hit && button && (hit == button || hit->isDescendant(*button)))
            return true;
    return false;
}

}

void giveInput(const Step& step, WalkApp& walk)
{
    auto& host = walk.host();
    if (movesTheCard(step, walk))
        walk.noteCardMoved();
    switch (step.kind) {
    case StepKind::Tap:
        host.tap(at(step, 0));
        break;
    case StepKind::LongPress:
        host.touchDown(1, at(step, 0));
        host.advance(0.9);
        host.touchUp(1, at(step, 0));
        break;
    case StepKind::Drag:
        host.drag(at(step, 0), at(step, 2), 12, 0.3);
        break;
    case StepKind::Pinch:
        pinch(host, at(step, 0), step.numbers.at(2), step.numbers.at(3), step.numbers.at(4));
        break;
    case StepKind::Wheel: {
        ui::DesktopGestures gestures(host.touchInput());
        gestures.wheel(at(step, 0), step.numbers.at(2), step.numbers.at(3), step.numbers.at(4) != 0);
        break;
    }
    case StepKind::Type:
        host.typeText(step.text);
        break;
    case StepKind::Key:
        host.pressKey(keyNamed(step.text));
        break;
    case StepKind::Turn:
        walk.noteTurned();
        host.setOrientation(step.numbers.at(0) != 0 ? ui::DeviceOrientation::LandscapeLeft : ui::DeviceOrientation::Portrait);
        break;
    case StepKind::Wait:
        host.advance(step.numbers.at(0));
        break;
    case StepKind::UndoAll:
    case StepKind::Restart:
        break;
    }
    walk.settle();
}

bool tapView(WalkApp& walk, const std::shared_ptr<ui::View>& view)
{
    auto window = walk.app().window();
    auto point = view && window && !view->isHidden() ? testsupport::touchablePoint(*window, view) : std::nullopt;
    if (!point)
        return false;
    walk.host().tap(*point);
    walk.host().advance(0.4);
    return true;
}

bool tapUndoButton(WalkApp& walk, bool redo)
{
    auto editor = walk.shownEditor();
    if (!editor)
        return false;
    return tapView(walk, redo ? editor->buttonRow().redoButton() : editor->buttonRow().undoButton());
}

}
