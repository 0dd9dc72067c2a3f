// Tests of the undo manager's grouping, undo and redo.
#include "platform/base/NotificationCenter.h"
#include "platform/base/RunLoop.h"
#include "platform/base/UndoManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Label : std::enable_shared_from_this<Label> {
    std::string text;
};

// Registers its own inverse, as the editor's setters do: run while undoing it
// records the redo, run while redoing it records the undo again.
void setText(base::UndoManager& undo, const std::shared_ptr<Label>& label, std::string text)
{
    undo.registerUndo<Label>(label, [&undo, old = label->text](Label& target) {
        setText(undo, target.shared_from_this(), old);
    });
    label->text = std::move(text);
}

struct UndoManagerTest : ::testing::Test {
    base::UndoManager undo;
    std::shared_ptr<Label> label = std::make_shared<Label>();
    base::RunLoop& loop = base::RunLoop::main();

    // One user event: the change, then the end of the run-loop turn.
    void event(const std::string& text)
    {
        setText(undo, label, text);
        loop.runOnce();
    }
};

}

TEST_F(UndoManagerTest, ChangesOfOneEventUndoAsOneStep)
{
    setText(undo, label, "a");
    setText(undo, label, "ab");
    EXPECT_EQ(undo.groupingLevel(), 1);
    loop.runOnce();
    EXPECT_EQ(undo.groupingLevel(), 0);
    event("abc");

    undo.undo();
    EXPECT_EQ(label->text, "ab");
    undo.undo();
    EXPECT_EQ(label->text, "");
    EXPECT_FALSE(undo.canUndo());
}

TEST_F(UndoManagerTest, UndoClosesTheOpenEventGroupFirst)
{
    event("a");
    setText(undo, label, "ab");
    EXPECT_TRUE(undo.canUndo());
    undo.undo();
    EXPECT_EQ(label->text, "a");
}

TEST_F(UndoManagerTest, ExplicitGroupsNestInsideTheEventGroup)
{
    undo.beginUndoGrouping();
    EXPECT_EQ(undo.groupingLevel(), 2);
    setText(undo, label, "moved");
    undo.endUndoGrouping();
    EXPECT_TRUE(undo.canUndo());
    undo.beginUndoGrouping();
    setText(undo, label, "moved twice");
    undo.endUndoGrouping();
    loop.runOnce();

    undo.undo();
    EXPECT_EQ(label->text, "");
    EXPECT_FALSE(undo.canUndo());
}

TEST_F(UndoManagerTest, WithoutEventGroupingEachExplicitGroupIsAStep)
{
    undo.setGroupsByEvent(false);
    undo.beginUndoGrouping();
    setText(undo, label, "a");
    undo.beginUndoGrouping();
    setText(undo, label, "ab");
    undo.endUndoGrouping();
    undo.endUndoGrouping();
    undo.beginUndoGrouping();
    setText(undo, label, "abc");
    undo.endUndoGrouping();
    EXPECT_EQ(undo.undoCount(), 2u);

    undo.undo();
    EXPECT_EQ(label->text, "ab");
    // The nested group undoes with its parent, newest change first.
    undo.undo();
    EXPECT_EQ(label->text, "");
}

TEST_F(UndoManagerTest, RegistrationsDuringUndoFillTheRedoStack)
{
    event("a");
    event("ab");
    undo.undo();
    EXPECT_TRUE(undo.canRedo());
    EXPECT_FALSE(undo.isUndoing());
    undo.undo();
    EXPECT_EQ(label->text, "");
    EXPECT_EQ(undo.redoCount(), 2u);

    undo.redo();
    EXPECT_EQ(label->text, "a");
    undo.redo();
    EXPECT_EQ(label->text, "ab");
    EXPECT_FALSE(undo.canRedo());
    // Redoing recorded the undo steps again without clearing the redo stack on the way.
    undo.undo();
    undo.undo();
    EXPECT_EQ(label->text, "");
}

// A setter sets the undo and redo buttons from canUndo and canRedo right
// after it registers, also while it is run by an undo or a redo.
TEST_F(UndoManagerTest, ARegistrationDuringUndoCanBeRedoneAtOnce)
{
    event("a");
    std::vector<std::pair<bool, bool>> seen;
    auto note = [&] { seen.push_back({ undo.canUndo(), undo.canRedo() }); };
    undo.registerUndo<Label>(label, [&](Label& target) {
        setText(undo, target.shared_from_this(), "a");
        note();
    });
    label->text = "ab";
    loop.runOnce();

    undo.undo();
    // Run by the undo: "a" is still there to undo, and the redo the action
    // recorded can be redone.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], std::make_pair(true, true));
    undo.redo();
    EXPECT_EQ(label->text, "ab");
}

