// Tests of the carousel layout: insets, the look by distance from the middle, resting centred.
#include "tests/platform/ui/UiFixture.h"

#include "components/CarouselFlowLayout.h"
#include "platform/ui/CollectionView.h"

using namespace ornivel;

namespace {

class Cards : public ui::CollectionViewDataSource {
public:
    int numberOfItems(ui::CollectionView&, int) override { return 6; }
    std::shared_ptr<ui::CollectionViewCell> cellForItem(ui::CollectionView& view, ui::IndexPath path) override
    {
        auto cell = view.dequeueReusableCell("Card", path);
        // Dividing by 6.0 keeps the fraction, giving hues 0, 1/6 and so on up to 5/6; whole-number
        // division would make every card the same hue.
        cell->setBackgroundColor(gfx::Color::hsb(path.item / 6.0, 0.6, 0.9));
        return cell;
    }
};

// The gallery's shape: a 400 × 300 strip of 300 × 200 cards.
class CarouselFlowLayoutTest : public UiFixture {
protected:
    // The base must run first, as it provides the window. The closing layout pass gives the layout
    // its view size, from which insets and spacing are computed before a test starts.
    void SetUp() override
    {
        UiFixture::SetUp();
        layout = CarouselFlowLayout::create();
        layout->setItemSize({ 300, 200 });
        layout->setScrollDirection(ui::CollectionViewScrollDirection::Horizontal);
        layout->sideItemShift = 12;
        view = ui::CollectionView::create({ 0, 0, 400, 300 }, layout);
        view->setDataSource(cards);
        window->addSubview(view);
        view->layoutIfNeeded();
    }
    // Scrolls, lays out and then picks one item from a rectangle far wider than the content, whose
    // last centre is at 1650, so items off screen are found too. A missing item records a failure
    // and yields default attributes.
    ui::CollectionViewLayoutAttributes attributesAt(double offset, int item)
    {
        view->setContentOffset({ offset, 0 });
        view->layoutIfNeeded();
        for (auto& attributes : layout->layoutAttributesForElements({ -10000, -10000, 20000, 20000 }))
            if (attributes.indexPath.item == item)
                return attributes;
        ADD_FAILURE() << "no item " << item;
        return {};
    }

    std::shared_ptr<CarouselFlowLayout> layout;
    std::shared_ptr<ui::CollectionView> view;
    std::shared_ptr<Cards> cards = std::make_shared<Cards>();
};

}

TEST_F(CarouselFlowLayoutTest, InsetsAndSpacingFollowTheViewSize)
{
    // Half of what the card leaves free on each axis: (300 - 200) / 2 = 50 and (400 - 300) / 2 =
    // 100.
    EXPECT_EQ(layout->sectionInset(), gfx::EdgeInsets(50, 100, 50, 100));
    // With cards 300 wide this gives the step of 280 between centres. A neighbour scaled to 0.6
    // draws in by 60 on each side, so 40 points show between it and the middle card.
    EXPECT_DOUBLE_EQ(layout->minimumLineSpacing(), -20);
    // Changing the mode alone recomputes nothing until the size changes.
    layout->spacingMode = CarouselFlowLayoutSpacingMode::overlap(140);
    layout->invalidateLayout();
    view->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(layout->minimumLineSpacing(), -20);
    view->setFrame({ 0, 0, 500, 300 });
    view->layoutIfNeeded();
    EXPECT_EQ(layout->sectionInset(), gfx::EdgeInsets(50, 150, 50, 150));
    // The side inset, less the overlap of 140 and the 60 a side card loses to scaling: -50.
    EXPECT_DOUBLE_EQ(layout->minimumLineSpacing(), 150 - (140 + 60));
    view->setFrame({ 0, 0, 400, 300 });
    view->layoutIfNeeded();
    // The size is the starting one again but the spacing is not -20, as the overlap mode now
    // applies: 100 - 200.
    EXPECT_DOUBLE_EQ(layout->minimumLineSpacing(), -100);
}

struct OffsetCase {
    double offset;
    int item;
    double alpha;
    double scale;
    // Ten times the scale as a whole number, so nearer cards lie on top; the last row's 9.29
    // becomes 9.
    int zIndex;
    double shift;
};

