// One walk: the steps from its seed, the checks after each, the pictures of the last steps.
#include "tests/walk/Walker.h"

#include "painting/model/PXPaintingFragment.h"
#include "tests/walk/DesktopSeal.h"
#include "tests/walk/Pictures.h"
#include "tests/walk/StepChooser.h"
#include "tests/walk/StepInput.h"
#include "tests/walk/Touchables.h"
#include "tests/walk/WalkApp.h"
#include "tests/walk/WalkChecks.h"
#include "tests/walk/WalkWatchdog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace walk {

namespace {

// How many of the last steps keep a picture of the screen after them.
constexpr int kPicturesKept = 6;

std::filesystem::path pictureOfStep(const std::filesystem::path& out, int step)
{
    char name[32];
    std::snprintf(name, sizeof name, "step-%03d.png", step);
    return out / name;
}

// A replayed list keeps only where each finger went: the list the replay
// writes says again what it lands on now, so a list replayed on a changed
// screen shows where its path parts from the first one.
void noteWhatIsTouched(Step& step)
{
    bool touch = step.kind == StepKind::Tap || step.kind == StepKind::LongPress || step.kind == StepKind::Drag;
    if (!touch || step.numbers.size() < 2)
        return;
    auto view = viewTappedAt(step.numbers[0], step.numbers[1]);
    step.note = view ? nameOf(*view) : "nothing";
}

void give(const Step& step, WalkApp& app, WalkChecks& checks)
{
    switch (step.kind) {
    case StepKind::Restart:
        checks.beforeRestart();
        app.restart();
        checks.afterRestart();
        break;
    case StepKind::UndoAll:
        checks.undoAndRedoAll();
        break;
    default:
        giveInput(step, app);
        break;
    }
}

}

WalkResult walkOnce(const WalkPlan& plan)
{
    std::filesystem::create_directories(plan.out);
    // Mail, browser and openers are not found: nothing leaves the walk,
    // whether ornivel-walk or the fixed cases run it.
    DesktopSeal sealed;
    Faults faults(plan.out);
    WalkResult result;
    WalkApp app(plan.device);
    app.start();
    WalkChecks checks(app, faults);
    checks.afterStep({});
    StepChooser chooser(plan.seed);
    std::ofstream record(plan.out / "steps.txt");
    int count = plan.replay ? int(plan.replay->size()) : plan.steps;
    for (int index = 0; index < count && !faults.any() && !::testing::Test::HasFailure(); ++index) {
        auto step = plan.replay ? (*plan.replay)[size_t(index)] : chooser.next(app);
        if (plan.replay)
            noteWhatIsTouched(step);
        // Written before it is given: a step that ends the process is on the list.
        record << toLine(step) << std::endl;
        WalkWatchdog::shared().stepStarted(index);
        checks.beforeStep(step);
        give(step, app, checks);
        checks.afterStep(step);
        result.stepsTaken = index + 1;
        keepPicture(checks.screenNow(), pictureOfStep(plan.out, index));
        std::error_code ignored;
        std::filesystem::remove(pictureOfStep(plan.out, index - kPicturesKept), ignored);
    }
    // The walk ends as it began: the program starts again and every card kept is there.
    if (!faults.any() && !::testing::Test::HasFailure()) {
        WalkWatchdog::shared().stepStarted(count);
        checks.beforeRestart();
        app.restart();
        checks.afterRestart();
        checks.afterStep({});
    }
    app.quit();
    px::PXPaintingFragment::waitForPendingWrites();
    result.faults = faults.all();
    result.reached = checks.reached();
    result.knownFaults = checks.knownFaultsSeen();
    result.knownFaults.insert(result.knownFaults.end(), faults.known().begin(), faults.known().end());
    return result;
}

}
