// Puts an engine browser's title and buttons into the navigation controller's plain bar areas.
#include "painting/ui/PXNavigationChrome.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScrollView.h"

namespace px {

namespace {

// Fills a navigation controller's plain bar area with a real navigation bar and fits scrolling
// content between the bars. showNavigationItem() finds or creates the bar by this tag, then hands
// it items for the screens up to the given one. Separately, fitScrollViewToBars() takes the
// overlap measured by navigationBarsInsets() and applies it as content insets. Nothing is
// remembered between calls, so both have to run again after the bars or screens change.
constexpr int navigationBarTag = 0x1A71;

std::shared_ptr<ui::NavigationItem> itemFor(ui::ViewController& controller)
{
    // The fallback title is set on a newly built item, which leaves the controller's own
    // navigation item untitled.
    auto item = std::make_shared<ui::NavigationItem>(controller.navigationItem());
    if (item->title().empty())
        item->setTitle(controller.title());
    return item;
}

}

void showNavigationItem(ui::ViewController& controller)
{
    auto navigation = controller.navigationController();
    if (!navigation)
        return;
    auto area = navigation->navigationBar();
    if (!area || navigation->isNavigationBarHidden())
        return;
    // A bar added by an earlier call is found again by its tag, so repeated calls refill one bar
    // instead of stacking several.
    auto bar = std::dynamic_pointer_cast<ui::NavigationBar>(area->viewWithTag(navigationBarTag));
    if (!bar) {
        bar = ui::NavigationBar::create({});
        bar->setTag(navigationBarTag);
        bar->setBackgroundColor(gfx::Color::clear());
        bar->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleTopMargin);
        area->addSubview(bar);
    }
    auto bounds = area->bounds();
    // The bar sits against the bottom edge of the area: with an area 64 high and a bar height of
    // 44 it starts at y = 20, leaving the strip above it free.
    bar->setFrame({ 0, bounds.maxY() - ui::NavigationBar::barHeight, bounds.width(), ui::NavigationBar::barHeight });

    std::vector<std::shared_ptr<ui::NavigationItem>> items;
    for (auto& screen : navigation->viewControllers()) {
        items.push_back(itemFor(*screen));
        // Screens above this one in the stack are left out, so the last item belongs to the
        // controller being shown.
        if (screen.get() == &controller)
            break;
    }
    // A back button is made when there is a screen to return to and the item brings neither left
    // buttons nor a back button of its own.
    if (items.size() > 1 && items.back()->leftBarButtonItems().empty() && !items.back()->backBarButtonItem()) {
        auto& previous = items[items.size() - 2];
        // The button's closure holds the navigation controller weakly, so the bar inside that
        // controller's view does not keep it alive.
        std::weak_ptr<ui::NavigationController> weak = navigation;
        items.back()->setBackBarButtonItem(ui::BarButtonItem::withTitle(
            "‹ " + (previous->title().empty() ? std::string("Back") : previous->title()), ui::BarButtonItemStyle::Plain, [weak] {
                if (auto navigation = weak.lock())
                    navigation->popViewController(true);
            }));
    }
    bar->setItems(std::move(items));
}

gfx::EdgeInsets navigationBarsInsets(ui::ViewController& controller)
{
    auto navigation = controller.navigationController();
    auto view = controller.viewIfLoaded();
    if (!navigation || !view)
        return {};
    // The screen's view fills the navigation controller's view (it may not
    // be in it yet while it is about to appear), so the bars' frames there
    // tell how far they reach into it.
    auto container = navigation->view()->bounds();
    gfx::EdgeInsets insets;
    auto bar = navigation->navigationBar();
    // A bar that is absent or hidden adds no inset. With a container starting at 0 and a bar whose
    // frame ends at 64, the top inset is 64.
    if (bar && !navigation->isNavigationBarHidden() && !bar->isHidden())
        insets.top = bar->frame().maxY() - container.minY();
    auto toolbar = navigation->toolbar();
    if (toolbar && !navigation->isToolbarHidden() && !toolbar->isHidden())
        insets.bottom = container.maxY() - toolbar->frame().minY();
    return insets;
}

void fitScrollViewToBars(ui::ViewController& controller, ui::ScrollView& scrollView)
{
    auto insets = navigationBarsInsets(controller);
    auto old = scrollView.contentInset();
    if (insets == old)
        return;
    // This is read before the insets change, since it compares with the old top. A view at offset
    // 0 with no old inset counts as at the top, and a new top inset of 64 moves it to -64; one
    // scrolled further down keeps its offset.
    bool atTop = scrollView.contentOffset().y <= -old.top;
    scrollView.setContentInset(insets);
    if (atTop)
        scrollView.setContentOffset({ scrollView.contentOffset().x, -insets.top });
}

}
