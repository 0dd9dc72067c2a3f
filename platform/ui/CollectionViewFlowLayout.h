/*
 * Declares a layout that fills lines with items and stacks them along the scroll direction.
 * prepare does all the placing and keeps the attributes and content size, and the queries then
 * answer from those stored results. Setters drop the prepared mark and ask the view for a layout
 * pass, so answers stay at the old positions until prepare has run again.
 */
#pragma once

#include "platform/gfx/EdgeInsets.h"
#include "platform/ui/CollectionViewLayout.h"

#include <memory>
#include <optional>
#include <vector>

namespace ui {

enum class CollectionViewScrollDirection { Vertical, Horizontal };

// Items in lines: along the cross axis until a line is full, lines stacked
// along the scroll direction. Sizes and spacings come from the properties
// or, per item and section, from the collection view's delegate.
class CollectionViewFlowLayout : public CollectionViewLayout {
public:
    static std::shared_ptr<CollectionViewFlowLayout> create() { return std::make_shared<CollectionViewFlowLayout>(); }

    gfx::Size itemSize() const { return m_itemSize; }
    // Invalidates even when the value is unchanged. Several setters in a row each just clear the
    // mark and request layout; none of them places items itself.
    void setItemSize(gfx::Size size) { m_itemSize = size; invalidateLayout(); }
    double minimumLineSpacing() const { return m_lineSpacing; }
    void setMinimumLineSpacing(double spacing) { m_lineSpacing = spacing; invalidateLayout(); }
    double minimumInteritemSpacing() const { return m_interitemSpacing; }
    void setMinimumInteritemSpacing(double spacing) { m_interitemSpacing = spacing; invalidateLayout(); }
    gfx::EdgeInsets sectionInset() const { return m_sectionInset; }
    void setSectionInset(gfx::EdgeInsets insets) { m_sectionInset = insets; invalidateLayout(); }
    CollectionViewScrollDirection scrollDirection() const { return m_direction; }
    void setScrollDirection(CollectionViewScrollDirection direction) { m_direction = direction; invalidateLayout(); }

    void prepare() override;
    gfx::Size collectionViewContentSize() const override { return m_contentSize; }
    std::vector<CollectionViewLayoutAttributes> layoutAttributesForElements(const gfx::Rect&) const override;
    std::optional<CollectionViewLayoutAttributes> layoutAttributesForItem(IndexPath) const override;
    bool shouldInvalidateLayout(const gfx::Rect& newBounds) const override;

private:
    // Used where there is no delegate or it gives no answer for the item.
    gfx::Size m_itemSize { 50, 50 };
    double m_lineSpacing { 10 };
    double m_interitemSpacing { 10 };
    gfx::EdgeInsets m_sectionInset;
    CollectionViewScrollDirection m_direction { CollectionViewScrollDirection::Vertical };
    // Indexed by section, then by item, with an empty inner vector for a section without items.
    std::vector<std::vector<CollectionViewLayoutAttributes>> m_items;
    gfx::Size m_contentSize;
    // The view's bounds size at the last prepare. shouldInvalidateLayout compares one side of it:
    // width when scrolling vertically, height when scrolling horizontally.
    gfx::Size m_preparedFor;
};

}
