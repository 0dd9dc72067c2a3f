// Records undoable changes as groups of actions, grouped by run-loop turn, with undo and redo.
#include "platform/base/UndoManager.h"

#include "platform/base/Log.h"
#include "platform/base/NotificationCenter.h"

#include <algorithm>

namespace base {

// Keeps changes as groups of actions on an undo and a redo stack. registerUndo adds to the
// innermost open group, opening one if need be; endUndoGrouping folds a closed group into its
// parent or, if it was the outermost, pushes it on the stack that m_openStack names. performGroup
// pops a step and runs it while a fresh group collects what the actions register, which becomes
// the step on the other stack. With grouping by event, an end-of-turn observer closes the group
// that the turn's first change opened.
struct UndoManager::Group {
    struct Action {
        // Weak: an undo step never keeps its target (a painting registers
        // itself on its own manager); `key` names it for removal after it went.
        std::weak_ptr<void> target;
        const void* key { nullptr };
        std::function<void()> run;
        // Set instead of `run` for a nested group, which undoes as one action.
        std::shared_ptr<Group> nested;
    };

    std::string actionName;
    std::vector<Action> actions;

    bool empty() const { return actions.empty(); }

    // Newest first, as changes are taken back.
    void perform() const
    {
        // A nested group runs in its own place, itself newest first: A, then a group of B and C,
        // then D is taken back as D, C, B, A.
        for (auto action = actions.rbegin(); action != actions.rend(); ++action) {
            if (action->nested)
                action->nested->perform();
            else if (!action->target.expired())
                action->run();
        }
    }

