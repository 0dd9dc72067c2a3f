// Table views: rows in sections, reused cells, updates, selection, editing and reordering.
#include "platform/ui/TableView.h"

#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/TableRowHeight.h"
#include "platform/ui/Touch.h"

#include <algorithm>
#include <set>
#include <utility>

namespace ui {

namespace {

constexpr double defaultRowHeight = 44;

// The hairline under a row; a type of its own, so a cell's one is found among its subviews.
class RowSeparator final : public View {
public:
    RowSeparator() : View(gfx::Rect {}) { }
};

// The label is inset 16 points on each side, so a 320-point table gives it 288, and a table
// narrower than 32 gives it zero rather than a negative width. Its mask lets it follow when
// layoutSubviews gives the header a new frame.
std::shared_ptr<View> titleView(const std::string& title, double width, double height, bool grouped)
{
    auto view = View::create({ 0, 0, width, height });
    auto label = Label::create({ 16, 0, std::max(0.0, width - 32), height });
    label->setText(grouped ? title : title);
    label->setFont(gfx::Font::systemFont(grouped ? 13 : 15, grouped ? gfx::FontWeight::Regular : gfx::FontWeight::Semibold));
    label->setTextColor(gfx::Color::grey(grouped ? 0.43 : 0.2));
    label->setTag(1);
    label->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    view->addSubview(label);
    if (!grouped)
        view->setBackgroundColor(gfx::Color::grey(0.96));
    return view;
}

}

std::shared_ptr<TableView> TableView::create(gfx::Rect frame, TableViewStyle style)
{
    struct Made : TableView {
        Made(gfx::Rect f, TableViewStyle s) : TableView(f, s) { }
    };
    // assemble() has to wait until make_shared returns: inside the constructor no shared_ptr owns
    // the table yet.
    auto view = std::make_shared<Made>(frame, style);
    view->assemble();
    return view;
}

TableView::TableView(gfx::Rect frame, TableViewStyle style) : ScrollView(frame), m_style(style)
{
    setBackgroundColor(style == TableViewStyle::Grouped ? gfx::Color::grey(0.95) : gfx::Color::white());
    setAlwaysBounceVertical(true);
    // Runs after the scroll view has followed the finger from where the drag
    // began: the offset rows measured since then moved it by still applies.
    panGestureRecognizer()->addTarget(this, [this](GestureRecognizer& pan) {
        if (pan.state() == GestureRecognizerState::Began)
            m_dragShift = 0;
        else if (pan.state() == GestureRecognizerState::Changed && m_dragShift != 0) {
            // measureRow adds to m_dragShift each time it moves the offset. If a row above turned
            // out 20 points taller during the drag and the finger alone would put the offset at
            // 100, this makes it 120, so the rows don't jump back.
            auto offset = contentOffset();
            applyContentOffset({ offset.x, offset.y + m_dragShift });
        }
    });
}

// One delegate serves both the table and its scroll view. The reload is needed because row
// heights, header views and selection answers may all differ with the new one.
void TableView::setDelegate(std::weak_ptr<TableViewDelegate> delegate)
{
    m_tableDelegate = delegate;
    ScrollView::setDelegate(delegate);
    reloadData();
}

// The header's height is read from its frame in restack, so it should be sized before it is set. A
// later change of that height takes effect at the next restack.
void TableView::setTableHeaderView(std::shared_ptr<View> view)
{
    if (m_tableHeader)
        m_tableHeader->removeFromSuperview();
    m_tableHeader = std::move(view);
    if (m_tableHeader)
        addSubview(m_tableHeader);
    reloadData();
}

void TableView::setTableFooterView(std::shared_ptr<View> view)
{
    if (m_tableFooter)
        m_tableFooter->removeFromSuperview();
    m_tableFooter = std::move(view);
    if (m_tableFooter)
        addSubview(m_tableFooter);
    reloadData();
}

void TableView::registerCell(std::string identifier, std::function<std::shared_ptr<TableViewCell>(const std::string&)> factory)
{
    m_factories[std::move(identifier)] = std::move(factory);
}

// Takes the cell pooled last and has it prepared for reuse; a cell fresh from a factory skips that
// step. Answers null when the pool is empty and no factory is registered for the identifier.
std::shared_ptr<TableViewCell> TableView::dequeueReusableCell(const std::string& identifier)
{
    auto& pool = m_reusable[identifier];
    if (!pool.empty()) {
        auto cell = pool.back();
        pool.pop_back();
        cell->prepareForReuse();
        return cell;
    }
    if (auto factory = m_factories.find(identifier); factory != m_factories.end())
        return factory->second(identifier);
    return nullptr;
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCell(const std::string& identifier, IndexPath)
{
    if (auto cell = dequeueReusableCell(identifier))
        return cell;
    // Registered or not, the index-path form always hands out a cell.
    return TableViewCell::create(TableViewCellStyle::Default, identifier);
}

// Takes the cell off the screen and pools it under its identifier; a cell without one is not kept.
// The entry in m_visible is left alone, so a caller that recycles a visible cell must drop that
// entry as well.
void TableView::recycle(const std::shared_ptr<TableViewCell>& cell)
{
    cell->removeFromSuperview();
    if (!cell->reuseIdentifier().empty())
        m_reusable[cell->reuseIdentifier()].push_back(cell);
}

// Counts from the geometry built last, not from the data source, so row counts and heights agree
// even while the source's data has already changed. A section out of range has 0 rows.
int TableView::numberOfRows(int section) const
{
    return section >= 0 && section < numberOfSections() ? static_cast<int>(m_sections[static_cast<size_t>(section)].rowHeights.size()) : 0;
}

// The delegate's height wins, then the table's fixed one. A negative value means not given, while
// 0 is a real height. Nothing at all means the row must be measured from its cell, for which
// measureRow is used.
std::optional<double> TableView::measuredRowHeight(IndexPath indexPath)
{
    if (auto delegate = m_tableDelegate.lock())
        if (auto height = delegate->heightForRow(*this, indexPath); height && *height >= 0)
            return *height;
    if (m_rowHeight >= 0)
        return m_rowHeight;
    return std::nullopt;
}

// Takes a fresh snapshot of titles, heights and row counts from the source and delegate, then
// stacks it. Without a source there are no sections. When both `updates` and `before` are given,
// measured heights are carried over from the old snapshot to the rows that survive.
void TableView::rebuildGeometry(const PendingUpdates* updates, const std::vector<Section>* before)
{
    auto source = m_dataSource.lock();
    auto delegate = m_tableDelegate.lock();
    int sections = source ? std::max(0, source->numberOfSections(*this)) : 0;
    m_sections.assign(static_cast<size_t>(sections), {});
    bool grouped = m_style == TableViewStyle::Grouped;
    for (int index = 0; index < sections; ++index) {
        auto& section = m_sections[static_cast<size_t>(index)];
        section.headerTitle = source->titleForHeader(*this, index);
        section.footerTitle = source->titleForFooter(*this, index);
        auto headerHeight = delegate ? delegate->heightForHeader(*this, index) : std::nullopt;
        auto footerHeight = delegate ? delegate->heightForFooter(*this, index) : std::nullopt;
        // The view is asked for here just to learn whether there is one, as that decides the
        // default height. makeHeader asks again when the header shows, so the delegate must be
        // ready to answer more than once.
        bool headerView = delegate && delegate->viewForHeader(*this, index);
        bool footerView = delegate && delegate->viewForFooter(*this, index);
        // The delegate's height comes first, then the table's own if not negative. Otherwise a
        // plain table uses 28 points with a title or view and 0 without, a grouped one 38 and 18.
        double headerDefault = m_sectionHeaderHeight >= 0 ? m_sectionHeaderHeight
                                                          : (section.headerTitle || headerView ? (grouped ? 38 : 28) : (grouped ? 18 : 0));
        double footerDefault = m_sectionFooterHeight >= 0 ? m_sectionFooterHeight
                                                          : (section.footerTitle || footerView ? (grouped ? 38 : 28) : (grouped ? 18 : 0));
        section.headerHeight = headerHeight.value_or(headerDefault);
        section.footerHeight = footerHeight.value_or(footerDefault);
        int rows = std::max(0, source->numberOfRows(*this, index));
        section.rowHeights.resize(static_cast<size_t>(rows));
        section.rowMeasured.assign(static_cast<size_t>(rows), true);
        for (int row = 0; row < rows; ++row) {
            auto height = measuredRowHeight({ index, row });
            // A row with no given height starts at the estimate and is flagged unmeasured;
            // measureRow replaces it once a cell exists for it.
            section.rowHeights[static_cast<size_t>(row)] = height ? *height : estimatedHeight();
            section.rowMeasured[static_cast<size_t>(row)] = height.has_value();
        }
    }
    // Rows that stay keep what they measured, so the rows above what shows do
    // not fall back to their estimates and shift it.
    if (updates && before)
        for (int index = 0; index < static_cast<int>(before->size()); ++index) {
            auto& old = (*before)[static_cast<size_t>(index)];
            for (int row = 0; row < static_cast<int>(old.rowHeights.size()); ++row) {
                IndexPath path { index, row };
                auto after = rowAfter(*updates, path);
                // Estimates are not worth carrying over, deleted rows have nowhere to go, and a
                // reloaded row may have new content and so a new height.
                if (!old.rowMeasured[static_cast<size_t>(row)] || !after || reloadOf(*updates, path))
                    continue;
                // The updates and the data source may disagree; a path past the new counts would
                // index outside the arrays.
                if (after->section >= numberOfSections() || after->item >= numberOfRows(after->section))
                    continue;
                auto& now = m_sections[static_cast<size_t>(after->section)];
                auto item = static_cast<size_t>(after->item);
                if (now.rowMeasured[item])
                    continue;  // a fixed height, asked again
                now.rowHeights[item] = old.rowHeights[static_cast<size_t>(row)];
                now.rowMeasured[item] = true;
            }
        }
    restack();
}

// Gives each section its top and the content its size, and must run after any change of height.
// With a table header of 50 and a section with a 28-point header, two 44-point rows and no footer,
// that section's top is 50 and the next one's is 166.
void TableView::restack()
{
    double y = m_tableHeader ? m_tableHeader->frame().height() : 0;
    for (auto& section : m_sections) {
        section.top = y;
        y += section.headerHeight + section.footerHeight;
        for (double row : section.rowHeights)
            y += row;
    }
    if (m_tableFooter) {
        auto frame = m_tableFooter->frame();
        m_tableFooter->setFrame({ 0, y, bounds().width(), frame.height() });
        y += frame.height();
    }
    if (m_tableHeader)
        m_tableHeader->setFrame({ 0, 0, bounds().width(), m_tableHeader->frame().height() });
    setContentSize({ bounds().width(), y });
}

// Replaces a row's estimate with the height its cell needs, at most once per geometry. True means
// heights moved and anything computed from them is stale; false means the row was already measured
// or the estimate was right.
bool TableView::measureRow(TableViewCell& cell, IndexPath indexPath)
{
    auto& section = m_sections[static_cast<size_t>(indexPath.section)];
    auto row = static_cast<size_t>(indexPath.item);
    if (section.rowMeasured[row])
        return false;
    // Set before measuring, so the row counts as done even when the height turns out equal, and a
    // nested call for it returns at once.
    section.rowMeasured[row] = true;
    double height = fittingRowHeight(cell, bounds().width(), defaultRowHeight);
    double change = height - section.rowHeights[row];
    if (std::abs(change) < 0.01)
        return false;
    // Rows below move by the difference between the estimate and the measure.
    double top = rectForRow(indexPath).minY();
    section.rowHeights[row] = height;
    restack();
    // A row that starts at or above the visible top (scrolling up onto it)
    // moves the offset with it: the rows on screen stay where the user sees
    // them. At the very top there is nothing above to keep still.
    auto offset = contentOffset();
    // Say the offset is 500 and the row starts at 480, estimated at 44 and measured at 64. The
    // rows below move down 20, so the offset becomes 520 and they stay put on screen. A row
    // starting below the visible top grows downwards and needs no correction.
    if (top < offset.y + 0.01 && offset.y > minimumContentOffset().y + 0.01) {
        double shifted = std::max(offset.y + change, minimumContentOffset().y);
        // Records the shift really applied after the clamp, which may be smaller than the change,
        // for the pan handler to add again.
        m_dragShift += shifted - offset.y;
        applyContentOffset({ offset.x, shifted });
    }
    return true;
}

// Measures the unmeasured rows that touch `area` and tells whether a height changed. Callers
// repeat it, since changed heights can bring other rows into the area. Rectangles are asked for
// afresh at each row because measureRow restacks as it goes.
bool TableView::measureRowsIn(gfx::Rect area, bool showCells)
{
    auto source = m_dataSource.lock();
    if (!source)
        return false;
    bool changed = false;
    for (int index = 0; index < numberOfSections(); ++index) {
        if (!rectForSection(index).intersects(area))
            continue;
        for (int row = 0; row < numberOfRows(index); ++row) {
            IndexPath path { index, row };
            if (m_sections[static_cast<size_t>(index)].rowMeasured[static_cast<size_t>(row)] || !rectForRow(path).intersects(area))
                continue;
            // With showCells the row's cell is put on screen and kept in m_visible. Without it, a
            // cell already showing is used if there is one, and otherwise one is borrowed below.
            if (auto cell = showCells ? shownCell(path) : cellForRow(path)) {
                changed |= measureRow(*cell, path);
                continue;
            }
            // Measured without being shown: the cell goes back for reuse.
            auto cell = source->cellForRow(*this, path);
            if (!cell)
                cell = TableViewCell::create();
            configureCell(cell, path);
            changed |= measureRow(*cell, path);
            recycle(cell);
        }
    }
    return changed;
}

// Gives the row's visible cell, making and showing one if needed. A source that returns nothing
// gets a plain cell in its place, so later steps have something to lay out.
std::shared_ptr<TableViewCell> TableView::shownCell(IndexPath path)
{
    if (auto found = m_visible.find(path); found != m_visible.end())
        return found->second;
    auto source = m_dataSource.lock();
    auto cell = source ? source->cellForRow(*this, path) : nullptr;
    if (!cell)
        cell = TableViewCell::create();
    configureCell(cell, path);
    cell->setSelected(m_selected == path);
    // Goes in at the back, so new cells come up beneath the headers and footers already there.
    insertSubview(cell, 0);
    // Recorded before the delegate is told, so that cellForRow and indexPathForCell already work
    // inside willDisplayCell.
    m_visible[path] = cell;
    if (auto delegate = m_tableDelegate.lock())
        delegate->willDisplayCell(*this, cell, path);
    return cell;
}

gfx::Rect TableView::rectForRow(IndexPath indexPath) const
{
    return rowRect(m_sections, indexPath, bounds().width());
}

// Works on whichever snapshot it is given, which lets animateUpdates ask where a row was before
// the update. With a section top of 50, a 28-point header and rows of 44 and 60, row 1 starts at
// 122. A path out of range gives an empty rectangle, which callers use as the sign of no such row.
gfx::Rect TableView::rowRect(const std::vector<Section>& sections, IndexPath indexPath, double width)
{
    if (indexPath.section < 0 || indexPath.section >= static_cast<int>(sections.size()) || indexPath.item < 0)
        return {};
    auto& section = sections[static_cast<size_t>(indexPath.section)];
    if (indexPath.item >= static_cast<int>(section.rowHeights.size()))
        return {};
    double y = section.top + section.headerHeight;
    for (int row = 0; row < indexPath.item; ++row)
        y += section.rowHeights[static_cast<size_t>(row)];
    return { 0, y, width, section.rowHeights[static_cast<size_t>(indexPath.item)] };
}

gfx::Rect TableView::rectForSection(int index) const
{
    if (index < 0 || index >= numberOfSections())
        return {};
    auto& section = m_sections[static_cast<size_t>(index)];
    double height = section.headerHeight + section.footerHeight;
    for (double row : section.rowHeights)
        height += row;
    return { 0, section.top, bounds().width(), height };
}

// A point on a section's header or footer, or outside the sections, belongs to no row.
std::optional<IndexPath> TableView::indexPathForRow(gfx::Point point) const
{
    for (int section = 0; section < numberOfSections(); ++section) {
        if (!rectForSection(section).contains(point))
            continue;
        for (int row = 0; row < numberOfRows(section); ++row)
            if (rectForRow({ section, row }).contains(point))
                return IndexPath { section, row };
    }
    return std::nullopt;
}

// Knows just the rows that have a cell on screen; null for others does not mean that the row is
// missing.
std::shared_ptr<TableViewCell> TableView::cellForRow(IndexPath indexPath) const
{
    auto found = m_visible.find(indexPath);
    return found == m_visible.end() ? nullptr : found->second;
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell& cell) const
{
    for (auto& [indexPath, visible] : m_visible)
        if (visible.get() == &cell)
            return indexPath;
    return std::nullopt;
}

std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells() const
{
    std::vector<std::shared_ptr<TableViewCell>> cells;
    for (auto& [indexPath, cell] : m_visible)
        cells.push_back(cell);
    return cells;
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() const
{
    std::vector<IndexPath> paths;
    for (auto& [indexPath, cell] : m_visible)
        paths.push_back(indexPath);
    return paths;
}

std::shared_ptr<View> TableView::headerView(int section) const
{
    auto found = m_headers.find(section);
    return found == m_headers.end() ? nullptr : found->second;
}

void TableView::reloadData()
{
    reloadKeeping(nullptr, nullptr);
}

// Sends all visible cells back to the pool, drops the headers and footers, and rebuilds. Views
// that should outlive this, such as those animating out, must be taken out of the maps beforehand.
void TableView::reloadKeeping(const PendingUpdates* updates, const std::vector<Section>* before)
{
    for (auto& [indexPath, cell] : m_visible)
        recycle(cell);
    m_visible.clear();
    for (auto* headers : { &m_headers, &m_footers }) {
        for (auto& [section, view] : *headers)
            view->removeFromSuperview();
        headers->clear();
    }
    rebuildGeometry(updates, before);
    // A selection that points past the new rows is dropped.
    if (m_selected && (m_selected->section >= numberOfSections() || m_selected->item >= numberOfRows(m_selected->section)))
        m_selected.reset();
    setNeedsLayout();
    // Laid out at once rather than later: applyUpdates goes on to animateUpdates, which needs
    // m_visible and the final frames filled in.
    layoutIfNeeded();
}

void TableView::beginUpdates()
{
    ++m_updateDepth;
}

void TableView::endUpdates()
{
    // Batches nest, and the outermost end applies them. An end without a begin is ignored, so the
    // depth can't go negative.
    if (m_updateDepth > 0 && --m_updateDepth == 0)
        applyUpdates();
}

void TableView::performBatchUpdates(const std::function<void()>& updates, std::function<void(bool)> completion)
{
    beginUpdates();
    if (updates)
        updates();
    endUpdates();
    if (completion)
        completion(true);
}

// Outside a batch each edit is applied at once, so the data source must already hold the new data
// when an edit method is called. Inside one, the edits gather in m_pending until the last
// endUpdates.
void TableView::updatesChanged()
{
    if (m_updateDepth == 0)
        applyUpdates();
}

void TableView::insertRows(const std::vector<IndexPath>& paths, TableViewRowAnimation animation)
{
    for (auto& path : paths)
        m_pending.insertedRows[path] = animation;
    updatesChanged();
}

void TableView::deleteRows(const std::vector<IndexPath>& paths, TableViewRowAnimation animation)
{
    for (auto& path : paths)
        m_pending.deletedRows[path] = animation;
    updatesChanged();
}

// Deleted indices use the old numbering and inserted ones the new, so deletions are taken off
// first. With section 1 deleted and one inserted at 0, old section 2 drops to 1 and then rises to
// 2.
std::optional<int> TableView::sectionAfter(const PendingUpdates& updates, int oldSection)
{
    if (updates.deletedSections.contains(oldSection))
        return std::nullopt;
    int section = oldSection;
    for (auto& [deleted, animation] : updates.deletedSections)
        if (deleted < oldSection)
            --section;
    // The ascending order matters: with inserts at 1 and 2, old section 1 goes to 2 and then to 3.
    // Taken the other way round, the insert at 2 would be passed over and the answer would be 2.
    for (auto& [inserted, animation] : updates.insertedSections)  // ascending
        if (inserted <= section)
            ++section;
    return section;
}

// Where an old row is after the updates, or nothing if it or its section was deleted. With row 0
// deleted and one inserted at 2, old row 3 drops to 2 and then rises to 3. Reloads don't matter
// here, as a reloaded row keeps its place; reloadOf tells about those.
std::optional<IndexPath> TableView::rowAfter(const PendingUpdates& updates, IndexPath oldRow)
{
    if (auto moved = updates.movedRows.find(oldRow); moved != updates.movedRows.end())
        return moved->second;
    auto section = sectionAfter(updates, oldRow.section);
    if (!section || updates.deletedRows.contains(oldRow))
        return std::nullopt;
    // A moved row counts as deleted where it was and inserted where it goes.
    std::set<IndexPath> gone, added;
    for (auto& [deleted, animation] : updates.deletedRows)
        gone.insert(deleted);
    for (auto& [inserted, animation] : updates.insertedRows)
        added.insert(inserted);
    // Moving row 0 to 2 in a section of three takes old rows 1 and 2 to 0 and 1, since the place
    // left counts and the place filled lies beyond them.
    for (auto& [from, to] : updates.movedRows) {
        gone.insert(from);
        added.insert(to);
    }
    int row = oldRow.item;
    for (auto& deleted : gone)
        if (deleted.section == oldRow.section && deleted.item < oldRow.item)
            --row;
    for (auto& inserted : added)  // ascending
        if (inserted.section == *section && inserted.item <= row)
            ++row;
    return IndexPath { *section, row };
}

// Both lookups use old numbering, and a reload of the whole section takes precedence over one of
// the row.
std::optional<TableViewRowAnimation> TableView::reloadOf(const PendingUpdates& updates, IndexPath oldRow)
{
    if (auto section = updates.reloadedSections.find(oldRow.section); section != updates.reloadedSections.end())
        return section->second;
    if (auto row = updates.reloadedRows.find(oldRow); row != updates.reloadedRows.end())
        return row->second;
    return std::nullopt;
}

// The order is fixed: carry the selection over, remember the old geometry and frames, take the
// leaving views out of the maps, rebuild from the data source, then animate from old to new.
void TableView::applyUpdates()
{
    // Emptied before any call to the source or delegate, so edits they make on the way start a new
    // batch instead of being lost or applied twice.
    auto updates = std::exchange(m_pending, {});
    // A selected row that was deleted yields nothing, which clears the selection.
    if (m_selected)
        m_selected = rowAfter(updates, *m_selected);
    // A copy, because the reload overwrites m_sections while the old heights are still needed for
    // carrying over and for the starting frames.
    auto before = m_sections;
    std::map<IndexPath, gfx::Rect> oldFrames;
    std::vector<std::pair<std::shared_ptr<View>, TableViewRowAnimation>> leaving;
    // Deleted and reloaded rows' cells (and those sections' headers) stay out
    // of reuse while they leave; with no animation they go at once.
    auto leave = [&](const std::shared_ptr<View>& view, TableViewRowAnimation animation) {
        if (animation != TableViewRowAnimation::None)
            leaving.emplace_back(view, animation);
        else if (auto cell = std::dynamic_pointer_cast<TableViewCell>(view))
            recycle(cell);
        else
            view->removeFromSuperview();
    };
    for (auto it = m_visible.begin(); it != m_visible.end();) {
        auto& [path, cell] = *it;
        // Taken before the reload moves anything, and for leaving cells too.
        oldFrames[path] = cell->frame();
        auto section = updates.deletedSections.find(path.section);
        auto row = updates.deletedRows.find(path);
        auto reload = reloadOf(updates, path);
        if (section != updates.deletedSections.end())
            leave(cell, section->second);
        else if (row != updates.deletedRows.end())
            leave(cell, row->second);
        else if (reload)
            leave(cell, *reload);
        else {
            ++it;
            continue;
        }
        // Once out of m_visible, the cell escapes the recycling in reloadKeeping. It stays a
        // subview, so a new row can't be handed the same cell while it is still sliding out.
        it = m_visible.erase(it);
    }
    for (auto* headers : { &m_headers, &m_footers })
        for (auto it = headers->begin(); it != headers->end();) {
            auto deleted = updates.deletedSections.find(it->first);
            auto reloaded = updates.reloadedSections.find(it->first);
            if (deleted != updates.deletedSections.end())
                leave(it->second, deleted->second);
            else if (reloaded != updates.reloadedSections.end())
                leave(it->second, reloaded->second);
            else {
                ++it;
                continue;
            }
            it = headers->erase(it);
        }
    reloadKeeping(&updates, &before);
    animateUpdates(updates, before, oldFrames, std::move(leaving));
}

namespace {

// Where a row comes in from or goes out to, and whether it fades. A
// reloaded row's new cell comes from the other side, pushing the old one out.
gfx::Rect offstageFrame(gfx::Rect frame, TableViewRowAnimation animation, bool opposite = false)
{
    double sign = opposite ? -1 : 1;
    switch (animation) {
    // For a row 320 wide at x 0, Right gives x 320, or x -320 for the opposite side. The styles
    // not listed stay in place.
    case TableViewRowAnimation::Right: return frame.offsetBy(sign * frame.width(), 0);
    case TableViewRowAnimation::Left: return frame.offsetBy(-sign * frame.width(), 0);
    case TableViewRowAnimation::Top: return frame.offsetBy(0, -sign * frame.height());
    case TableViewRowAnimation::Bottom: return frame.offsetBy(0, sign * frame.height());
    default: return frame;
    }
}

// From a section's top to its footer.
double sectionRowsHeight(const auto& section)
{
    double height = section.headerHeight;
    for (double row : section.rowHeights)
        height += row;
    return height;
}

bool fades(TableViewRowAnimation animation)
{
    return animation == TableViewRowAnimation::Fade || animation == TableViewRowAnimation::Automatic || animation == TableViewRowAnimation::Middle;
}

}

// Runs when the table already stands in its final layout. Each view that changed is put back to
// its starting frame without animation, and a step that restores its final state is queued in
// `finals`; one animation then runs those steps and moves the leaving views out.
void TableView::animateUpdates(const PendingUpdates& updates, const std::vector<Section>& before, const std::map<IndexPath, gfx::Rect>& oldFrames,
    std::vector<std::pair<std::shared_ptr<View>, TableViewRowAnimation>> leaving)
{
    // Every old row that is still there, by where it is now.
    // Reloaded ones come in anew, by how they were reloaded.
    std::map<IndexPath, IndexPath> origin;
    std::map<IndexPath, TableViewRowAnimation> reloadedRows;
    for (int section = 0; section < static_cast<int>(before.size()); ++section)
        for (int row = 0; row < static_cast<int>(before[static_cast<size_t>(section)].rowHeights.size()); ++row)
            if (auto after = rowAfter(updates, { section, row })) {
                // A reloaded row is kept out of `origin`, so its new cell arrives like an inserted
                // one rather than sliding from its old place.
                if (auto reload = reloadOf(updates, { section, row }))
                    reloadedRows[*after] = *reload;
                else
                    origin[*after] = { section, row };
            }
    std::map<int, int> oldSections;  // now, before
    std::map<int, TableViewRowAnimation> reloadedSections;  // now
    for (int section = 0; section < static_cast<int>(before.size()); ++section)
        if (auto after = sectionAfter(updates, section)) {
            if (auto reload = updates.reloadedSections.find(section); reload != updates.reloadedSections.end())
                reloadedSections[*after] = reload->second;
            else
                oldSections[*after] = section;
        }
    // How a row without an old place comes in, and whether from the opposite side.
    auto arrival = [&](IndexPath path) -> std::pair<TableViewRowAnimation, bool> {
        // Looked up from the most specific to the least: an inserted row's own animation beats
        // that of its section, and insertions beat reloads. A row that matches none of them fades
        // in.
        if (auto row = updates.insertedRows.find(path); row != updates.insertedRows.end())
            return { row->second, false };
        if (auto section = updates.insertedSections.find(path.section); section != updates.insertedSections.end())
            return { section->second, false };
        if (auto row = reloadedRows.find(path); row != reloadedRows.end())
            return { row->second, true };
        if (auto section = reloadedSections.find(path.section); section != reloadedSections.end())
            return { section->second, true };
        return { TableViewRowAnimation::Fade, false };
    };
    std::vector<std::function<void()>> finals;
    View::performWithoutAnimation([&] {
        for (auto& [path, cell] : m_visible) {
            auto to = cell->frame();
            if (auto from = origin.find(path); from != origin.end()) {
                auto found = oldFrames.find(from->second);
                // A row that had no cell before the update has no recorded frame, so its start is
                // worked out from the old geometry. It then slides in from where it would have
                // been.
                auto start = found != oldFrames.end() ? found->second : rowRect(before, from->second, to.width());
                if (start.isEmpty() || start == to)
                    continue;
                // Just the vertical place and the height start from the old values, so a change of
                // width doesn't make the row slide sideways.
                cell->setFrame({ to.minX(), start.minY(), to.width(), start.height() });
                finals.push_back([cell, to] { cell->setFrame(to); });
                continue;
            }
            auto [animation, opposite] = arrival(path);
            cell->setFrame(offstageFrame(to, animation, opposite));
            // Remembered before fading, so a cell that is partly transparent by design gets its
            // own value back instead of 1.
            double alpha = cell->alpha();
            if (fades(animation))
                cell->setAlpha(0);
            finals.push_back([cell, to, alpha] {
                cell->setFrame(to);
                cell->setAlpha(alpha);
            });
        }
        for (auto* views : { &m_headers, &m_footers })
            for (auto& [section, view] : *views) {
                auto to = view->frame();
                auto from = oldSections.find(section);
                if (from == oldSections.end()) {
                    // No row has item -1, so the lookup falls through to the section's own
                    // insertion or reload.
                    auto [animation, opposite] = arrival({ section, -1 });
                    view->setFrame(offstageFrame(to, animation, opposite));
                    double alpha = view->alpha();
                    if (fades(animation))
                        view->setAlpha(0);
                    finals.push_back([view, to, alpha] {
                        view->setFrame(to);
                        view->setAlpha(alpha);
                    });
                    continue;
                }
                // Headers and footers keep their place in their section.
                auto& old = before[static_cast<size_t>(from->second)];
                auto& now = m_sections[static_cast<size_t>(section)];
                // A header follows its section's top; a footer also moves with the rows above it.
                // If the section grows from two 44-point rows to three and its top stays, the
                // footer's shift is -44 and it starts 44 points above its final place.
                double shift = old.top - now.top;
                if (views == &m_footers)
                    shift += sectionRowsHeight(old) - sectionRowsHeight(now);
                if (std::abs(shift) < 0.01)
                    continue;
                view->setFrame(to.offsetBy(0, shift));
                finals.push_back([view, to] { view->setFrame(to); });
            }
        // A tap on a row on its way out would act on a row the table no longer has.
        for (auto& [view, animation] : leaving)
            view->setUserInteractionEnabled(false);
    });
    if (finals.empty() && leaving.empty())
        return;
    // Held weakly: the animations on the leaving views keep this call-back.
    std::weak_ptr<TableView> weakTable = std::static_pointer_cast<TableView>(sharedView());
    std::vector<std::weak_ptr<View>> gone;
    for (auto& [view, animation] : leaving)
        gone.push_back(view);
    // The block uses locals by reference, so it must run before animate returns. The completion
    // runs later and holds just its own weak copies.
    View::animate(m_rowAnimationDuration, 0, ViewAnimationOptions::CurveEaseInOut, [&] {
        for (auto& change : finals)
            change();
        for (auto& [view, animation] : leaving) {
            view->setFrame(offstageFrame(view->frame(), animation));
            if (fades(animation))
                view->setAlpha(0);
        }
    }, [weakTable, gone](bool) {
        auto table = weakTable.lock();
        for (auto& weakView : gone) {
            auto view = weakView.lock();
            if (!view)
                continue;
            // Undone before the cell goes back to the pool; otherwise the next row to reuse it
            // would be invisible and deaf to touches. If the table is gone by then, the view is
            // merely removed.
            view->setAlpha(1);
            view->setUserInteractionEnabled(true);
            if (auto cell = std::dynamic_pointer_cast<TableViewCell>(view); cell && table)
                table->recycle(cell);
            else
                view->removeFromSuperview();
        }
    });
}

void TableView::reloadRows(const std::vector<IndexPath>& paths, TableViewRowAnimation animation)
{
    for (auto& path : paths)
        m_pending.reloadedRows[path] = animation;
    updatesChanged();
}

// `from` is in the old numbering and `to` in the new. A second move of the same row within a batch
// replaces the first.
void TableView::moveRow(IndexPath from, IndexPath to)
{
    m_pending.movedRows[from] = to;
    updatesChanged();
}

void TableView::insertSections(const std::vector<int>& sections, TableViewRowAnimation animation)
{
    for (int section : sections)
        m_pending.insertedSections[section] = animation;
    updatesChanged();
}

void TableView::deleteSections(const std::vector<int>& sections, TableViewRowAnimation animation)
{
    for (int section : sections)
        m_pending.deletedSections[section] = animation;
    updatesChanged();
}

void TableView::reloadSections(const std::vector<int>& sections, TableViewRowAnimation animation)
{
    for (int section : sections)
        m_pending.reloadedSections[section] = animation;
    updatesChanged();
}

// Changes the selection without telling the delegate; touchesEnded does the telling for taps. A
// path past the end, or none, leaves nothing selected.
void TableView::selectRow(std::optional<IndexPath> indexPath, bool animated, TableViewScrollPosition position)
{
    if (m_selected)
        if (auto cell = cellForRow(*m_selected))
            cell->setSelected(false, animated);
    m_selected = indexPath && indexPath->section < numberOfSections() && indexPath->item < numberOfRows(indexPath->section) ? indexPath : std::nullopt;
    if (!m_selected)
        return;
    if (auto cell = cellForRow(*m_selected))
        cell->setSelected(true, animated);
    if (position != TableViewScrollPosition::None)
        scrollToRow(*m_selected, position, animated);
}

// Does nothing unless this very row is the selected one.
void TableView::deselectRow(IndexPath indexPath, bool animated)
{
    if (m_selected != indexPath)
        return;
    m_selected.reset();
    if (auto cell = cellForRow(indexPath))
        cell->setSelected(false, animated);
}

void TableView::scrollToRow(IndexPath indexPath, TableViewScrollPosition position, bool animated)
{
    // An invalid path and a row of zero height both have an empty rectangle, and neither is
    // scrolled to.
    if (rectForRow(indexPath).isEmpty())
        return;
    auto visible = bounds();
    if (position == TableViewScrollPosition::None) {
        // As little as shows it whole.
        auto row = rectForRow(indexPath);
        if (row.minY() < visible.minY())
            position = TableViewScrollPosition::Top;
        else if (row.maxY() > visible.maxY())
            position = TableViewScrollPosition::Bottom;
        else
            return;
    }
    // Kept as a function because it runs again after each measuring pass. For Middle, a 44-point
    // row at 880 has its centre at 902, so a 400-point table scrolls to 702.
    auto destination = [&] {
        auto row = rectForRow(indexPath);
        auto offset = contentOffset();
        switch (position) {
        case TableViewScrollPosition::Top: offset.y = row.minY(); break;
        case TableViewScrollPosition::Middle: offset.y = row.midY() - visible.height() / 2; break;
        case TableViewScrollPosition::Bottom: offset.y = row.maxY() - visible.height(); break;
        case TableViewScrollPosition::None: break;
        }
        // With content shorter than the table the maximum can lie below the minimum, and
        // std::clamp requires the bounds in order.
        offset.y = std::clamp(offset.y, minimumContentOffset().y, std::max(minimumContentOffset().y, maximumContentOffset().y));
        return offset;
    };
    // Rows still estimated where the table is going are measured first, so
    // the row lands where it was asked to once they show.
    auto offset = destination();
    // Measuring can move the target, and a new target can uncover more estimated rows, hence the
    // repeats. Eight passes bound the work should the heights fail to settle.
    for (int pass = 0; pass < 8 && measureRowsIn({ 0, offset.y, visible.width(), visible.height() }, false); ++pass)
        offset = destination();
    setContentOffset(offset, animated);
}

void TableView::scrollToNearestSelectedRow(TableViewScrollPosition position, bool animated)
{
    if (m_selected)
        scrollToRow(*m_selected, position, animated);
}

void TableView::setEditing(bool editing, bool animated)
{
    m_editing = editing;
    // Rows that come on screen later pick up m_editing in configureCell, so the visible ones are
    // enough here.
    for (auto& [indexPath, cell] : m_visible)
        configureCell(cell, indexPath);
    (void)animated;
}

// Brings the cell's editing state and button targets in line with the row. It runs again for the
// same cell on reuse and on each change of editing mode, so it must be repeatable.
void TableView::configureCell(const std::shared_ptr<TableViewCell>& cell, IndexPath indexPath)
{
    auto source = m_dataSource.lock();
    auto delegate = m_tableDelegate.lock();
    bool editable = source && source->canEditRow(*this, indexPath);
    // An editable row without a delegate gets the Delete style; a row that can't be edited gets
    // None whatever the delegate would say.
    cell->setEditingStyle(editable && delegate ? delegate->editingStyleForRow(*this, indexPath)
                                               : (editable ? TableViewCellEditingStyle::Delete : TableViewCellEditingStyle::None));
    cell->setShowsReorderControl(source && source->canMoveRow(*this, indexPath));
    cell->setEditing(m_editing);
    // The cell's buttons act on whatever row the cell shows when tapped.
    std::weak_ptr<TableView> weakTable = std::static_pointer_cast<TableView>(sharedView());
    std::weak_ptr<TableViewCell> weakCell = cell;
    auto commit = [weakTable, weakCell](TableViewCellEditingStyle style) {
        auto table = weakTable.lock();
        auto shown = weakCell.lock();
        if (!table || !shown)
            return;
        // Looked up at the moment of the tap: updates may have shifted the row since the cell was
        // configured. A cell no longer visible has no path, and nothing is committed.
        auto path = table->indexPathForCell(*shown);
        auto source = table->m_dataSource.lock();
        if (path && source)
            source->commitEditing(*table, style, *path);
    };
    // Old targets go first, or a reused cell would commit once for each time it had been
    // configured.
    cell->deleteConfirmationButton()->removeTarget(this);
    cell->deleteConfirmationButton()->addTarget(this, ControlEvent::TouchUpInside, [commit](Control&) { commit(TableViewCellEditingStyle::Delete); });
    cell->editingControl()->removeTarget(this);
    cell->editingControl()->addTarget(this, ControlEvent::TouchUpInside, [commit, weakCell](Control&) {
        // This control commits insertions alone; a deletion is committed by the confirmation
        // button.
        if (auto shown = weakCell.lock(); shown && shown->editingStyle() == TableViewCellEditingStyle::Insert)
            commit(TableViewCellEditingStyle::Insert);
    });
    if (auto button = cell->accessoryButton()) {
        button->removeTarget(this);
        // Weak pointers here as above: the button keeps this call-back, and a strong one would
        // make the cell keep itself and the table alive.
        button->addTarget(this, ControlEvent::TouchUpInside, [weakTable, weakCell](Control&) {
            auto table = weakTable.lock();
            auto shown = weakCell.lock();
            if (!table || !shown)
                return;
            if (auto path = table->indexPathForCell(*shown))
                if (auto delegate = table->m_tableDelegate.lock())
                    delegate->accessoryButtonTapped(*table, *path);
        });
    }
}

// The delegate's view is preferred, then one made from the title. With neither the answer is null,
// and the section keeps its reserved height as blank space. The delegate hears of headers about to
// show, but not of footers.
std::shared_ptr<View> TableView::makeHeader(int index, bool footer)
{
    auto delegate = m_tableDelegate.lock();
    auto& section = m_sections[static_cast<size_t>(index)];
    double height = footer ? section.footerHeight : section.headerHeight;
    std::shared_ptr<View> view = delegate ? (footer ? delegate->viewForFooter(*this, index) : delegate->viewForHeader(*this, index)) : nullptr;
    auto& title = footer ? section.footerTitle : section.headerTitle;
    if (!view && title)
        view = titleView(*title, bounds().width(), height, m_style == TableViewStyle::Grouped);
    if (view && delegate && !footer)
        delegate->willDisplayHeaderView(*this, view, index);
    return view;
}

void TableView::placeSeparator(TableViewCell& cell)
{
    // Reused cells bring their line along, so it is searched for by type before a new one is made.
    std::shared_ptr<View> line;
    for (auto& subview : cell.subviews())
        if (std::dynamic_pointer_cast<RowSeparator>(subview))
            line = subview;
    if (m_separatorStyle == TableViewCellSeparatorStyle::None) {
        if (line)
            line->removeFromSuperview();
        return;
    }
    if (!line) {
        line = std::make_shared<RowSeparator>();
        line->setUserInteractionEnabled(false);
        line->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleTopMargin);
        cell.addSubview(line);
    }
    // Each pass lays the line out again: only a change may ask for a frame.
    auto area = cell.bounds();
    auto colour = m_separatorColor.value_or(gfx::Color::grey(0.78));
    if (line->backgroundColor() != colour)
        line->setBackgroundColor(colour);
    // Half a point high along the bottom edge, starting 16 points in and running to the right
    // edge.
    line->setFrame({ 16, area.maxY() - 0.5, std::max(0.0, area.width() - 16), 0.5 });
    // Reordering subviews just when needed keeps this from asking for another layout on each pass.
    if (cell.subviews().back() != line)
        cell.bringSubviewToFront(line);
}

// Settles the geometry first, then walks the sections, showing what meets the visible area and
// retiring the rest. Scrolling, reloads and aborted reorders all rely on this one pass to put
// views where they belong.
void TableView::layoutSubviews()
{
    ScrollView::layoutSubviews();
    // A new width can rewrap text, so the measured heights are thrown away and rows start from
    // their estimates again.
    if (std::abs(contentSize().width - bounds().width()) > 0.5)
        rebuildGeometry();
    auto source = m_dataSource.lock();
    // Each row measured may move the offset (rows above the top keep what
    // shows still), and with it which rows show: measure until settled.
    for (int pass = 0; pass < 8 && source && measureRowsIn(bounds(), true); ++pass) { }
    // Read after the measuring passes, as those may have moved the offset.
    auto visible = bounds();
    std::map<IndexPath, std::shared_ptr<TableViewCell>> kept;
    for (int index = 0; index < numberOfSections() && source; ++index) {
        auto& section = m_sections[static_cast<size_t>(index)];
        for (bool footer : { false, true }) {
            auto& views = footer ? m_footers : m_headers;
            double height = footer ? section.footerHeight : section.headerHeight;
            // The footer sits at the end of its section, so its top is the section's bottom less
            // its own height.
            double top = footer ? rectForSection(index).maxY() - height : section.top;
            gfx::Rect frame(0, top, visible.width(), height);
            if (height > 0 && frame.intersects(visible)) {
                if (!views.contains(index))
                    if (auto view = makeHeader(index, footer)) {
                        views[index] = view;
                        addSubview(view);
                    }
                if (auto found = views.find(index); found != views.end())
                    found->second->setFrame(frame);
            } else if (auto found = views.find(index); found != views.end()) {
                // Headers and footers aren't pooled; one that scrolls off is dropped and made anew
                // when it returns.
                found->second->removeFromSuperview();
                views.erase(found);
            }
        }
        for (int row = 0; row < numberOfRows(index); ++row) {
            IndexPath path { index, row };
            if (!rectForRow(path).intersects(visible))
                continue;
            auto cell = shownCell(path);
            // Cells still in use move over to `kept`, so whatever remains in m_visible after the
            // loop has left the screen and can be recycled.
            m_visible.erase(path);
            // Catches a row still unmeasured after the passes above. Its frame is asked for
            // afterwards because the measuring may change it.
            measureRow(*cell, path);
            auto frame = rectForRow(path);
            // A cell being dragged follows the finger through touchesMoved, and a layout in
            // between must not pull it back.
            if (m_reorderFrom != path)
                cell->setFrame(frame);
            kept[path] = cell;
            placeSeparator(*cell);
        }
    }
    for (auto& [path, cell] : m_visible)
        recycle(cell);
    m_visible = std::move(kept);
    if (m_reorderFrom)
        if (auto cell = cellForRow(*m_reorderFrom))
            bringSubviewToFront(cell);
}

// While editing, a touch on a reorder handle goes to the table itself instead of the cell, so the
// table's own touch methods can run the drag.
std::shared_ptr<View> TableView::hitTest(gfx::Point point, const Event* event)
{
    if (m_editing && pointInside(point, event) && !isHidden() && isUserInteractionEnabled())
        for (auto& [path, cell] : m_visible) {
            auto handle = cell->reorderControlRect();
            if (!handle.isEmpty() && cell->convertRect(handle, this).contains(point))
                return sharedView();
        }
    return ScrollView::hitTest(point, event);
}

void TableView::touchesBegan(const TouchSet& touches, const Event&)
{
    // A touch that merely stops the coasting table must not select the row under it.
    if (endDecelerationForTouch())
        return;
    if (touches.empty())
        return;
    auto point = touches.front()->locationIn(this);
    auto path = indexPathForRow(point);
    if (m_editing && path)
        if (auto cell = cellForRow(*path); cell && cell->convertRect(cell->reorderControlRect(), this).contains(point)) {
            m_reorderFrom = path;
            m_reorderTo = *path;
            // The distance from the cell's top to the finger. Touched at y 110 with the cell at
            // 88, it is 22, and subtracting it on each move keeps the cell from jumping to the
            // finger.
            m_reorderGrab = point.y - cell->frame().minY();
            // Otherwise the scroll view would pan with the same finger; endReorder turns it on
            // again.
            panGestureRecognizer()->setEnabled(false);
            return;
        }
    bool selectable = m_editing ? m_allowsSelectionDuringEditing : m_allowsSelection;
    if (!path || !selectable)
        return;
    m_touchedRow = path;
    if (auto cell = cellForRow(*path))
        cell->setHighlighted(true);
}

void TableView::touchesMoved(const TouchSet& touches, const Event&)
{
    if (touches.empty() || !m_reorderFrom)
        return;
    auto point = touches.front()->locationIn(this);
    auto cell = cellForRow(*m_reorderFrom);
    if (!cell)
        return;
    auto frame = cell->frame();
    cell->setFrame({ frame.minX(), point.y - m_reorderGrab, frame.width(), frame.height() });
    bringSubviewToFront(cell);
    // The landing row: within the dragged row's section, where its centre is.
    int section = m_reorderFrom->section;
    // With 44-point rows from y 0, a centre at 100 is past the ends of rows 0 and 1 (44 and 88)
    // but short of 132, so the target is row 2. Below the last row, the last one stays the target.
    double centre = point.y - m_reorderGrab + frame.height() / 2;
    int rows = numberOfRows(section);
    int target = rows - 1;
    for (int row = 0; row < rows; ++row)
        if (centre < rectForRow({ section, row }).maxY()) {
            target = row;
            break;
        }
    m_reorderTo = { section, std::max(target, 0) };
}

void TableView::endReorder(bool commit)
{
    auto from = *m_reorderFrom;
    // Cleared before any layout, because layoutSubviews leaves the frame of the row being dragged
    // alone and the cell would stay where it was dropped.
    m_reorderFrom.reset();
    panGestureRecognizer()->setEnabled(isScrollEnabled());
    if (commit && from != m_reorderTo)
        if (auto source = m_dataSource.lock()) {
            // The source changes its data first: outside a batch, moveRow applies at once and
            // reads the new order from it.
            source->moveRow(*this, from, m_reorderTo);
            moveRow(from, m_reorderTo);
            return;
        }
    // Nothing moved, so a plain layout puts the cell back in its row.
    setNeedsLayout();
    layoutIfNeeded();
}

void TableView::touchesEnded(const TouchSet&, const Event&)
{
    if (m_reorderFrom) {
        endReorder(true);
        return;
    }
    if (!m_touchedRow)
        return;
    auto path = *m_touchedRow;
    // Cleared before the delegate is called, so the finished touch leaves no state behind for what
    // the delegate does next.
    m_touchedRow.reset();
    if (auto cell = cellForRow(path))
        cell->setHighlighted(false);
    auto delegate = m_tableDelegate.lock();
    // The delegate may pass the path on, choose another row or refuse with nothing; without a
    // delegate the touched row is taken.
    std::optional<IndexPath> chosen = delegate ? delegate->willSelectRow(*this, path) : path;
    if (!chosen)
        return;
    if (m_selected && m_selected != chosen) {
        auto previous = *m_selected;
        // The old row is deselected and reported before the new one is selected, so the delegate
        // sees the two in that order. Tapping the selected row again skips this but still reports
        // a selection.
        deselectRow(previous, false);
        if (delegate)
            delegate->didDeselectRow(*this, previous);
    }
    selectRow(chosen, false, TableViewScrollPosition::None);
    if (delegate)
        delegate->didSelectRow(*this, *chosen);
}

// A cancelled drag puts the row back without telling the data source, and a cancelled tap just
// loses its highlight and selects nothing.
void TableView::touchesCancelled(const TouchSet&, const Event&)
{
    if (m_reorderFrom)
        endReorder(false);
    if (m_touchedRow)
        if (auto cell = cellForRow(*m_touchedRow))
            cell->setHighlighted(false);
    m_touchedRow.reset();
}

}