TEST_F(UndoManagerTest, ANewChangeClearsTheRedoStack)
{
    event("a");
    undo.undo();
    ASSERT_TRUE(undo.canRedo());
    event("b");
    EXPECT_FALSE(undo.canRedo());
}

TEST_F(UndoManagerTest, LevelsOfUndoDropsTheOldestSteps)
{
    undo.setLevelsOfUndo(3);
    for (const char* text : { "1", "2", "3", "4", "5" })
        event(text);
    EXPECT_EQ(undo.undoCount(), 3u);
    while (undo.canUndo())
        undo.undo();
    EXPECT_EQ(label->text, "2");

    undo.setLevelsOfUndo(1);
    EXPECT_EQ(undo.redoCount(), 1u);
}

// An object that registers itself (a painting on its own manager) must be
// able to go: the manager holds targets weakly, and a gone target's steps do
// nothing while the others still undo.
TEST_F(UndoManagerTest, HoldsTargetsWeaklyAndSkipsTheStepsOfGoneOnes)
{
    std::weak_ptr<Label> weak = label;
    auto other = std::make_shared<Label>();
    event("gone");
    setText(undo, other, "other");
    loop.runOnce();
    label.reset();
    EXPECT_TRUE(weak.expired()) << "the undo manager kept its target alive";
    EXPECT_EQ(undo.undoCount(), 2u);

    undo.undo();
    EXPECT_EQ(other->text, "");
    undo.undo();
    EXPECT_FALSE(undo.canUndo());
    EXPECT_EQ(other->text, "");
}

TEST_F(UndoManagerTest, RemovingATargetsActionsLeavesTheOthers)
{
    auto other = std::make_shared<Label>();
    event("removed");
    setText(undo, other, "other");
    loop.runOnce();
    undo.removeAllActions(label.get());
    EXPECT_EQ(undo.undoCount(), 1u);
    undo.undo();
    EXPECT_EQ(other->text, "");
    EXPECT_EQ(label->text, "removed");
}

TEST_F(UndoManagerTest, DisabledRegistrationRecordsNothing)
{
    undo.disableUndoRegistration();
    undo.disableUndoRegistration();
    event("a");
    undo.enableUndoRegistration();
    event("b");
    EXPECT_FALSE(undo.canUndo());
    undo.enableUndoRegistration();
    EXPECT_TRUE(undo.isUndoRegistrationEnabled());
    event("c");
    EXPECT_TRUE(undo.canUndo());
}

TEST_F(UndoManagerTest, RemoveAllActionsClearsBothStacksAndOpenGroups)
{
    event("a");
    event("b");
    undo.undo();
    setText(undo, label, "open");
    undo.removeAllActions();
    EXPECT_FALSE(undo.canUndo());
    EXPECT_FALSE(undo.canRedo());
    EXPECT_EQ(undo.groupingLevel(), 0);
}

TEST_F(UndoManagerTest, ActionNamesFollowTheStepToUndoAndRedo)
{
    undo.setActionName("Add Layer");
    setText(undo, label, "layer");
    loop.runOnce();
    event("unnamed");
    EXPECT_EQ(undo.undoActionName(), "");
    undo.undo();
    EXPECT_EQ(undo.undoActionName(), "Add Layer");
    EXPECT_EQ(undo.undoMenuItemTitle(), "Undo Add Layer");
    undo.undo();
    EXPECT_EQ(undo.redoActionName(), "Add Layer");
    EXPECT_EQ(undo.redoMenuItemTitle(), "Redo Add Layer");
}

TEST_F(UndoManagerTest, PostsChangeNotificationsWithItselfAsSender)
{
    std::vector<std::string> names;
    auto& center = base::NotificationCenter::defaultCenter();
    auto id = center.addObserver("", &undo, [&](const base::Notification& note) {
        if (note.name != base::UndoManager::CheckpointNotification)
            names.push_back(note.name);
    });
    event("a");
    undo.undo();
    undo.redo();
    center.removeObserver(id);

    EXPECT_EQ(names, (std::vector<std::string> {
                         "NSUndoManagerDidOpenUndoGroupNotification",
                         "NSUndoManagerWillCloseUndoGroupNotification",
                         "NSUndoManagerDidCloseUndoGroupNotification",
                         "NSUndoManagerWillUndoChangeNotification",
                         "NSUndoManagerDidUndoChangeNotification",
                         "NSUndoManagerWillRedoChangeNotification",
                         "NSUndoManagerDidRedoChangeNotification",
                     }));
}

TEST_F(UndoManagerTest, UndoWithAnExplicitGroupStillOpenDoesNothing)
{
    event("a");
    undo.beginUndoGrouping();
    setText(undo, label, "ab");
    undo.undo();
    EXPECT_EQ(label->text, "ab");
    undo.endUndoGrouping();
    loop.runOnce();
    undo.undo();
    EXPECT_EQ(label->text, "a");
}
