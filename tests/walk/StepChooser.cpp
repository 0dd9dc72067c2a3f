// Chooses the walk's next step from a seed among what the screen offers.
#include "tests/walk/StepChooser.h"

#include "app/QVDrawingsViewController.h"
#include "editor/EditorButtonRow.h"
#include "editor/EditorPanels.h"
#include "editor/QVDrawingViewController.h"
#include "platform/ui/Application.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "tests/walk/WalkApp.h"

#include <array>
#include <cmath>
#include <functional>
#include <numbers>

namespace walk {

namespace {

// Texts a person types: accents, other scripts, emoji, digits, nothing much.
constexpr std::array kTexts {
    "Zoë Ångström", "Café Ørsted 😀", "+46 70 123 45 67", "zoe@example.com", "日本語のカード", "👍🏽✨", "x",
    "Straße 12, Malmö", "A very long line of text that does not fit on a business card at all", "ÉÈÊË çà",
};
constexpr std::array kKeys { "Return", "Backspace", "Backspace", "Tab", "Left", "Right", "Escape" };

bool isIn(const std::shared_ptr<ui::View>& view, const std::shared_ptr<ui::View>& root)
{
    return view && root && (view == root || view->isDescendant(*root));
}

bool typingInto()
{
    auto window = ui::Application::shared().keyWindow();
    auto responder = window ? window->firstResponder() : nullptr;
    return std::dynamic_pointer_cast<ui::TextField>(responder) || std::dynamic_pointer_cast<ui::TextView>(responder);
}

struct Offer {
    double weight;
    std::function<Step()> make;
};

}

double tapWeight(WalkApp& walk, const Touchable& touchable)
{
    auto home = walk.home();
    if (!home)
        return 1;
    auto& view = touchable.view;
    auto& wizard = home->wizard();
    if (auto editor = walk.shownEditor()) {
        auto& panels = editor->panels();
        if (isIn(view, panels.saveTabButton()))
            return 1.5;
        if (isIn(view, editor->buttonRow().undoButton()) || isIn(view, editor->buttonRow().redoButton()))
            return 3;
        for (auto tab : { std::shared_ptr<ui::View>(panels.vectorTabButton()), std::shared_ptr<ui::View>(panels.importTabButton()),
                 std::shared_ptr<ui::View>(panels.backgroundTabButton()), std::shared_ptr<ui::View>(panels.textToolButton()),
                 std::shared_ptr<ui::View>(panels.toggleLayersButton()), std::shared_ptr<ui::View>(panels.transformLayerButton()) })
            if (isIn(view, tab))
                return 3;
        return touchable.kind == TouchableKind::Cell ? 2 : 1;
    }
    for (auto entry : { wizard.mockup.mockupFrontEditBTN, wizard.mockup.mockupBackEditBTN })
        if (isIn(view, entry))
            return 12;
    if (isIn(view, wizard.form.submitLogoTextButton.lock()))
        return 6;
    // "Next" leads to the final screen, whose exports the walk checks.
    if (isIn(view, wizard.mockup.mockupNextBTN))
        return 8;
    for (auto& exportButton : { wizard.finalScreen.download1BTN, wizard.finalScreen.download2BTN, wizard.finalScreen.download3BTN,
             wizard.finalScreen.download4BTN, wizard.finalScreen.download5BTN })
        if (isIn(view, exportButton))
            return 3;
    if (auto picker = wizard.templatePicker.logoCollectionPicker.lock(); picker && touchable.kind == TouchableKind::Cell && isIn(view, picker))
        return 5;
    if (touchable.kind == TouchableKind::Cell && isIn(view, home->carouselView))
        return 8;
    if (touchable.kind == TouchableKind::TextInput)
        return 2;
    return 1;
}

gfx::Point StepChooser::inside(const gfx::Rect& rect)
{
    return { uniform(rect.minX() + 2, rect.maxX() - 2), uniform(rect.minY() + 2, rect.maxY() - 2) };
}

Step StepChooser::next(WalkApp& walk)
{
    auto touchables = findTouchables();
    std::vector<Offer> offers;
    auto editor = walk.shownEditor();
    // A screen that offers nothing to touch yet is waited on, as a person
    // waits: the layout picker plays its preview with Back off for four
    // seconds, and a walk that chose at once could only quit or turn.
    if (touchables.empty() && !editor && !typingInto())
        return Step { StepKind::Wait, { 1 }, {}, "nothing to touch yet" };

    for (auto& touchable : touchables) {
        auto note = nameOf(*touchable.view);
        auto point = touchable.point;
        double weight = tapWeight(walk, touchable);
        offers.push_back({ (editor ? 2.0 : 4.0) * weight, [point, note] { return Step { StepKind::Tap, { point.x, point.y }, {}, note }; } });
        if (touchable.kind == TouchableKind::Slider || touchable.kind == TouchableKind::Scroll || touchable.kind == TouchableKind::Cell) {
            auto frame = touchable.frame;
            offers.push_back({ touchable.kind == TouchableKind::Cell ? 0.3 : 1.5, [this, point, frame, note] {
                                  bool across = frame.width() >= frame.height() || index(3) == 0;
                                  double length = uniform(-1, 1) * (across ? frame.width() : frame.height()) * 0.8;
                                  gfx::Point to = across ? gfx::Point { point.x + length, point.y } : gfx::Point { point.x, point.y + length };
                                  return Step { StepKind::Drag, { point.x, point.y, to.x, to.y }, {}, note };
                              } });
        }
        if (touchable.kind == TouchableKind::Cell || touchable.kind == TouchableKind::Gestures)
            offers.push_back({ 0.4, [point, note] { return Step { StepKind::LongPress, { point.x, point.y }, {}, note }; } });
    }

    if (editor) {
        auto card = editor->panels().layerContainerViewMain();
        auto frame = card ? card->convertRect(card->bounds(), nullptr) : gfx::Rect {};
        if (!frame.isNull()) {
            offers.push_back({ 10, [this, frame] {
                                  auto p = inside(frame);
                                  return Step { StepKind::Tap, { p.x, p.y }, {}, "the card" };
                              } });
            offers.push_back({ 12, [this, frame] {
                                  auto from = inside(frame);
                                  auto to = inside(frame);
                                  return Step { StepKind::Drag, { from.x, from.y, to.x, to.y }, {}, "over the card" };
                              } });
            offers.push_back({ 3, [this, frame] {
                                  auto p = inside(frame);
                                  return Step { StepKind::LongPress, { p.x, p.y }, {}, "the card" };
                              } });
            offers.push_back({ 4, [this, frame] {
                                  auto c = inside(frame);
                                  double from = uniform(20, 60);
                                  return Step { StepKind::Pinch, { c.x, c.y, from, from * uniform(0.5, 2.2), uniform(-0.8, 0.8) }, {}, "two fingers on the card" };
                              } });
            offers.push_back({ 3, [this, frame] {
                                  auto p = inside(frame);
                                  bool zoom = index(3) == 0;
                                  double right = zoom ? 0 : std::round(uniform(-3, 3));
                                  double away = std::round(uniform(-3, 3));
                                  return Step { StepKind::Wheel, { p.x, p.y, right, away, zoom ? 1.0 : 0.0 }, {}, zoom ? "ctrl+wheel on the card" : "wheel on the card" };
                              } });
        }
        if (auto undo = editor->buttonRow().undoButton(); undo && !undo->isHidden())
            offers.push_back({ 2.5, [] { return Step { StepKind::UndoAll, {}, {}, "undo to the opening, then redo" }; } });
    }

    if (typingInto()) {
        offers.push_back({ editor ? 20.0 : 30.0, [this] { return Step { StepKind::Type, {}, kTexts[index(kTexts.size())], {} }; } });
        offers.push_back({ 6, [this] { return Step { StepKind::Key, {}, kKeys[index(kKeys.size())], {} }; } });
    }
    if (walk.isTablet())
        offers.push_back({ 0.15, [this] { return Step { StepKind::Turn, { double(index(2)) }, {}, {} }; } });
    offers.push_back({ 0.5, [] { return Step { StepKind::Restart, {}, {}, "quit and start again" }; } });

    double total = 0;
    for (auto& offer : offers)
        total += offer.weight;
    double pick = uniform(0, total);
    for (auto& offer : offers) {
        if (pick < offer.weight)
            return offer.make();
        pick -= offer.weight;
    }
    return offers.back().make();
}

}
