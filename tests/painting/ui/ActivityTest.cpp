// Tests of file activities: the sleep timer's requesters and the activity manager's posts.
#include "MiscScenes.h"
#include "MiscViewTesting.h"

#include "painting/ui/PXActivityController.h"
#include "painting/ui/PXActivityManager.h"
#include "painting/ui/PXPathView.h"
#include "painting/ui/PXProgressView.h"
#include "painting/ui/PXSleepTimer.h"
#include "platform/base/NotificationCenter.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableViewCell.h"
#include "tests/platform/ui/UiFixture.h"

#include <thread>

using namespace px;

namespace {

// Every notification of one manager, as "name index title".
class NotificationLog {
public:
    // Registers one observer per notification name, with the manager's address as the observed
    // object. All three append to the same vector, so lines keeps the order of posting across the
    // names. The callbacks capture this, so the log must stay where it was built.
    explicit NotificationLog(const PXActivityManager& manager)
    {
        for (auto name : { PXActivityAddedNotification, PXActivityRemovedNotification, PXActivityProgressChangedNotification })
            m_ids.push_back(base::NotificationCenter::defaultCenter().addObserver(name, &manager, [this](const base::Notification& n) {
                // A notification that yields no activity is logged as "?", which shows up as a
                // plain mismatch in the expected lines instead of a null dereference.
                auto activity = PXActivityManager::activityOf(n);
                lines.push_back(n.name + " " + std::to_string(n.userInfo[PXActivityIndexKey].integerValue()) + " "
                    + (activity ? activity->filePath() : "?"));
            }));
    }
    // Unregisters before the vector dies. A post after that point would otherwise call a lambda
    // that writes into a destroyed log, since the fixture's manager outlives a log local to a
    // test.
    ~NotificationLog()
    {
        for (auto id : m_ids)
            base::NotificationCenter::defaultCenter().removeObserver(id);
    }
    std::vector<std::string> lines;

private:
    // Kept so that the destructor can undo exactly this log's registrations.
    std::vector<base::NotificationCenter::ObserverId> m_ids;
};

}

// GoogleTest builds a new fixture object for each test, so the manager and the three activities
// below start fresh. The sleep timer is a shared instance and does not, hence the resets on both
// sides.
class Activities : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        // A requester left over from another test would still be counted and would spoil the exact
        // counts expected below.
        PXSleepTimer::sharedInstance().resetForTesting();
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp, while the base fixture is still in place.
        PXSleepTimer::sharedInstance().resetForTesting();
        UiFixture::TearDown();
    }
    // Reads the application's flag, the effect of the timer, so that tests check it apart from the
    // timer's own count.
    bool idleTimerOff() const { return ui::Application::shared().isIdleTimerDisabled(); }

    std::shared_ptr<PXActivityManager> manager = PXActivityManager::create();
    // The three activities differ in kind and in path. The path matters because the manager looks
    // activities up by it.
    std::shared_ptr<PXActivity> download = PXActivity::activityWithFilePath("/paintings/Sky.pennix", PXActivity::Download);
    std::shared_ptr<PXActivity> import = PXActivity::activityWithFilePath("/inbox/Sea.psd", PXActivity::Import);
    std::shared_ptr<PXActivity> exporting = PXActivity::activityWithFilePath("/out/Field.png", PXActivity::Export);
};

