// The painting engine's own brush list, hosted the way the engine expects:
// inside a navigation controller, with a host that dismisses it.
#include "tests/editor/EditorFixture.h"

#include "editor/paint/PXBarSlider.h"
#include "editor/paint/PXBrushCell.h"
#include "editor/paint/PXBrushesController.h"
#include "painting/render/PXActiveState.h"
#include "painting/render/PXBrush.h"
#include "painting/render/PXProperty.h"
#include "painting/ui/PXBar.h"
#include "painting/ui/PXBarItem.h"
#include "painting/ui/PXBrushController.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"

using namespace ornivel;

namespace {

// Runs PXBrushesController inside a navigation controller and checks that its table, bars and
// buttons agree with the brush list in the shared PXActiveState. The fixture empties the stored
// settings, makes a fresh state, then builds the screen on it. Tests act by taps or by direct
// calls, let simulated time pass so that deferred work runs, then compare table and state. The
// state is fetched through the accessor at each use, because a restart is simulated by resetting
// the shared instance in the middle of a test.
px::PXActiveState& state()
{
    return px::PXActiveState::sharedInstance();
}

// Counts the requests to dismiss. The fixture keeps its own pointer to it, so the count can still
// be read after a test has reset the screen's delegate.
class RecordingHost : public PXBrushesControllerDelegate {
public:
    void dismissViewController(PXBrushesController&) override { ++dismissals; }
    int dismissals { 0 };
};

class BrushList : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        // Must come before the first use of the state: the reordering test stores its list, and a
        // later test would otherwise start from it.
        for (const char* key : { "brushes", "brush", "eraser", "PXPaintColorKey" })
            base::UserDefaults::standard().removeObjectForKey(key);
        px::PXActiveState::resetSharedInstance();
        useDevice(deviceName());
        // Called for its side effect: the first access after the reset creates the instance.
        state();
        host.advance(0.1); // the stored brushes are configured on the next turn
        ASSERT_GE(state().brushesCount(), 2u);
        // Starts on the second brush so that the opening test proves something: if index 0 were
        // already active, a screen that chose nothing would pass too.
        state().selectBrushAtIndex(1);
        screen = PXBrushesController::create();
        screen->delegate = recorder;
        navigation = ui::NavigationController::create(screen);
        window->setRootViewController(navigation);
        host.advance(0.5);
        ASSERT_TRUE(screen->isViewLoaded());
    }
    void TearDown() override
    {
        // The screen is released before the base fixture is torn down, and the engine state is
        // dropped last.
        navigation.reset();
        screen.reset();
        EditorFixture::TearDown();
        px::PXActiveState::resetSharedInstance();
    }
    // Called from SetUp, when the object is fully constructed, so an override in a derived fixture
    // picks the device before the screen exists.
    virtual std::string deviceName() const { return "iphone-x"; }

    int rows() { return screen->brushTable->numberOfRows(0); }
    void tapItem(const std::shared_ptr<px::PXBarItem>& item)
    {
        ASSERT_TRUE(item && item->view());
        // Converting to a null view gives window coordinates, so the tap travels through hit
        // testing like a finger instead of calling the item's action.
        host.tap(item->view()->convertPoint(item->view()->bounds().center(), nullptr));
        host.advance(0.3);
    }
    std::shared_ptr<px::PXBarItem> topItem(size_t index) { return screen->topBar()->items().at(index); }
    std::shared_ptr<px::PXBarItem> bottomItem(size_t index) { return screen->bottomBar()->items().at(index); }

    std::shared_ptr<RecordingHost> recorder { std::make_shared<RecordingHost>() };
    std::shared_ptr<PXBrushesController> screen;
    std::shared_ptr<ui::NavigationController> navigation;
};

TEST_F(BrushList, OpensOnTheFirstBrushWithItsRowSelected)
{
    EXPECT_EQ(state().indexOfActiveBrush(), 0u) << "making the screen chose the first brush";
    EXPECT_EQ(screen->brushTable->indexPathForSelectedRow(), ui::IndexPath::forRow(0, 0));
    EXPECT_EQ(rows(), int(state().brushesCount()));
    EXPECT_TRUE(navigation->isNavigationBarHidden()) << "phones use the screen's own bars";
    saveScreen("brush-list-phone.png");
}

TEST_F(BrushList, TheTopBarAddsDuplicatesAndDeletesAndTheListFollows)
{
    // Counts are relative to the stock list: from 5 brushes, adding gives 6, duplicating 7 and the
    // trash 6 again.
    size_t start = state().brushesCount();
    tapItem(topItem(3)); // add
    EXPECT_EQ(state().brushesCount(), start + 1);
    EXPECT_EQ(rows(), int(start + 1));
    EXPECT_EQ(screen->brushTable->indexPathForSelectedRow(), ui::IndexPath::forRow(int(state().indexOfActiveBrush()), 0))
        << "the new brush's row is selected a turn later";

    auto added = state().brush();
    tapItem(topItem(2)); // duplicate
    EXPECT_EQ(state().brushesCount(), start + 2);
    // The active brush must have moved to a new object with the same size; an equal pointer would
    // mean that nothing was copied.
    EXPECT_NE(state().brush(), added);
    EXPECT_EQ(state().brush()->weight()->value(), added->weight()->value());

    tapItem(topItem(0)); // trash
    EXPECT_EQ(state().brushesCount(), start + 1);
    EXPECT_EQ(rows(), int(start + 1));
}

