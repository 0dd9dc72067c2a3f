// Where a scroll of the template picker's grid comes to rest: with a layout
// (its front and back) in the grid's middle, one layout further at least.
#include "wizard/TemplatePicker.h"

#include "components/DeviceClass.h"
#include "components/RestingPlace.h"
#include "wizard/NewCardWizard.h"

#include <algorithm>
#include <vector>

namespace ornivel {
namespace {

// Along the grid's scrolling: down on a pad (a layout a row), across on a
// phone (a layout a column).
double along(gfx::Point point, bool pad)
{
    return pad ? point.y : point.x;
}

// The offsets that put each layout in the grid's middle, as near as its ends
// allow; layouts near an end share one.
std::vector<double> layoutPlaces(ui::CollectionView& grid, bool pad)
{
    double half = (pad ? grid.bounds().height() : grid.bounds().width()) / 2;
    double least = along(grid.minimumContentOffset(), pad), most = along(grid.maximumContentOffset(), pad);
    std::vector<double> places;
    int items = grid.numberOfSections() > 0 ? grid.numberOfItems(0) : 0;
    for (int front = 0; front + 1 < items; front += 2) {
        auto frontItem = grid.layoutAttributesForItem({ 0, front });
        auto backItem = grid.layoutAttributesForItem({ 0, front + 1 });
        if (!frontItem || !backItem)
            continue;
        double middle = (along(frontItem->center(), pad) + along(backItem->center(), pad)) / 2;
        double place = std::clamp(middle - half, least, most);
        if (places.empty() || place > places.back() + 0.5)
            places.push_back(place);
    }
    return places;
}

}

void TemplatePicker::pickerWillBeginDragging(ui::ScrollView& scrollView)
{
    auto grid = templatePicker.logoCollectionPicker.lock();
    if (grid && &scrollView == grid.get())
        pickerState.dragStartOffset = scrollView.contentOffset();
}

void TemplatePicker::pickerWillEndDragging(ui::ScrollView& scrollView, gfx::Point& target)
{
    auto grid = templatePicker.logoCollectionPicker.lock();
    if (!grid || &scrollView != grid.get())
        return;
    bool pad = isPad(currentDeviceClass());
    double place = restingPlace(layoutPlaces(*grid, pad), along(pickerState.dragStartOffset, pad),
        along(scrollView.contentOffset(), pad), along(target, pad));
    (pad ? target.y : target.x) = place;
}

} // namespace ornivel