// Two requesters take turns: a asks twice, b once, and the idle timer may come back on only when
// both have let go.
TEST_F(Activities, TheSleepTimerCountsEachRequesterOnce)
{
    auto& timer = PXSleepTimer::sharedInstance();
    auto a = std::make_shared<int>(1), b = std::make_shared<int>(2);
    timer.disableTimer(a);
    // A repeated request from the same object leaves the count at 1, so requests are kept per
    // requester and not added up.
    timer.disableTimer(a);
    EXPECT_EQ(timer.sleepCount(), 1);
    EXPECT_TRUE(idleTimerOff());
    timer.enableTimer(b);  // never asked: ignored
    EXPECT_EQ(timer.sleepCount(), 1);
    timer.disableTimer(b);
    // One enable cancels both of a's requests. The count goes from 2 to 1 and the idle timer stays
    // off on b's account.
    timer.enableTimer(a);
    EXPECT_TRUE(idleTimerOff());
    timer.enableTimer(b);
    EXPECT_EQ(timer.sleepCount(), 0);
    EXPECT_FALSE(idleTimerOff());
    // b has already let go, so a second enable must not take the count below zero.
    timer.enableTimer(b);
    EXPECT_EQ(timer.sleepCount(), 0);
}

TEST_F(Activities, TheSleepTimerMayBeAskedFromAnotherThread)
{
    auto requester = std::make_shared<int>(7);
    std::thread worker([&] { PXSleepTimer::sharedInstance().disableTimer(requester); });
    // The join orders the worker's call before the reads below, and keeps the requester, captured
    // by reference, alive while the worker uses it.
    worker.join();
    EXPECT_EQ(PXSleepTimer::sharedInstance().sleepCount(), 1);
    // The count is expected right after the join, but the application's flag is read only once the
    // main run loop has drained, which leaves room for the change to be made on the main thread.
    base::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(idleTimerOff());
    std::thread other([&] { PXSleepTimer::sharedInstance().enableTimer(requester); });
    other.join();
    base::RunLoop::main().runUntilIdle();
    EXPECT_FALSE(idleTimerOff());
}

TEST_F(Activities, TheManagerListsAndEndsActivitiesAndPostsEachChange)
{
    // Created before the first add, so that the log holds the whole sequence that is compared at
    // the end.
    NotificationLog log(*manager);
    manager->addActivity(download);
    manager->addActivity(import);
    manager->addActivity(exporting);
    EXPECT_EQ(manager->count(), 3u);
    EXPECT_TRUE(idleTimerOff());
    EXPECT_EQ(manager->activityWithFilepath("/inbox/Sea.psd"), import);
    EXPECT_EQ(manager->activityWithFilepath("/nowhere"), nullptr);
    // Indexes follow the order of adding: download 0, import 1, exporting 2.
    EXPECT_EQ(manager->indexOfActivity(exporting), 2u);

    manager->updateProgressForFilepath("/out/Field.png", 0.4f);
    EXPECT_FLOAT_EQ(exporting->progress(), 0.4f);
    // Taking out the middle entry moves exporting from index 2 to index 1.
    manager->removeActivityWithFilepath("/inbox/Sea.psd");
    EXPECT_EQ(manager->activities, (std::vector { download, exporting }));
    // Two activities are still listed, so the device must stay awake. The idle timer returns only
    // after the last removal.
    EXPECT_TRUE(idleTimerOff());
    manager->removeActivity(download);
    manager->removeActivity(exporting);
    EXPECT_FALSE(idleTimerOff());
    EXPECT_EQ(manager->count(), 0u);

    // A removal reports the index held just before it. Sea.psd leaves [Sky, Sea, Field] from 1,
    // Sky.pennix leaves [Sky, Field] from 0, and Field.png, by then alone, also leaves from 0.
    EXPECT_EQ(log.lines, (std::vector<std::string> {
        "PXActivityAddedNotification 0 /paintings/Sky.pennix",
        "PXActivityAddedNotification 1 /inbox/Sea.psd",
        "PXActivityAddedNotification 2 /out/Field.png",
        "PXActivityProgressChangedNotification 2 /out/Field.png",
        "PXActivityRemovedNotification 1 /inbox/Sea.psd",
        "PXActivityRemovedNotification 0 /paintings/Sky.pennix",
        "PXActivityRemovedNotification 0 /out/Field.png",
    }));
}

