// Where a scroll of the home carousel comes to rest: with a card in its
// middle, one card further at least, so a wheel notch moves it by a card.
#include "app/CarouselOpening.h"

#include "app/QVDrawingsViewController.h"
#include "components/RestingPlace.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ornivel {
namespace {

// The offsets that put each card in the carousel's middle, as near as its
// ends allow.
std::vector<double> cardPlaces(ui::CollectionView& carousel)
{
    double half = carousel.bounds().width() / 2;
    double least = carousel.minimumContentOffset().x, most = carousel.maximumContentOffset().x;
    std::vector<double> places;
    int cards = carousel.numberOfSections() > 0 ? carousel.numberOfItems(0) : 0;
    for (int item = 0; item < cards; ++item) {
        auto card = carousel.layoutAttributesForItem({ 0, item });
        if (!card)
            continue;
        double place = std::clamp(std::floor(card->center().x - half), least, most);
        if (places.empty() || place > places.back() + 0.5)
            places.push_back(place);
    }
    return places;
}

}

void CarouselOpening::scrollViewWillBeginDragging(ui::ScrollView& scrollView)
{
    if (carouselView && &scrollView == carouselView.get())
        m_dragStartX = scrollView.contentOffset().x;
}

void CarouselOpening::scrollViewWillEndDragging(ui::ScrollView& scrollView, gfx::Point& target)
{
    if (!carouselView || &scrollView != carouselView.get())
        return;
    target.x = restingPlace(cardPlaces(*carouselView), m_dragStartX, scrollView.contentOffset().x, target.x);
}

} // namespace ornivel
