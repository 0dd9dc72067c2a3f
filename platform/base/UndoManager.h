#pragma once

#include "platform/base/RunLoop.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace base {

// Records undoable changes as groups of actions, as NSUndoManager does.
// With groupsByEvent (the default) the first registration of a run-loop turn
// opens a group and the end of the turn closes it, so everything one event
// changes undoes as one step. Explicit groups nest inside it. Registrations
// made while undoing go to the redo stack; those made while redoing go to the
// undo stack; any other registration clears the redo stack. Targets are not
// kept alive: an object that registers itself (a painting, a layer) goes when
// its owners let it go, and its actions then do nothing. Lives and is used on
// the main thread.
class UndoManager {
public:
    // Change notifications, posted to the default centre with this manager as sender.
    static constexpr std::string_view CheckpointNotification = "NSUndoManagerCheckpointNotification";
    static constexpr std::string_view DidOpenUndoGroupNotification = "NSUndoManagerDidOpenUndoGroupNotification";
    static constexpr std::string_view WillCloseUndoGroupNotification = "NSUndoManagerWillCloseUndoGroupNotification";
    static constexpr std::string_view DidCloseUndoGroupNotification = "NSUndoManagerDidCloseUndoGroupNotification";
    static constexpr std::string_view WillUndoChangeNotification = "NSUndoManagerWillUndoChangeNotification";
    static constexpr std::string_view DidUndoChangeNotification = "NSUndoManagerDidUndoChangeNotification";
    static constexpr std::string_view WillRedoChangeNotification = "NSUndoManagerWillRedoChangeNotification";
    static constexpr std::string_view DidRedoChangeNotification = "NSUndoManagerDidRedoChangeNotification";

    UndoManager();
    ~UndoManager();
    UndoManager(const UndoManager&) = delete;
    UndoManager& operator=(const UndoManager&) = delete;

    // Records `action`, run when the change is undone while the target still
    // lives; the target is held weakly and identifies the action for
    // removeAllActions(withTarget).
    void registerUndo(const std::shared_ptr<void>& target, std::function<void()> action);
    template<typename T>
    void registerUndo(const std::shared_ptr<T>& target, std::type_identity_t<std::function<void(T&)>> action)
    {
        registerUndo(std::static_pointer_cast<void>(target),
            [weak = std::weak_ptr<T>(target), action = std::move(action)] {
                if (auto held = weak.lock())
                    action(*held);
            });
    }

    void beginUndoGrouping();
    void endUndoGrouping();
    int groupingLevel() const;
    bool groupsByEvent() const { return m_groupsByEvent; }
    void setGroupsByEvent(bool);

    // 0 means unlimited; when more groups are kept, the oldest are dropped.
    int levelsOfUndo() const { return m_levelsOfUndo; }
    void setLevelsOfUndo(int);

    bool canUndo() const;
    bool canRedo() const;
    // Closes the open by-event group, then undoes the last group.
    void undo();
    void redo();
    // Undoes the innermost open group (which must be the current group).
    void undoNestedGroup();
    bool isUndoing() const { return m_undoing; }
    bool isRedoing() const { return m_redoing; }

    void disableUndoRegistration();
    void enableUndoRegistration();
    bool isUndoRegistrationEnabled() const { return m_disableCount == 0; }

    // Names the group being recorded (while undoing: the redo group).
    void setActionName(std::string);
    std::string undoActionName() const;
    std::string redoActionName() const;
    // "Undo" / "Redo" followed by the action name, when there is one.
    std::string undoMenuItemTitle() const;
    std::string redoMenuItemTitle() const;

    void removeAllActions();
    void removeAllActions(const void* target);
    template<typename T>
    void removeAllActions(const std::shared_ptr<T>& target)
    {
        removeAllActions(static_cast<const void*>(target.get()));
    }

    // Number of closed groups on each stack.
    size_t undoCount() const;
    size_t redoCount() const;

private:
    struct Group;

    enum class Stack { Undo, Redo };
    std::vector<std::shared_ptr<Group>>& stack(Stack);
    const std::vector<std::shared_ptr<Group>>& stack(Stack) const;
    // Where registrations go right now.
    Stack recordingStack() const;
    Group* openGroup() const;
    void ensureEndOfTurnObserver();
    void openEventGroup();
    void endOfTurn();
    void trimToLevels();
    void performGroup(Stack from);
    void post(std::string_view name);

    std::vector<std::shared_ptr<Group>> m_undoStack;
    std::vector<std::shared_ptr<Group>> m_redoStack;
    // Open groups, outermost first; the outermost belongs to recordingStack().
    std::vector<std::shared_ptr<Group>> m_openGroups;
    Stack m_openStack { Stack::Undo };
    bool m_groupsByEvent { true };
    bool m_openedByEvent { false };
    int m_levelsOfUndo { 0 };
    int m_disableCount { 0 };
    bool m_undoing { false };
    bool m_redoing { false };
    RunLoop::ObserverId m_observer { 0 };
};

}
