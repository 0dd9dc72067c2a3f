#pragma once

#include "storage/StorageFileOperations.h"

#include <deque>
#include <functional>
#include <memory>

namespace favrel {
class HUD;
}
namespace kit {
class StyledAlertView;
}
namespace ui {
class View;
}

// The open side's saves and opens, run one at a time off the main thread.
// Each piece of work reads or writes files on storage's side queue and hands
// back a step that applies its result to the views on the main queue. While
// it runs the editor's view takes no touches (nothing can close the editor
// or change what is being written), and the progress overlay covers it once
// the work has lasted half a second. Steps asked for meanwhile (a second
// save, a save while the side is still opening) wait their turn. An open
// ends only once the steps it left on the main queue's timers (labels placed
// after layout) have run: a save before then would miss those labels.
namespace ornivel {

class CardSideWork : public std::enable_shared_from_this<CardSideWork> {
public:
    enum class Kind { Save, Open };

    // What the work reads of the editor: its view while loaded (it takes no
    // touches and bears the overlay), and a hold that keeps the editor alive
    // until the work's result has been applied.
    struct Surroundings {
        std::function<std::shared_ptr<ui::View>()> loadedScreenView;
        std::function<std::shared_ptr<void>()> holdScreen;
    };

    explicit CardSideWork(Surroundings around) : m_around(std::move(around)) { }

    bool isRunning() const { return m_running; }
    bool isOpening() const { return (m_running && m_kind == Kind::Open) || m_unfinishedSteps > 0; }

    // Runs `step` now when no work is running, else after the running work
    // and every step queued before it.
    void whenIdle(std::function<void()> step);

    // Runs `work` on the side queue; the step it answers then runs on the
    // main queue, followed by the steps that waited. Not while work runs:
    // callers go through whenIdle.
    void run(Kind, std::function<std::function<void()>()> work);

    // Held by a step the side's building left for later: while any is held
    // the side counts as still opening and waiting steps wait.
    std::shared_ptr<void> unfinishedStep();

    // The disk the side is saved to (tests put a full one in its place).
    StorageFileOperations& sideFileOperations() const { return m_sideFileOperations; }
    void setSideFileOperations(StorageFileOperations& files) { m_sideFileOperations = files; }
    // The alert that says a save failed, while it is up.
    const std::shared_ptr<kit::StyledAlertView>& saveFailureAlert() const { return m_saveFailureAlert; }
    void setSaveFailureAlert(std::shared_ptr<kit::StyledAlertView> alert) { m_saveFailureAlert = std::move(alert); }

private:
    void begin();
    void end();
    void runWaitingSteps();

    Surroundings m_around;
    bool m_running { false };
    int m_unfinishedSteps { 0 };
    Kind m_kind { Kind::Save };
    bool m_touchesWereEnabled { true };
    std::shared_ptr<favrel::HUD> m_overlay;
    std::deque<std::function<void()>> m_waiting;
    std::reference_wrapper<StorageFileOperations> m_sideFileOperations { StorageFileOperations::system() };
    std::shared_ptr<kit::StyledAlertView> m_saveFailureAlert;
};

} // namespace ornivel