TEST_F(Activities, CallsForAnActivityThatIsNotListedChangeNothing)
{
    manager->addActivity(download);
    // Starts after the add, so an empty log means that the four calls below posted nothing.
    NotificationLog log(*manager);
    manager->removeActivity(import);
    manager->removeActivityWithFilepath("/nowhere");
    manager->updateProgressForFilepath("/nowhere", 0.5f);
    manager->removeActivity(nullptr);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(manager->count(), 1u);
    // A removal that matches nothing must not release the hold that the listed download has on the
    // idle timer.
    EXPECT_TRUE(idleTimerOff());
}

TEST_F(Activities, TheDescriptionListsTheActivities)
{
    manager->addActivity(download);
    auto text = manager->description();
    // Searching backwards from position 0 can match only at the very start, so 0 means the text
    // begins with this prefix. The rest of the header is left open.
    EXPECT_EQ(text.rfind("<PXActivityManager: ", 0), 0u);
    EXPECT_NE(text.find(download->description()), std::string::npos);
}

TEST_F(Activities, TheScreenFollowsTheManagerRowByRow)
{
    auto controller = PXActivityController::create();
    // The manager is still empty when the screen comes up, so the rows checked below arrive
    // through its later changes.
    controller->setActivityManager(manager);
    window->setRootViewController(controller);
    host.runUntilIdle();
    auto table = controller->table;
    EXPECT_EQ(controller->title(), "Activity");
    EXPECT_EQ(controller->preferredContentSize(), (gfx::Size { 320, 374 }));
    EXPECT_FALSE(table->allowsSelection());

    manager->addActivity(download);
    manager->addActivity(import);
    // Gives the row insertions time to finish before the cells are fetched.
    host.advance(1);
    ASSERT_EQ(table->numberOfRows(0), 2);
    auto first = table->cellForRow(ui::IndexPath::forRow(0, 0));
    auto second = table->cellForRow(ui::IndexPath::forRow(1, 0));
    ASSERT_TRUE(first && second);
    // The cell's parts are found by the manager's tags, and the cast also checks that the tag sits
    // on a view of the expected type.
    auto title = std::dynamic_pointer_cast<ui::Label>(first->contentView()->viewWithTag(PXActivityManager::titleLabelTag));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), download->title());
    auto pie = std::dynamic_pointer_cast<PXProgressView>(first->contentView()->viewWithTag(PXActivityManager::progressViewTag));
    ASSERT_TRUE(pie);
    // A 28 point square centred on the row's height and rounded to a whole point. In a content
    // view 44 points high, y would be 22 - 14 = 8.
    EXPECT_EQ(pie->frame(), (gfx::Rect { 7, std::round(first->contentView()->bounds().midY() - 14), 28, 28 }));
    // An import spins instead of showing a pie.
    EXPECT_FALSE(second->contentView()->viewWithTag(PXActivityManager::progressViewTag));
    // The spinner is looked for by type among the subviews. The flag stays false both when there
    // is none and when it stands still.
    bool spins = false;
    for (auto const& view : second->contentView()->subviews())
        if (auto spinner = std::dynamic_pointer_cast<ui::ActivityIndicatorView>(view))
            spins = spinner->isAnimating();
    EXPECT_TRUE(spins);

    manager->updateProgressForFilepath(download->filePath(), 0.6f);
    // The pie fetched earlier shows the new value, so the progress reaches the view already in the
    // cell.
    EXPECT_FLOAT_EQ(pie->progress(), 0.6f);
    manager->updateProgressForFilepath(import->filePath(), 0.6f);  // nothing to show for it

    manager->removeActivity(download);
    host.advance(1);
    ASSERT_EQ(table->numberOfRows(0), 1);
    manager->removeActivity(download);  // gone already: the table is not asked
    host.advance(1);
    EXPECT_EQ(table->numberOfRows(0), 1);
}