class CarouselItemLook : public CarouselFlowLayoutTest, public ::testing::WithParamInterface<OffsetCase> {};

// Item centres sit at 250, 530, 810 …; the middle of the view is at offset + 200; a full step is 280.
TEST_P(CarouselItemLook, FadesScalesOrdersAndShiftsByDistanceFromTheMiddle)
{
    auto& c = GetParam();
    auto attributes = attributesAt(c.offset, c.item);
    EXPECT_NEAR(attributes.alpha, c.alpha, 1e-9);
    EXPECT_NEAR(attributes.transform3D.m[0][0], c.scale, 1e-9);
    EXPECT_NEAR(attributes.transform3D.m[1][1], c.scale, 1e-9);
    EXPECT_EQ(attributes.zIndex, c.zIndex);
    // 150 is the middle of the 300-high view, where an unshifted card sits.
    EXPECT_NEAR(attributes.center().y, 150 + c.shift, 1e-9);
    EXPECT_NEAR(attributes.center().x, 250 + 280 * c.item, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Table, CarouselItemLook, ::testing::Values(
    OffsetCase { 50, 0, 1, 1, 10, 0 },
    OffsetCase { 50, 1, 0.6, 0.6, 6, 12 },
    OffsetCase { 50, 2, 0.6, 0.6, 6, 12 },
    OffsetCase { 190, 0, 0.8, 0.8, 8, 6 },
    OffsetCase { 190, 1, 0.8, 0.8, 8, 6 },
    OffsetCase { 260, 1, 0.9, 0.9, 9, 3 },
    OffsetCase { 330, 1, 1, 1, 10, 0 },
    OffsetCase { 0, 0, 1 - 0.4 * 50 / 280, 1 - 0.4 * 50 / 280, 9, 12 * 50.0 / 280 }));

TEST_F(CarouselFlowLayoutTest, TheBaseAttributesAreNeverChanged)
{
    // Halfway between two cards both are shifted and scaled, so a shift written into the layout's
    // own attributes would be added again by the second query.
    view->setContentOffset({ 190, 0 });
    auto first = layout->layoutAttributesForElements(view->bounds());
    auto second = layout->layoutAttributesForElements(view->bounds());
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].frame, second[i].frame);
        EXPECT_EQ(first[i].alpha, second[i].alpha);
    }
}

struct RestCase {
    double proposed;
    double rest;
};

class CarouselResting : public CarouselFlowLayoutTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(CarouselResting, ComesToRestWithTheNearestItemCentred)
{
    // The y of 7 must pass through untouched, and the velocity of 900 must not alter the choice. A
    // rest is an item's centre less 200: 250 gives 50, 530 gives 330. Proposing 191 puts the
    // middle at 391, 139 from item 1 but 141 from item 0.
    EXPECT_EQ(layout->targetContentOffset({ GetParam().proposed, 7 }, { 900, 0 }), gfx::Point(GetParam().rest, 7));
}

// Between items 0 and 1 the tie (proposed centre 390) goes to item 0, listed first.
INSTANTIATE_TEST_SUITE_P(Table, CarouselResting, ::testing::Values(
    RestCase { 0, 50 }, RestCase { 189, 50 }, RestCase { 190, 50 }, RestCase { 191, 330 },
    RestCase { 300, 330 }, RestCase { 49.6, 50 }));

TEST_F(CarouselFlowLayoutTest, APagingViewRestsWhereTheBaseSays)
{
    // Without paging 123 would snap to 50, so getting it back unchanged shows that the centring is
    // skipped.
    view->setPagingEnabled(true);
    EXPECT_EQ(layout->targetContentOffset({ 123, 0 }, {}), gfx::Point(123, 0));
}

TEST_F(CarouselFlowLayoutTest, AFlingSnapsToACard)
{
    host.drag({ 300, 150 }, { 60, 150 }, 6, 0.1);
    host.advance(3);
    double offset = view->contentOffset().x;
    // Rests lie at 50 plus whole steps of 280. The check accepts whichever card the fling reaches,
    // but not a stop between two.
    double nearest = 50 + 280 * std::round((offset - 50) / 280);
    EXPECT_NEAR(offset, nearest, 1.0);
}
