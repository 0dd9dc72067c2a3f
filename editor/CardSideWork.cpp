// The open side's saves and opens on storage's side queue, one at a time,
// with the progress overlay while they last.
#include "editor/CardSideWork.h"

#include "platform/ui/View.h"
#include "storage/CardSideStore.h"

#include "favrel/HUD.h"

#include "platform/base/DispatchQueue.h"

namespace ornivel {
namespace {

// Quicker work leaves the overlay unseen, so a short save does not flash it.
constexpr double kOverlayGraceTime = 0.5;

}

void CardSideWork::whenIdle(std::function<void()> step)
{
    if (!m_running && m_unfinishedSteps == 0) {
        step();
        return;
    }
    m_waiting.push_back(std::move(step));
}

void CardSideWork::run(Kind kind, std::function<std::function<void()>()> work)
{
    m_kind = kind;
    begin();
    // The editor, and so this work of its, stays alive until the work has been applied.
    auto editor = m_around.holdScreen ? m_around.holdScreen() : nullptr;
    cardsidestore::sideQueue().async([editor, self = shared_from_this(), work = std::move(work)] {
        auto apply = work();
        base::DispatchQueue::main().async([editor, self, apply = std::move(apply)] {
            if (!editor)
                return;
            self->end();
            if (apply)
                apply();
            self->runWaitingSteps();
        });
    });
}

std::shared_ptr<void> CardSideWork::unfinishedStep()
{
    ++m_unfinishedSteps;
    return std::shared_ptr<void>(nullptr, [weak = weak_from_this()](void*) {
        auto self = weak.lock();
        if (!self)
            return;
        --self->m_unfinishedSteps;
        // Dropped with the step that held it, maybe inside the queue that
        // ran the step: the waiting steps run on a turn of their own.
        base::DispatchQueue::main().async([weak] {
            if (auto self = weak.lock())
                self->runWaitingSteps();
        });
    });
}

void CardSideWork::runWaitingSteps()
{
    // Steps that waited run in order; one that starts new work leaves the
    // rest for when that work ends.
    while (!m_running && m_unfinishedSteps == 0 && !m_waiting.empty()) {
        auto step = std::move(m_waiting.front());
        m_waiting.pop_front();
        step();
    }
}

void CardSideWork::begin()
{
    m_running = true;
    auto view = m_around.loadedScreenView ? m_around.loadedScreenView() : nullptr;
    if (!view)
        return;
    m_touchesWereEnabled = view->isUserInteractionEnabled();
    view->setUserInteractionEnabled(false);
    m_overlay = favrel::HUD::create(view);
    m_overlay->setGraceTime(kOverlayGraceTime);
    m_overlay->setRemoveFromSuperViewOnHide(true);
    view->addSubview(m_overlay);
    m_overlay->show(true);
}

void CardSideWork::end()
{
    m_running = false;
    if (auto overlay = std::move(m_overlay))
        overlay->hide(true);
    if (auto view = m_around.loadedScreenView ? m_around.loadedScreenView() : nullptr)
        view->setUserInteractionEnabled(m_touchesWereEnabled);
}

} // namespace ornivel
