// Tests of collection views and their layouts.
#include "UiFixture.h"

#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"

#include <cmath>

using namespace ui;

namespace {

// Checks collection views against a flow layout and a custom carousel, with one object as both
// data source and delegate. The view asks it for counts, sizes and cells, and reports selections
// and moves back to it; the layout turns the counts and sizes into frames, which the view applies
// to its cells. Item values start at 10 and travel in the cell tags, so a test can tell which item
// a cell shows apart from its position.
class Items : public CollectionViewDataSource, public CollectionViewDelegate {
public:
    int numberOfItems(CollectionView&, int) override { return static_cast<int>(items.size()); }
    std::shared_ptr<CollectionViewCell> cellForItem(CollectionView& view, IndexPath path) override
    {
        auto cell = view.dequeueReusableCell("Cell", path);
        cell->setTag(items[static_cast<size_t>(path.item)]);
        return cell;
    }
    bool canMoveItem(CollectionView&, IndexPath) override { return true; }
    // The destination is an index into the list after the removal. Moving 0 to 2 in 10, 11, 12, 13
    // first leaves 11, 12, 13 and then gives 11, 12, 10, 13.
    void moveItem(CollectionView&, IndexPath from, IndexPath to) override
    {
        int moved = items[static_cast<size_t>(from.item)];
        items.erase(items.begin() + from.item);
        items.insert(items.begin() + to.item, moved);
    }
    // Only item 1 has a size of its own; nullopt leaves the others to the layout's item size.
    std::optional<gfx::Size> sizeForItem(CollectionView&, IndexPath path) override
    {
        if (path.item == 1)
            return gfx::Size { 120, 40 };
        return std::nullopt;
    }
    void didSelectItem(CollectionView&, IndexPath path) override { selected.push_back(path.item); }
    std::vector<int> items { 10, 11, 12, 13, 14, 15, 16, 17, 18, 19 };
    std::vector<int> selected;
};

// A strip of 100-point cards, each fading and sinking with distance from the centre; flicks stop on a card.
class Carousel : public CollectionViewLayout {
public:
    // Rebuilds the frames from the current item count and view height. The other methods index or
    // scan this list, so it has to run before them; clearing it first keeps repeated runs from
    // piling up frames.
    void prepare() override
    {
        auto view = collectionView();
        frames.clear();
        height = view->bounds().height();
        for (int item = 0; item < view->numberOfItems(0); ++item)
            frames.push_back({ 100.0 * item, 0, 100, height });
        ++prepared;
    }
    gfx::Size collectionViewContentSize() const override { return { 100.0 * static_cast<double>(frames.size()), height }; }
    std::vector<CollectionViewLayoutAttributes> layoutAttributesForElements(const gfx::Rect& rect) const override
    {
        std::vector<CollectionViewLayoutAttributes> found;
        for (size_t item = 0; item < frames.size(); ++item)
            if (frames[item].intersects(rect))
                found.push_back(*layoutAttributesForItem({ 0, static_cast<int>(item) }));
        return found;
    }
    // Attributes depend on the scroll position as well as on the frame, and the item must lie
    // within the prepared frames. In a 300-point view at offset 0 the middle is 150: card 1 has
    // distance 0 and alpha 1, while card 0, centred at 50, has distance 100, alpha 0.5, z index
    // -100 and scale 0.9.
    std::optional<CollectionViewLayoutAttributes> layoutAttributesForItem(IndexPath path) const override
    {
        CollectionViewLayoutAttributes attributes;
        attributes.indexPath = path;
        attributes.frame = frames[static_cast<size_t>(path.item)];
        auto view = collectionView();
        double distance = std::abs(attributes.center().x - view->bounds().midX());
        // The floor is reached at distance 160, so cards further out stay faintly visible and
        // alpha never goes negative.
        attributes.alpha = std::max(0.2, 1 - distance / 200);
        attributes.zIndex = -static_cast<int>(distance);
        attributes.transform3D = gfx::Transform3D::scale(1 - distance / 1000, 1 - distance / 1000, 1);
        return attributes;
    }
    gfx::Point targetContentOffset(gfx::Point proposed, gfx::Point) const override
    {
        // Cards are 100 wide, so rounding to a multiple of 100 stops at a card's edge: 170 becomes
        // 200. In a 300-point view that also centres a card.
        return { std::round(proposed.x / 100) * 100, proposed.y };
    }
    // Scrolling changes the view's middle and with it alpha, depth and scale, so attributes kept
    // from an earlier offset would be stale.
    bool shouldInvalidateLayout(const gfx::Rect&) const override { return true; }
    std::vector<gfx::Rect> frames;
    double height { 0 };
    int prepared { 0 };
};

class CollectionViews : public UiFixture {
protected:
    // Layout is forced only after the delegate, the data source and the window are in place, so
    // that cells and attributes exist when the view is returned.
    std::shared_ptr<CollectionView> make(std::shared_ptr<CollectionViewLayout> layout, gfx::Rect frame = { 0, 0, 300, 200 })
    {
        auto view = CollectionView::create(frame, std::move(layout));
        view->setDelegate(items);
        view->setDataSource(items);
        window->addSubview(view);
        view->layoutIfNeeded();
        return view;
    }
    std::shared_ptr<Items> items = std::make_shared<Items>();
};

TEST_F(CollectionViews, FlowLayoutFillsLinesWithSpacingInsetsAndDelegateSizes)
{
    auto flow = CollectionViewFlowLayout::create();
    flow->setItemSize({ 60, 60 });
    flow->setMinimumInteritemSpacing(10);
    flow->setMinimumLineSpacing(20);
    flow->setSectionInset({ 5, 5, 5, 5 });
    auto view = make(flow);
    EXPECT_EQ(view->layoutAttributesForItem({ 0, 0 })->frame, (gfx::Rect { 5, 5, 60, 60 }));
    // 5 + 60 + 10 puts the second item at 75, and 75 + 120 + 10 puts the third at 205. The shorter
    // item keeps to the top of its line.
    EXPECT_EQ(view->layoutAttributesForItem({ 0, 1 })->frame, (gfx::Rect { 75, 5, 120, 40 }));
    EXPECT_EQ(view->layoutAttributesForItem({ 0, 2 })->frame, (gfx::Rect { 205, 5, 60, 60 }));
    // The fourth no longer fits in 290 points: a new line below the tallest of the first.
    EXPECT_EQ(view->layoutAttributesForItem({ 0, 3 })->frame, (gfx::Rect { 5, 85, 60, 60 }));
    // The first line holds three items because of the wide one. The remaining seven go four to a
    // line (4 x 60 + 3 x 10 = 270 of 290), which makes three lines in all.
    EXPECT_DOUBLE_EQ(view->contentSize().height, 5 + 3 * 60 + 2 * 20 + 5);
    host.tap({ 100, 20 });
    EXPECT_EQ(items->selected, std::vector<int> { 1 });
    EXPECT_EQ(view->cellForItem({ 0, 1 })->tag(), 11);
}

TEST_F(CollectionViews, HorizontalFlowSelectsAnItemCentred)
{
    auto flow = CollectionViewFlowLayout::create();
    flow->setScrollDirection(CollectionViewScrollDirection::Horizontal);
    flow->setItemSize({ 100, 180 });
    auto view = make(flow);
    view->selectItem(IndexPath { 0, 6 }, true, CollectionViewScrollPosition::CenteredHorizontally);
    host.advance(1);
    auto attributes = view->layoutAttributesForItem({ 0, 6 });
    // 150 is half the view's width, so the offset plus 150 is the middle of what is visible.
    EXPECT_DOUBLE_EQ(view->contentOffset().x + 150, attributes->center().x);
    // The cell exists only once the animated scroll has brought the item into view, hence the
    // second of host time before it.
    ASSERT_TRUE(view->cellForItem({ 0, 6 }));
    EXPECT_TRUE(view->cellForItem({ 0, 6 })->isSelected());
}

TEST_F(CollectionViews, CustomLayoutAttributesReachTheCellsAndFlicksRestOnACard)
{
    auto carousel = std::make_shared<Carousel>();
    auto view = make(carousel);
    auto centre = view->cellForItem({ 0, 1 });
    auto side = view->cellForItem({ 0, 0 });
    ASSERT_TRUE(centre && side);
    EXPECT_DOUBLE_EQ(centre->alpha(), 1);
    EXPECT_LT(side->alpha(), 1);
    // The layout's z index arrives as the layer's z position, which draws the centre card over its
    // neighbours.
    EXPECT_LT(side->layer()->zPosition(), centre->layer()->zPosition());
    // The finger moves 170 points to the left in a tenth of a second, so the content scrolls past
    // the first card and the layout chooses where it rests.
    host.drag({ 250, 100 }, { 80, 100 }, 6, 0.1);
    host.advance(1);
    EXPECT_EQ(std::fmod(view->contentOffset().x, 100), 0);
    EXPECT_GT(view->contentOffset().x, 100);
    // Every scroll re-prepares, as the layout asks.
    EXPECT_GT(carousel->prepared, 3);
}

TEST_F(CollectionViews, InteractiveMovementReordersTheItems)
{
    auto flow = CollectionViewFlowLayout::create();
    flow->setItemSize({ 60, 60 });
    auto view = make(flow);
    ASSERT_TRUE(view->beginInteractiveMovement({ 0, 0 }));
    // The target is the middle of the third slot, read before the movement shifts anything.
    auto target = view->layoutAttributesForItem({ 0, 2 })->center();
    view->updateInteractiveMovementTargetPosition(target);
    // Ending the movement commits it through the data source, so both the item list and the cell
    // in that slot must show the new order.
    view->endInteractiveMovement();
    EXPECT_EQ(items->items, (std::vector<int> { 11, 12, 10, 13, 14, 15, 16, 17, 18, 19 }));
    EXPECT_EQ(view->cellForItem({ 0, 2 })->tag(), 10);
}

}
