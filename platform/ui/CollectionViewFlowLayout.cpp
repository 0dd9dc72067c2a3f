// The flow layout: items in lines, lines stacked along the scroll direction.
#include "platform/ui/CollectionViewFlowLayout.h"

#include "platform/ui/CollectionView.h"

#include <algorithm>

namespace ui {

// Keeps two running positions: `along` advances in the scroll direction from line to line, `cross`
// is the end of the last item in the current line. The same arithmetic serves both directions
// because sizes and insets are first sorted into along and cross parts.
void CollectionViewFlowLayout::prepare()
{
    // Cleared before the view is checked, so a layout without a view answers queries with no
    // items.
    m_items.clear();
    auto view = collectionView();
    if (!view)
        return;
    auto delegate = view->collectionDelegate();
    bool vertical = m_direction == CollectionViewScrollDirection::Vertical;
    auto bounds = view->bounds();
    auto inset = view->contentInset();
    // The content inset comes off the cross extent, so a full line fits between the insets.
    double crossExtent = vertical ? bounds.width() - inset.left - inset.right : bounds.height() - inset.top - inset.bottom;
    m_preparedFor = bounds.size;
    double along = 0, widest = 0;
    for (int section = 0; section < view->numberOfSections(); ++section) {
        // Asked afresh for each section, so one section may take the delegate's values and the
        // next the layout's own.
        auto insets = delegate ? delegate->insetForSection(*view, section).value_or(m_sectionInset) : m_sectionInset;
        double lineSpacing = delegate ? delegate->minimumLineSpacing(*view, section).value_or(m_lineSpacing) : m_lineSpacing;
        double itemSpacing = delegate ? delegate->minimumInteritemSpacing(*view, section).value_or(m_interitemSpacing) : m_interitemSpacing;
        double leadIn = vertical ? insets.top : insets.left, leadOut = vertical ? insets.bottom : insets.right;
        double crossStart = vertical ? insets.left : insets.top, crossEnd = vertical ? insets.right : insets.bottom;
        // Insets wider than the view would make this negative; at zero, items of positive size go
        // one to a line.
        double available = std::max(0.0, crossExtent - crossStart - crossEnd);
        along += leadIn;
        std::vector<CollectionViewLayoutAttributes> items;
        double cross = 0, lineDepth = 0;
        bool lineEmpty = true;
        for (int item = 0; item < view->numberOfItems(section); ++item) {
            IndexPath path { section, item };
            auto size = delegate ? delegate->sizeForItem(*view, path).value_or(m_itemSize) : m_itemSize;
            double itemCross = vertical ? size.width : size.height, itemAlong = vertical ? size.height : size.width;
            // With 320 available, items 100 wide and spacing 10, three end at 100, 210 and 320 and
            // fit exactly; a fourth would end at 430 and starts a new line. The lineEmpty test
            // lets an item wider than the line stand alone instead of leaving an empty line before
            // it.
            if (!lineEmpty && cross + itemSpacing + itemCross > available) {
                along += lineDepth + lineSpacing;
                cross = 0;
                lineDepth = 0;
                lineEmpty = true;
            }
            double at = lineEmpty ? 0 : cross + itemSpacing;
            CollectionViewLayoutAttributes attributes;
            attributes.indexPath = path;
            attributes.frame = vertical ? gfx::Rect(crossStart + at, along, size.width, size.height)
                                        : gfx::Rect(along, crossStart + at, size.width, size.height);
            items.push_back(attributes);
            cross = at + itemCross;
            lineDepth = std::max(lineDepth, itemAlong);
            widest = std::max(widest, crossStart + cross + crossEnd);
            lineEmpty = false;
        }
        // Closes the last line without line spacing after it. An empty section adds just its two
        // insets.
        along += lineDepth + leadOut;
        // Pushed even when empty, so the index in m_items stays equal to the section number.
        m_items.push_back(std::move(items));
    }
    // Grows past the view when an oversized item or insets need it.
    double crossSize = std::max(widest, crossExtent);
    m_contentSize = vertical ? gfx::Size { crossSize, along } : gfx::Size { along, crossSize };
}

// Tests every item, so the cost grows with the item count and not with the size of the rectangle;
// results come in section, then item order.
std::vector<CollectionViewLayoutAttributes> CollectionViewFlowLayout::layoutAttributesForElements(const gfx::Rect& rect) const
{
    std::vector<CollectionViewLayoutAttributes> found;
    for (auto& section : m_items)
        for (auto& item : section)
            if (item.frame.intersects(rect))
                found.push_back(item);
    return found;
}

std::optional<CollectionViewLayoutAttributes> CollectionViewFlowLayout::layoutAttributesForItem(IndexPath path) const
{
    // Negative values are refused before the cast to size_t, which would turn them into huge
    // indexes.
    if (path.section < 0 || path.section >= static_cast<int>(m_items.size()))
        return std::nullopt;
    auto& section = m_items[static_cast<size_t>(path.section)];
    if (path.item < 0 || path.item >= static_cast<int>(section.size()))
        return std::nullopt;
    return section[static_cast<size_t>(path.item)];
}

bool CollectionViewFlowLayout::shouldInvalidateLayout(const gfx::Rect& newBounds) const
{
    // Lines re-flow when the cross extent changes; scrolling alone keeps them.
    return m_direction == CollectionViewScrollDirection::Vertical ? newBounds.width() != m_preparedFor.width
                                                                 : newBounds.height() != m_preparedFor.height;
}

}
