// Collection views: items placed by a layout, reusable cells, selection and interactive moves.
#include "platform/ui/CollectionView.h"

#include "platform/ui/Touch.h"

#include <algorithm>

namespace ui {

std::shared_ptr<CollectionView> CollectionView::create(gfx::Rect frame, std::shared_ptr<CollectionViewLayout> layout)
{
    struct Made : CollectionView {
        Made(gfx::Rect f, std::shared_ptr<CollectionViewLayout> l) : CollectionView(f, std::move(l)) { }
    };
    auto view = std::make_shared<Made>(frame, std::move(layout));
    view->assemble();
    // The layout gets its view here because the constructor has no shared pointer to itself to
    // hand out.
    view->m_layout->setCollectionView(view);
    return view;
}

CollectionView::CollectionView(gfx::Rect frame, std::shared_ptr<CollectionViewLayout> layout)
    : ScrollView(frame)
    , m_layout(layout ? std::move(layout) : nullptr)
{
    setBackgroundColor(gfx::Color::black());
}

void CollectionView::setCollectionViewLayout(std::shared_ptr<CollectionViewLayout> layout)
{
    // A null layout is ignored and the current one stays.
    if (!layout)
        return;
    // The old layout is detached first, so it no longer refers to this view if someone else still
    // holds it.
    if (m_layout)
        m_layout->setCollectionView({});
    m_layout = std::move(layout);
    m_layout->setCollectionView(std::static_pointer_cast<CollectionView>(sharedView()));
    m_layout->invalidateLayout();
    reloadData();
}

void CollectionView::setDelegate(std::weak_ptr<CollectionViewDelegate> delegate)
{
    // Kept here for the selection calls and passed to the base for scrolling. The layout is
    // invalidated so that its next preparation runs with the new delegate in place.
    m_collectionDelegate = delegate;
    ScrollView::setDelegate(delegate);
    if (m_layout)
        m_layout->invalidateLayout();
}

void CollectionView::setBackgroundView(std::shared_ptr<View> view)
{
    if (m_backgroundView)
        m_backgroundView->removeFromSuperview();
    m_backgroundView = std::move(view);
    // Index 0 puts it beneath the cells. Its frame is set to the bounds in each layout pass that
    // reaches that step, so it stays put while the items scroll.
    if (m_backgroundView)
        insertSubview(m_backgroundView, 0);
    setNeedsLayout();
}

void CollectionView::registerCell(std::string identifier, std::function<std::shared_ptr<CollectionViewCell>(const std::string&)> factory)
{
    // Registering an identifier again replaces its factory; cells already pooled under it are
    // still handed out first.
    m_factories[std::move(identifier)] = std::move(factory);
}

std::shared_ptr<CollectionViewCell> CollectionView::dequeueReusableCell(const std::string& identifier, IndexPath)
{
    auto& pool = m_reusable[identifier];
    // A pooled cell is preferred and is reset before it goes out; a new one skips the reset. If
    // there is no factory, or it returns null, a plain cell is made, so the caller gets a cell in
    // each case.
    if (!pool.empty()) {
        auto cell = pool.back();
        pool.pop_back();
        cell->prepareForReuse();
        return cell;
    }
    if (auto factory = m_factories.find(identifier); factory != m_factories.end())
        if (auto cell = factory->second(identifier)) {
            // Stamped here so that recycle can later find the right pool, even if the factory left
            // the identifier out.
            cell->setReuseIdentifier(identifier);
            return cell;
        }
    return CollectionViewCell::create(identifier);
}

void CollectionView::recycle(const std::shared_ptr<CollectionViewCell>& cell)
{
    // Takes the cell off the screen and pools it under its identifier; one without an identifier
    // is let go. The callers drop it from m_visible themselves, or the same cell could be both
    // shown and handed out again.
    cell->removeFromSuperview();
    if (!cell->reuseIdentifier().empty())
        m_reusable[cell->reuseIdentifier()].push_back(cell);
}

int CollectionView::numberOfItems(int section) const
{
    // Reads the counts stored by the last reloadData, not the data source. A section out of range
    // counts as empty, so callers can test an item against this without checking the section
    // first.
    return section >= 0 && section < numberOfSections() ? m_counts[static_cast<size_t>(section)] : 0;
}

void CollectionView::reloadData()
{
    auto source = m_dataSource.lock();
    m_counts.clear();
    // Without a data source there are no sections, so the loop does not touch the null pointer.
    // Negative counts are taken as zero.
    int sections = source ? std::max(0, source->numberOfSections(*this)) : 0;
    for (int section = 0; section < sections; ++section)
        m_counts.push_back(std::max(0, source->numberOfItems(*this, section)));
    // The cells go to the pool before the layout pass below, so the data source can reuse them
    // while it fills the view again.
    for (auto& [path, cell] : m_visible)
        recycle(cell);
    m_visible.clear();
    // The selection is kept by position, not by what the item holds. With item 4 selected, a
    // reload to 5 items keeps it and a reload to 4 clears it.
    if (m_selected && m_selected->item >= numberOfItems(m_selected->section))
        m_selected.reset();
    if (m_layout)
        m_layout->invalidateLayout();
    setNeedsLayout();
    layoutIfNeeded();
}

void CollectionView::reloadItems(const std::vector<IndexPath>& paths)
{
    // Drops just the cells on show; the layout pass then asks the data source for them again.
    // Items off screen need nothing, as they are asked for when they appear. The counts are not
    // read again, so adding or removing items needs reloadData.
    for (auto& path : paths)
        if (auto found = m_visible.find(path); found != m_visible.end()) {
            recycle(found->second);
            m_visible.erase(found);
        }
    setNeedsLayout();
    layoutIfNeeded();
}

void CollectionView::prepareLayoutIfNeeded()
{
    if (!m_layout)
        return;
    // A prepared layout may still depend on the bounds, so it is asked whether the present ones
    // call for new preparation.
    if (m_layout->isPrepared() && m_layout->shouldInvalidateLayout(bounds()))
        m_layout->setPrepared(false);
    if (m_layout->isPrepared())
        return;
    m_layout->prepare();
    // Marked before the content size is set, so a layout pass set off by the new size finds the
    // work done and does not prepare again.
    m_layout->setPrepared(true);
    setContentSize(m_layout->collectionViewContentSize());
}

std::optional<CollectionViewLayoutAttributes> CollectionView::layoutAttributesForItem(IndexPath path) const
{
    return m_layout ? m_layout->layoutAttributesForItem(path) : std::nullopt;
}

void CollectionView::layoutSubviews()
{
    ScrollView::layoutSubviews();
    // Comes before the attributes are read below, since they are valid only once the layout is
    // prepared for these bounds.
    prepareLayoutIfNeeded();
    if (m_backgroundView)
        m_backgroundView->setFrame(bounds());
    auto source = m_dataSource.lock();
    if (!m_layout || !source)
        return;
    // Cells that are still wanted move from m_visible to this map. Whatever remains in m_visible
    // after the loop has left the visible area.
    std::map<IndexPath, std::shared_ptr<CollectionViewCell>> kept;
    for (auto& attributes : m_layout->layoutAttributesForElements(bounds())) {
        auto path = attributes.indexPath;
        // A layout may name an item beyond the current counts or the same item twice; the first is
        // skipped, and a repeat is ignored so that one item has one cell.
        if (path.item >= numberOfItems(path.section) || kept.contains(path))
            continue;
        std::shared_ptr<CollectionViewCell> cell;
        if (auto found = m_visible.find(path); found != m_visible.end()) {
            cell = found->second;
            m_visible.erase(found);
        } else {
            // Cells leaving the screen are pooled after this loop, so a cell made here can reuse
            // those from earlier passes but not ones that leave in this pass.
            cell = source->cellForItem(*this, path);
            if (!cell)
                cell = CollectionViewCell::create();
            // A reused cell may still carry the selected look of its former item, so it is set
            // either way.
            cell->setSelected(m_selected == path);
            addSubview(cell);
        }
        // The dragged item follows the finger instead of its place in the layout, and the high
        // zIndex lifts it over its neighbours.
        if (m_moving == path) {
            attributes.setCenter(m_movingCentre);
            attributes.zIndex = 1000;
        }
        cell->apply(attributes);
        kept[path] = cell;
    }
    for (auto& [path, cell] : m_visible)
        recycle(cell);
    m_visible = std::move(kept);
}

std::shared_ptr<CollectionViewCell> CollectionView::cellForItem(IndexPath path) const
{
    // An item that is not on show has no cell, so the result is null even for a valid path.
    auto found = m_visible.find(path);
    return found == m_visible.end() ? nullptr : found->second;
}

std::optional<IndexPath> CollectionView::indexPathForCell(const CollectionViewCell& cell) const
{
    for (auto& [path, visible] : m_visible)
        if (visible.get() == &cell)
            return path;
    return std::nullopt;
}

std::optional<IndexPath> CollectionView::indexPathForItem(gfx::Point point) const
{
    if (!m_layout)
        return std::nullopt;
    // The topmost item under the point.
    std::optional<CollectionViewLayoutAttributes> best;
    // Asks the layout for a 1 by 1 square around the point, then tests the point itself: (10, 20)
    // searches from (9.5, 19.5) to (10.5, 20.5). With equal zIndex the later item wins. The
    // layout's frames are used, not the cells', so a dragged cell's position does not count.
    for (auto& attributes : m_layout->layoutAttributesForElements({ point.x - 0.5, point.y - 0.5, 1, 1 }))
        if (attributes.frame.contains(point) && !attributes.hidden && (!best || attributes.zIndex >= best->zIndex))
            best = attributes;
    return best ? std::optional(best->indexPath) : std::nullopt;
}

std::vector<std::shared_ptr<CollectionViewCell>> CollectionView::visibleCells() const
{
    std::vector<std::shared_ptr<CollectionViewCell>> cells;
    for (auto& [path, cell] : m_visible)
        cells.push_back(cell);
    return cells;
}

std::vector<IndexPath> CollectionView::indexPathsForVisibleItems() const
{
    std::vector<IndexPath> paths;
    for (auto& [path, cell] : m_visible)
        paths.push_back(path);
    return paths;
}

std::vector<IndexPath> CollectionView::indexPathsForSelectedItems() const
{
    // At most one item is selected at a time, so the list has one entry or none.
    return m_selected ? std::vector { *m_selected } : std::vector<IndexPath> {};
}

void CollectionView::selectItem(std::optional<IndexPath> path, bool animated, CollectionViewScrollPosition position)
{
    // The old cell loses its look before m_selected changes, as its path is needed to find it.
    if (m_selected)
        if (auto cell = cellForItem(*m_selected))
            cell->setSelected(false);
    // No path, or one past the end of its section, clears the selection. The delegate is not told
    // here; touchesEnded does that for taps.
    m_selected = path && path->item < numberOfItems(path->section) ? path : std::nullopt;
    if (!m_selected)
        return;
    if (position != CollectionViewScrollPosition::None)
        scrollToItem(*m_selected, position, animated);
    // After an unanimated scroll the item may have no cell yet; this pass creates it. Cells made
    // in the pass take their look from m_selected, and the call below covers a cell that was
    // already there.
    layoutIfNeeded();
    if (auto cell = cellForItem(*m_selected))
        cell->setSelected(true);
}

void CollectionView::deselectItem(IndexPath path, bool)
{
    // A path other than the selected one is ignored, so a stale call cannot clear a newer
    // selection.
    if (m_selected != path)
        return;
    m_selected.reset();
    if (auto cell = cellForItem(path))
        cell->setSelected(false);
}

void CollectionView::scrollToItem(IndexPath path, CollectionViewScrollPosition position, bool animated)
{
    // Makes pending layout happen first, so the item's frame and the content size are up to date.
    layoutIfNeeded();
    auto attributes = layoutAttributesForItem(path);
    if (!attributes)
        return;
    auto frame = attributes->frame;
    auto visible = bounds();
    auto offset = contentOffset();
    switch (position) {
    case CollectionViewScrollPosition::Top: offset.y = frame.minY(); break;
    // An item with its middle at 500 in a view 200 high gives an offset of 400. Each case changes
    // one axis and leaves the other where it is.
    case CollectionViewScrollPosition::CenteredVertically: offset.y = frame.midY() - visible.height() / 2; break;
    case CollectionViewScrollPosition::Bottom: offset.y = frame.maxY() - visible.height(); break;
    case CollectionViewScrollPosition::Left: offset.x = frame.minX(); break;
    case CollectionViewScrollPosition::CenteredHorizontally: offset.x = frame.midX() - visible.width() / 2; break;
    case CollectionViewScrollPosition::Right: offset.x = frame.maxX() - visible.width(); break;
    case CollectionViewScrollPosition::None:
        scrollRectToVisible(frame, animated);
        return;
    }
    // Items near an edge cannot reach the asked position: if the offset comes to 900 and the
    // maximum is 800, the view stops at 800.
    auto minimum = minimumContentOffset(), maximum = maximumContentOffset();
    setContentOffset({ std::clamp(offset.x, minimum.x, maximum.x), std::clamp(offset.y, minimum.y, maximum.y) }, animated);
}

gfx::Point CollectionView::restingOffset(gfx::Point proposed, gfx::Point velocity)
{
    // Lets the layout choose where a scroll comes to rest, for instance to line up with an item;
    // without a layout the proposed point stands.
    return m_layout ? m_layout->targetContentOffset(proposed, velocity) : proposed;
}

bool CollectionView::beginInteractiveMovement(IndexPath path)
{
    auto source = m_dataSource.lock();
    auto attributes = layoutAttributesForItem(path);
    if (!source || !attributes || !source->canMoveItem(*this, path))
        return false;
    m_moving = path;
    // Starting from the item's own centre keeps the cell from jumping before the first finger
    // movement.
    m_movingCentre = attributes->center();
    setNeedsLayout();
    layoutIfNeeded();
    return true;
}

void CollectionView::updateInteractiveMovementTargetPosition(gfx::Point point)
{
    if (!m_moving)
        return;
    m_movingCentre = point;
    // The item under the finger makes way: the moving item takes its place in the model order.
    if (auto target = indexPathForItem(point); target && *target != *m_moving && target->section == m_moving->section) {
        // Looked up before m_visible is cleared, so the dragged cell survives the change and stays
        // under the finger.
        auto cell = cellForItem(*m_moving);
        auto from = *m_moving;
        if (auto source = m_dataSource.lock())
            source->moveItem(*this, from, *target);
        // The cells between shift by one; simplest is to let them be asked again.
        for (auto& [path, visible] : m_visible)
            if (visible != cell)
                recycle(visible);
        // Dragging item 2 over item 5 tells the data source to move 2 to 5 and files the same cell
        // under 5. The other cells are fetched again in the layout pass below, by which time the
        // model has its new order.
        m_visible.clear();
        if (cell)
            m_visible[*target] = cell;
        // From now on the item is known by its new path; with the old one, the next finger
        // movement would ask for the same move again.
        m_moving = target;
    }
    setNeedsLayout();
    layoutIfNeeded();
}

void CollectionView::endInteractiveMovement()
{
    // Cleared before the layout pass, so the pass gives the cell the layout's own position and it
    // settles into its slot.
    m_moving.reset();
    setNeedsLayout();
    layoutIfNeeded();
}

void CollectionView::cancelInteractiveMovement()
{
    // The model moved as the finger went; a cancel leaves it where it is now, as shown.
    endInteractiveMovement();
}

void CollectionView::touchesBegan(const TouchSet& touches, const Event&)
{
    // A touch that stops a moving list does just that and selects nothing.
    if (endDecelerationForTouch())
        return;
    if (touches.empty() || !m_allowsSelection)
        return;
    // Only the first touch counts. The path is remembered until the touch ends or is cancelled,
    // and the highlight shows which item a release would pick.
    m_touched = indexPathForItem(touches.front()->locationIn(this));
    if (m_touched)
        if (auto cell = cellForItem(*m_touched))
            cell->setHighlighted(true);
}

void CollectionView::touchesEnded(const TouchSet&, const Event&)
{
    if (!m_touched)
        return;
    auto path = *m_touched;
    // Cleared before the delegate is called, so nothing it does can act on this touch a second
    // time.
    m_touched.reset();
    if (auto cell = cellForItem(path))
        cell->setHighlighted(false);
    auto delegate = m_collectionDelegate.lock();
    // A refusal leaves the old selection as it was, since nothing has been deselected yet. Without
    // a delegate, selection is allowed.
    if (delegate && !delegate->shouldSelectItem(*this, path))
        return;
    if (m_selected && *m_selected != path) {
        // Copied because deselectItem empties m_selected and the delegate still has to be told
        // which item it was.
        auto previous = *m_selected;
        deselectItem(previous, false);
        if (delegate)
            delegate->didDeselectItem(*this, previous);
    }
    // Position None means a tap does not scroll. Tapping the selected item again reports
    // didSelectItem again, with no deselection before it.
    selectItem(path, false, CollectionViewScrollPosition::None);
    if (delegate)
        delegate->didSelectItem(*this, path);
}

void CollectionView::touchesCancelled(const TouchSet&, const Event&)
{
    // Takes the highlight back and leaves the selection alone; the delegate hears nothing.
    if (m_touched)
        if (auto cell = cellForItem(*m_touched))
            cell->setHighlighted(false);
    m_touched.reset();
}

}