TEST_F(Activities, AnotherManagerReplacesTheObservations)
{
    auto controller = PXActivityController::create();
    controller->setActivityManager(manager);
    window->setRootViewController(controller);
    host.runUntilIdle();
    auto other = PXActivityManager::create();
    // Switches managers while the screen is showing. The one row expected at the end is exporting,
    // since download went to the manager that was replaced.
    controller->setActivityManager(other);
    manager->addActivity(download);  // the old manager is not heard
    other->addActivity(exporting);
    host.advance(1);
    EXPECT_EQ(controller->table->numberOfRows(0), 1);
}

TEST_F(Activities, OnAPhoneTheScreenHasADoneButtonThatDismissesIt)
{
    auto controller = PXActivityController::create();
    auto root = ui::ViewController::create();
    window->setRootViewController(root);
    auto navigation = ui::NavigationController::create(controller);
    // Presented from a plain root so that there is something for the button to dismiss, and
    // without animation.
    root->present(navigation, false);
    host.runUntilIdle();
    auto done = controller->navigationItem().rightBarButtonItem();
    ASSERT_TRUE(done);
    EXPECT_EQ(done->systemItem(), ui::BarButtonSystemItem::Done);
    done->trigger();
    // Leaves time for the dismissal to finish before the root is asked what it presents.
    host.advance(1);
    EXPECT_FALSE(root->presentedViewController());
}

TEST_F(Activities, ProgressOnlyGrowsAndAFancyPieFadesWhenComplete)
{
    auto plain = PXProgressView::create({ 0, 0, 28, 28 });
    plain->setProgress(0.5f);
    // A lower value is ignored, so the pie stays at 0.5.
    plain->setProgress(0.3f);
    EXPECT_FLOAT_EQ(plain->progress(), 0.5f);
    EXPECT_FALSE(plain->pathView->path().isEmpty());

    auto fancy = PXProgressView::create({ 0, 0, 28, 28 });
    fancy->setFancyStyle(true);
    // The fancy pie is put into the window because its fade has to run as the host's time
    // advances. The plain one above is checked without a window.
    window->addSubview(fancy);
    // 1.2 is limited to 1, which counts as complete and starts the fade.
    fancy->setProgress(1.2f);
    EXPECT_FLOAT_EQ(fancy->progress(), 1.0f);
    // The extra 0.05 takes the time past the end of the fade, so the final alpha is read and not
    // one in between.
    host.advance(PXProgressView::fadeDuration + 0.05);
    EXPECT_DOUBLE_EQ(fancy->alpha(), 0);
    // Progress cannot go down through setProgress, so a reset is needed before reuse. It restores
    // the alpha and clears the value and the path together.
    fancy->resetProgress();
    EXPECT_DOUBLE_EQ(fancy->alpha(), 1);
    EXPECT_FLOAT_EQ(fancy->progress(), 0);
    EXPECT_TRUE(fancy->pathView->path().isEmpty());
}

TEST_F(Activities, AHalfPieFillsTheRightHalf)
{
    auto view = PXProgressView::create({ 0, 0, 40, 40 });
    view->setProgress(0.5f);
    auto image = misctest::render(*view);
    // Both samples lie 8 to either side of the centre at 20, on the same row, so they differ only
    // in which half of the disc they hit.
    auto right = misctest::pixel(image, 28, 20);
    auto left = misctest::pixel(image, 12, 20);
    EXPECT_NEAR(right.red, 0.5, 0.02);  // the pie, grey 0.5
    EXPECT_NEAR(left.red, 0.8, 0.02);   // the disc, grey 0.8
}

TEST_F(Activities, ScreenshotOfTheActivityList)
{
    // The scene is a local because it holds the controller and has to last until the pictures are
    // taken.
    misctest::ActivityScene scene;
    window->setRootViewController(scene.controller);
    host.advance(1);
    // Stops here if the rows are missing, so that no picture of an incomplete list is kept.
    ASSERT_EQ(scene.controller->table->numberOfRows(0), 3);
    misctest::keep(misctest::render(*scene.controller->view()), "painting-ui-activities.png");
    misctest::keep(misctest::render(*misctest::progressPies()), "painting-ui-progress-pies.png");
}
