// A one-row carousel layout: the middle item full size, neighbours scaled and faded, resting centred.
#include "components/CarouselFlowLayout.h"

#include "platform/ui/CollectionView.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ornivel {

void CarouselFlowLayout::prepare()
{
    // The insets are settled before the base places the items, so the first pass already uses them.
    if (auto view = collectionView()) {
        m_preparedBounds = view->bounds();
        LayoutState current { view->bounds().size, scrollDirection() };
        if (!(current == m_state)) {
            updateLayout();
            m_state = current;
        }
    }
    ui::CollectionViewFlowLayout::prepare();
}

void CarouselFlowLayout::updateLayout()
{
    auto view = collectionView();
    if (!view)
        return;
    auto size = view->bounds().size;
    auto item = itemSize();
    bool horizontal = scrollDirection() == ui::CollectionViewScrollDirection::Horizontal;
    double yInset = (size.height - item.height) / 2;
    // A third of the item width, not the half that would centre the first item.
    double xInset = size.width / 2 - item.width / 3;
    setSectionInset({ yInset, xInset, yInset, xInset });
    double side = horizontal ? item.width : item.height;
    double scaledItemOffset = (side - side * sideItemScale) / 2;
    switch (spacingMode.kind) {
    case CarouselFlowLayoutSpacingMode::Kind::fixed:
        setMinimumLineSpacing(spacingMode.distance - scaledItemOffset);
        break;
    case CarouselFlowLayoutSpacingMode::Kind::overlap: {
        double inset = horizontal ? xInset : yInset;
        setMinimumLineSpacing(inset - (spacingMode.distance + scaledItemOffset));
        break;
    }
    }
}

void CarouselFlowLayout::transformLayoutAttributes(ui::CollectionViewLayoutAttributes& attributes) const
{
    auto view = collectionView();
    if (!view)
        return;
    bool horizontal = scrollDirection() == ui::CollectionViewScrollDirection::Horizontal;
    auto frame = view->frame();
    auto offset = view->contentOffset();
    auto center = attributes.center();
    double collectionCenter = horizontal ? frame.width() / 2 : frame.height() / 2;
    double normalizedCenter = horizontal ? center.x - offset.x : center.y - offset.y;
    double maxDistance = (horizontal ? itemSize().width : itemSize().height) + minimumLineSpacing();
    double distance = std::min(std::abs(collectionCenter - normalizedCenter), maxDistance);
    double ratio = (maxDistance - distance) / maxDistance;
    double alpha = ratio * (1 - sideItemAlpha) + sideItemAlpha;
    double scale = ratio * (1 - sideItemScale) + sideItemScale;
    double shift = (1 - ratio) * sideItemShift;
    attributes.alpha = alpha;
    attributes.transform3D = gfx::Transform3D::scale(scale, scale, 1);
    // Side values that make the opacity non-finite or huge would overflow the z index: keep it in range.
    double z = std::trunc(alpha * 10);
    constexpr double zLimit = std::numeric_limits<int>::max();
    attributes.zIndex = std::isfinite(z) ? static_cast<int>(std::clamp(z, -zLimit, zLimit)) : 0;
    if (horizontal)
        attributes.setCenter({ center.x, center.y + shift });
    else
        attributes.setCenter({ center.x + shift, center.y });
}

std::vector<ui::CollectionViewLayoutAttributes> CarouselFlowLayout::layoutAttributesForElements(const gfx::Rect& rect) const
{
    // The base hands out copies, so its own records stay as they were.
    auto attributes = ui::CollectionViewFlowLayout::layoutAttributesForElements(rect);
    for (auto& item : attributes)
        transformLayoutAttributes(item);
    return attributes;
}

gfx::Point CarouselFlowLayout::targetContentOffset(gfx::Point proposed, gfx::Point velocity) const
{
    auto view = collectionView();
    if (!view || view->isPagingEnabled())
        return ui::CollectionViewFlowLayout::targetContentOffset(proposed, velocity);
    auto attributes = layoutAttributesForElements(view->bounds());
    if (attributes.empty())
        return ui::CollectionViewFlowLayout::targetContentOffset(proposed, velocity);
    bool horizontal = scrollDirection() == ui::CollectionViewScrollDirection::Horizontal;
    double midSide = (horizontal ? view->bounds().width() : view->bounds().height()) / 2;
    double proposedCenter = (horizontal ? proposed.x : proposed.y) + midSide;
    auto distance = [&](const ui::CollectionViewLayoutAttributes& item) {
        return std::abs((horizontal ? item.center().x : item.center().y) - proposedCenter);
    };
    // Stable: on equal distances the item the base listed first wins.
    std::stable_sort(attributes.begin(), attributes.end(), [&](auto& a, auto& b) { return distance(a) < distance(b); });
    auto chosen = attributes.front().center();
    if (horizontal)
        return { std::floor(chosen.x - midSide), proposed.y };
    return { proposed.x, std::floor(chosen.y - midSide) };
}

} // namespace ornivel