TEST_F(BrushList, TheLastBrushCannotBeDeletedAndTheTrashSaysSo)
{
    while (state().canDeleteBrush())
        screen->deleteBrush();
    host.advance(0.1);
    // The bar button and the screen's own bar item are separate objects with separate enabled
    // flags, so both are checked.
    EXPECT_FALSE(screen->trashButton()->isEnabled());
    EXPECT_FALSE(screen->trashItem()->enabled());
    // Calls the action directly, past the disabled button: the method itself has to refuse when
    // one brush is left.
    screen->deleteBrush();
    EXPECT_EQ(state().brushesCount(), 1u);
    EXPECT_EQ(rows(), 1);
    screen->addBrush();
    host.advance(0.1);
    EXPECT_TRUE(screen->trashButton()->isEnabled()) << "adding a brush makes one deletable again";
}

TEST_F(BrushList, ReorderingMovesTheBrushAndLeavingSavesTheList)
{
    auto first = state().brushAtIndex(0);
    EXPECT_EQ(screen->editingStyleForRow(*screen->brushTable, ui::IndexPath::forRow(0, 0)), ui::TableViewCellEditingStyle::None)
        << "rows cannot be deleted by swiping";
    screen->moveRow(*screen->brushTable, ui::IndexPath::forRow(0, 0), ui::IndexPath::forRow(1, 0));
    EXPECT_EQ(state().brushAtIndex(1), first);
    // Marks the moved brush by its size, since pointers cannot be compared across the restart
    // below.
    first->weight()->setValue(66);

    // Has to precede the reset, which discards the list held in memory.
    screen->viewWillDisappear(false); // the screen leaves: the list is stored
    px::PXActiveState::resetSharedInstance(); // a restart
    state();
    host.advance(0.1);
    EXPECT_EQ(state().brushAtIndex(1)->weight()->value(), 66);
}

TEST_F(BrushList, TheBottomBarStepsTheSizeAndDismisses)
{
    auto brush = state().brush();
    // A known middle size leaves room to step both up and down.
    brush->weight()->setValue(20);
    tapItem(bottomItem(2)); // plus
    EXPECT_GT(brush->weight()->value(), 20);
    EXPECT_EQ(screen->brushSlider->value(), brush->weight()->value());
    float raised = brush->weight()->value();
    tapItem(bottomItem(0)); // minus
    // Compared with the raised size, not with 20, so the two steps need not be equal.
    EXPECT_LT(brush->weight()->value(), raised);

    EXPECT_EQ(recorder->dismissals, 0);
    tapItem(bottomItem(4)); // dismiss
    EXPECT_EQ(recorder->dismissals, 1);
}

TEST_F(BrushList, ADoubleTapAsksTheHostToDismissAndWithoutOneNothingHappens)
{
    auto point = screen->brushTable->convertPoint(screen->brushTable->bounds().center(), nullptr);
    host.tap(point, 2);
    host.advance(0.5);
    EXPECT_EQ(recorder->dismissals, 1);

    screen->delegate.reset();
    host.tap(point, 2);
    host.advance(0.5);
    EXPECT_EQ(recorder->dismissals, 1);
}

TEST_F(BrushList, TheSelectedRowsEditButtonPushesTheBrushSettings)
{
    // Row 1 is used because the screen opens on row 0, so the selection really has to change.
    screen->didSelectRow(*screen->brushTable, ui::IndexPath::forRow(1, 0));
    host.advance(0.1);
    EXPECT_EQ(state().indexOfActiveBrush(), 1u);
    auto cell = std::dynamic_pointer_cast<PXBrushCell>(screen->brushTable->cellForRow(ui::IndexPath::forRow(1, 0)));
    ASSERT_TRUE(cell);
    ASSERT_FALSE(cell->editButton->isHidden()) << "only the selected row shows its edit button";
    host.tap(cell->editButton->convertPoint(cell->editButton->bounds().center(), nullptr));
    host.advance(1);
    auto settings = std::dynamic_pointer_cast<px::PXBrushController>(navigation->topViewController());
    ASSERT_TRUE(settings) << "the brush settings were pushed";
    EXPECT_EQ(settings->brush(), state().brushAtIndex(1));
}

class BrushListOnTablet : public BrushList {
protected:
    std::string deviceName() const override { return "ipad"; }
};

TEST_F(BrushListOnTablet, UsesTheNavigationBarsButtons)
{
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    auto& item = screen->navigationItem();
    ASSERT_EQ(item.leftBarButtonItem(), screen->trashButton());
    ASSERT_EQ(item.rightBarButtonItems().size(), 2u);
    EXPECT_EQ(item.rightBarButtonItems()[0]->systemItem(), ui::BarButtonSystemItem::Add);
    size_t start = state().brushesCount();
    // Runs the button's action without a touch.
    item.rightBarButtonItems()[1]->trigger(); // duplicate
    host.advance(0.5);
    EXPECT_EQ(rows(), int(start + 1));
    auto bar = navigation->navigationBar();
    auto first = screen->brushTable->cellForRow(ui::IndexPath::forRow(0, 0));
    ASSERT_TRUE(first);
    // Both edges are compared with half a point allowed for rounding.
    EXPECT_GE(first->convertRect(first->bounds(), nullptr).minY(), bar->frame().maxY() - 0.5) << "the first row starts below the bar";
    saveScreen("brush-list-tablet.png");
}

}
