// Tests of the search bar.
#include "UiFixture.h"

#include "platform/ui/SearchBar.h"

using namespace ui;

namespace {

// Keeps the bar's text at each search request, so a test can check both how often the delegate was
// asked and for what.
class SearchWatcher : public SearchBarDelegate {
public:
    void searchBarSearchButtonClicked(SearchBar& bar) override { searches.push_back(bar.text()); }
    std::vector<std::string> searches;
};

}

class SearchBars : public UiFixture { };

TEST_F(SearchBars, ReturnInTheFieldAsksTheDelegateToSearchForTheTypedText)
{
    auto bar = SearchBar::create({ 0, 20, 320, 44 });
    auto watcher = std::make_shared<SearchWatcher>();
    bar->setDelegate(watcher);
    window->addSubview(bar);
    // The layout must run before the tap, which is aimed at the field's laid-out frame.
    window->layoutIfNeeded();

    // The field's frame is in the bar's coordinates, so the bar converts its centre for the tap.
    host.tap(bar->convertPoint(bar->searchTextField()->frame().center(), nullptr));
    EXPECT_TRUE(bar->searchTextField()->isFirstResponder());
    host.typeText("Main Street 1");
    host.typeText("\n");
    ASSERT_EQ(watcher->searches.size(), 1u);
    EXPECT_EQ(watcher->searches[0], "Main Street 1");
    EXPECT_EQ(bar->searchTextField()->returnKeyType(), ReturnKeyType::Search);
}

TEST_F(SearchBars, TheFieldIsADirectSubviewInsideTheRoundedBox)
{
    auto bar = SearchBar::create({ 0, 0, 320, 44 });
    bar->layoutIfNeeded();
    ASSERT_EQ(bar->subviews().size(), 1u);
    EXPECT_EQ(bar->subviews()[0], bar->searchTextField());
    auto field = bar->searchTextField()->frame();
    EXPECT_GT(field.minX(), 8);
    // The field must start more than 8 points in and end by 320 - 8 = 312, with a tenth of a point
    // to spare.
    EXPECT_LT(field.maxX(), 312.1);
    EXPECT_DOUBLE_EQ(field.height(), 30);
    EXPECT_EQ(bar->placeholder(), "Search");
}