    void removeTarget(const void* target)
    {
        // Nested groups are pruned first, so that those left empty can be erased in the second
        // pass.
        for (auto& action : actions) {
            if (action.nested)
                action.nested->removeTarget(target);
        }
        std::erase_if(actions, [&](const Action& action) {
            return action.nested ? action.nested->empty() : action.key == target;
        });
    }
};

UndoManager::UndoManager() = default;

UndoManager::~UndoManager()
{
    // The observer captured `this`, so it must not outlive the manager.
    if (m_observer)
        RunLoop::main().removeObserver(m_observer);
}

std::vector<std::shared_ptr<UndoManager::Group>>& UndoManager::stack(Stack which)
{
    return which == Stack::Undo ? m_undoStack : m_redoStack;
}

const std::vector<std::shared_ptr<UndoManager::Group>>& UndoManager::stack(Stack which) const
{
    return which == Stack::Undo ? m_undoStack : m_redoStack;
}

UndoManager::Stack UndoManager::recordingStack() const
{
    // An undo records its redo step; a redo, like an ordinary change, records an undo step.
    return m_undoing ? Stack::Redo : Stack::Undo;
}

UndoManager::Group* UndoManager::openGroup() const
{
    return m_openGroups.empty() ? nullptr : m_openGroups.back().get();
}

void UndoManager::post(std::string_view name)
{
    NotificationCenter::defaultCenter().post(std::string(name), this);
}

void UndoManager::ensureEndOfTurnObserver()
{
    // Added once, on first need. Zero can mean "none" because the run loop's ids start at 1.
    if (!m_observer)
        m_observer = RunLoop::main().addEndOfTurnObserver([this] { endOfTurn(); });
}

void UndoManager::endOfTurn()
{
    // Closes just the group the event itself opened. If an explicit group is still open inside it,
    // the level is 2 and both stay open into a later turn.
    if (m_groupsByEvent && m_openedByEvent && m_openGroups.size() == 1 && !m_undoing && !m_redoing)
        endUndoGrouping();
}

void UndoManager::openEventGroup()
{
    m_openedByEvent = true;
    ensureEndOfTurnObserver();
    m_openStack = recordingStack();
    m_openGroups.push_back(std::make_shared<Group>());
    post(DidOpenUndoGroupNotification);
}

// `target` should be non-null and alive when the step runs: a null one counts as expired, so
// perform() would pass over its action.
void UndoManager::registerUndo(const std::shared_ptr<void>& target, std::function<void()> action)
{
    if (!isUndoRegistrationEnabled() || !action)
        return;
    bool ownGroup = false;
    if (m_openGroups.empty()) {
        if (m_groupsByEvent) {
            openEventGroup();
        } else {
            // Without by-event grouping a lone registration still makes one step.
            beginUndoGrouping();
            ownGroup = true;
        }
    }
    // A new change makes the redo steps stale. An undo or redo leaves them alone, or undoing two
    // steps would lose the redo of the first.
    if (!m_undoing && !m_redoing)
        m_redoStack.clear();
    openGroup()->actions.push_back({ target, target.get(), std::move(action), nullptr });
    if (ownGroup)
        endUndoGrouping();
}

void UndoManager::beginUndoGrouping()
{
    // An explicit group opened during an event nests inside that event's
    // group, so everything one event changes undoes as one step.
    if (m_openGroups.empty() && m_groupsByEvent && !m_undoing && !m_redoing)
        openEventGroup();
    // Not taken after openEventGroup, so the first explicit group of a turn brings groupingLevel()
    // to 2.
    if (m_openGroups.empty()) {
        m_openStack = recordingStack();
        m_openGroups.push_back(std::make_shared<Group>());
        post(DidOpenUndoGroupNotification);
        return;
    }
    post(CheckpointNotification);
    m_openGroups.push_back(std::make_shared<Group>());
    post(DidOpenUndoGroupNotification);
}

void UndoManager::endUndoGrouping()
{
    if (m_openGroups.empty()) {
        log("UndoManager: endUndoGrouping called with no open group");
        return;
    }
    post(CheckpointNotification);
    post(WillCloseUndoGroupNotification);
    auto closed = m_openGroups.back();
    m_openGroups.pop_back();
    // A closed inner group becomes a single action of its parent and reaches no stack by itself.
    if (!m_openGroups.empty()) {
        if (!closed->empty())
            m_openGroups.back()->actions.push_back({ {}, nullptr, nullptr, closed });
    } else {
        m_openedByEvent = false;
        // An empty group is no step: undo would do nothing visible.
        if (!closed->empty()) {
            stack(m_openStack).push_back(closed);
            trimToLevels();
        }
    }
    post(DidCloseUndoGroupNotification);
}

int UndoManager::groupingLevel() const
{
    return static_cast<int>(m_openGroups.size());
}

void UndoManager::setGroupsByEvent(bool groupsByEvent)
{
    m_groupsByEvent = groupsByEvent;
}

void UndoManager::setLevelsOfUndo(int levels)
{
    // Zero means no limit, and negative values are treated as zero.
    m_levelsOfUndo = std::max(0, levels);
    trimToLevels();
}

void UndoManager::trimToLevels()
{
    if (m_levelsOfUndo <= 0)
        return;
    auto limit = static_cast<size_t>(m_levelsOfUndo);
    // The oldest steps are at the front: with a limit of 3 and 5 groups, the first two go.
    for (auto* groups : { &m_undoStack, &m_redoStack }) {
        if (groups->size() > limit)
            groups->erase(groups->begin(), groups->begin() + static_cast<std::ptrdiff_t>(groups->size() - limit));
    }
}

bool UndoManager::canUndo() const
{
    if (!m_undoStack.empty())
        return true;
    // Changes in a group still open count as well, since undo() closes a lone open group before it
    // takes a step.
    return !m_openGroups.empty() && m_openStack == Stack::Undo && !m_openGroups.front()->empty();
}

bool UndoManager::canRedo() const
{
    // While an undo runs, what it registers is the redo step it leaves behind.
    if (!m_redoStack.empty())
        return true;
    return !m_openGroups.empty() && m_openStack == Stack::Redo && !m_openGroups.front()->empty();
}

void UndoManager::undo()
{
    performGroup(Stack::Undo);
}

void UndoManager::redo()
{
    performGroup(Stack::Redo);
}

void UndoManager::undoNestedGroup()
{
    if (m_openGroups.size() > 1) {
        log("UndoManager: undoNestedGroup called with nested groups open");
        return;
    }
    performGroup(Stack::Undo);
}

void UndoManager::performGroup(Stack from)
{
    // An action that calls undo() or redo() while a step runs has no effect.
    if (m_undoing || m_redoing)
        return;
    // Makes the changes of the current turn a finished step, so that undo takes those back first.
    if (m_openGroups.size() == 1)
        endUndoGrouping();
    if (!m_openGroups.empty()) {
        log(from == Stack::Undo ? "UndoManager: undo called with too many nested undo groups"
                                : "UndoManager: redo called with too many nested undo groups");
        return;
    }
    auto& source = stack(from);
    if (source.empty())
        return;

    bool undoing = from == Stack::Undo;
    post(undoing ? WillUndoChangeNotification : WillRedoChangeNotification);
    // Held here because the step leaves the stack before it runs, and an action may clear both
    // stacks meanwhile.
    auto group = source.back();
    source.pop_back();

    // What the actions register while they run is the opposite step.
    (undoing ? m_undoing : m_redoing) = true;
    m_openStack = undoing ? Stack::Redo : Stack::Undo;
    auto opposite = std::make_shared<Group>();
    m_openGroups.push_back(opposite);
    group->perform();
    // An action may have cleared everything (removeAllActions); then nothing is recorded.
    if (!m_openGroups.empty() && m_openGroups.front() == opposite) {
        // Groups the actions left open are folded into the opposite step. That one is then taken
        // off directly, so it can receive its name before it goes on the stack.
        while (m_openGroups.size() > 1)
            endUndoGrouping();
        m_openGroups.clear();
        if (!opposite->empty()) {
            // Undoing "Paint" thus leaves "Redo Paint", unless an action set a name of its own.
            if (opposite->actionName.empty())
                opposite->actionName = group->actionName;
            stack(undoing ? Stack::Redo : Stack::Undo).push_back(opposite);
            trimToLevels();
        }
    }
    (undoing ? m_undoing : m_redoing) = false;
    post(undoing ? DidUndoChangeNotification : DidRedoChangeNotification);
}

void UndoManager::disableUndoRegistration()
{
    ++m_disableCount;
}

void UndoManager::enableUndoRegistration()
{
    // Calls to disable nest; an enable without a matching disable is ignored.
    if (m_disableCount > 0)
        --m_disableCount;
}

void UndoManager::setActionName(std::string name)
{
    // Lets a name be set before the turn's first change. If no change follows, the empty group is
    // dropped together with the name.
    if (m_openGroups.empty() && m_groupsByEvent && isUndoRegistrationEnabled() && !m_undoing && !m_redoing)
        openEventGroup();
    if (!m_openGroups.empty()) {
        m_openGroups.front()->actionName = std::move(name);
        return;
    }
    // With no group open, the name goes to the newest finished step.
    auto& groups = stack(recordingStack());
    if (!groups.empty())
        groups.back()->actionName = std::move(name);
}

std::string UndoManager::undoActionName() const
{
    if (!m_openGroups.empty() && m_openStack == Stack::Undo && !m_openGroups.front()->empty())
        return m_openGroups.front()->actionName;
    return m_undoStack.empty() ? std::string() : m_undoStack.back()->actionName;
}

std::string UndoManager::redoActionName() const
{
    return m_redoStack.empty() ? std::string() : m_redoStack.back()->actionName;
}

std::string UndoManager::undoMenuItemTitle() const
{
    auto name = undoActionName();
    return name.empty() ? "Undo" : "Undo " + name;
}

std::string UndoManager::redoMenuItemTitle() const
{
    auto name = redoActionName();
    return name.empty() ? "Redo" : "Redo " + name;
}

void UndoManager::removeAllActions()
{
    // What the actions hold is released after the stacks are consistent
    // again: its destructors may call back into this manager.
    auto undoStack = std::move(m_undoStack);
    auto redoStack = std::move(m_redoStack);
    // Emptying the open groups also tells a running performGroup to record no opposite step.
    auto openGroups = std::move(m_openGroups);
    m_undoStack.clear();
    m_redoStack.clear();
    m_openGroups.clear();
    m_openedByEvent = false;
    m_disableCount = 0;
}

void UndoManager::removeAllActions(const void* target)
{
    for (auto* groups : { &m_undoStack, &m_redoStack }) {
        for (auto& group : *groups)
            group->removeTarget(target);
        // A step that lost its last action goes, or undo would appear to do nothing. Open groups
        // stay even when empty, since their closing call is still to come.
        std::erase_if(*groups, [](auto& group) { return group->empty(); });
    }
    for (auto& group : m_openGroups)
        group->removeTarget(target);
}

size_t UndoManager::undoCount() const
{
    return m_undoStack.size();
}

size_t UndoManager::redoCount() const
{
    return m_redoStack.size();
}

}
