// Runs the walker's checks after each step, and calls a screen that takes no touches hung.
#include "tests/walk/WalkChecks.h"

#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "tests/walk/ScreenNames.h"
#include "tests/walk/WalkApp.h"
#include "tests/walk/WalkFaults.h"

namespace walk {

namespace {

// How long the screen may take no touches after a step before the walk calls it hung.
constexpr double kLongestBusy = 15;

// Any one of three things blocks touches: no window, a window with interaction off, or the
// application ignoring events. During a transition this may be normal, so afterStep waits for it
// to pass.
bool takesTouches(WalkApp& walk)
{
    auto window = walk.app().window();
    return window && window->isUserInteractionEnabled() && !ui::Application::shared().isIgnoringInteractionEvents();
}

}

WalkChecks::WalkChecks(WalkApp& walk, Faults& faults)
    : m_walk(walk)
    , m_faults(faults)
    , m_screen(walk)
    , m_panels(walk, faults)
    , m_lost(walk, faults)
    , m_roundTrip(walk, faults)
    , m_kept(walk, faults)
    , m_undo(walk, faults)
    , m_exports(faults)
{
}

void WalkChecks::beforeStep(const Step& step)
{
    // Only these two checks compare against the state from before the step; the others look at
    // what it left.
    m_lost.beforeStep(step);
    m_roundTrip.beforeStep(step);
}

void WalkChecks::afterStep(const Step&)
{
    // A step can leave the app stopped, and then there is no screen to check.
    if (!m_walk.app().isRunning())
        return;
    // The wait ends as soon as touches are taken. If that never happens within the limit, the one
    // hang fault is added and the other checks are skipped, as they would judge a stuck screen.
    if (!m_walk.app().advanceUntil([&] { return takesTouches(m_walk); }, kLongestBusy)) {
        m_faults.add("hang: no touches", "the screen takes no touches " + std::to_string(int(kLongestBusy)) + " s after the step");
        return;
    }
    for (auto& name : shownScreens(m_walk))
        m_reached.insert(name);
    m_screen.check(m_faults);
    m_panels.afterStep();
    m_lost.afterStep();
    m_roundTrip.afterStep();
    m_kept.afterStep();
    m_undo.afterStep();
    m_exports.afterStep();
}

gfx::Image WalkChecks::screenNow()
{
    // A null image means the screen check has no picture that still holds, so the screen is drawn
    // afresh.
    if (auto screen = m_screen.screenIfUnchanged(); !screen.isNull())
        return screen;
    return m_walk.host().renderScreen(1);
}

void WalkChecks::afterRestart()
{
    m_lost.afterRestart();
}

}
