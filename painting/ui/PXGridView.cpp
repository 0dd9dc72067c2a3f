// A vertically scrolling grid of square cells, with cells only for the rows on screen.
#include "painting/ui/PXGridView.h"

#include "painting/render/SharpCenter.h"

#include <algorithm>
#include <cmath>

namespace px {

namespace {

// The narrowest gap, in points, that cellsPerRow() accepts before it gives up a cell.
constexpr int64_t minimumGap = 6;

}

std::shared_ptr<PXGridView> PXGridView::create(gfx::Rect frame)
{
    struct Made : PXGridView {
        explicit Made(gfx::Rect f) : PXGridView(f) { }
    };
    return std::make_shared<Made>(frame);
}

PXGridView::PXGridView(gfx::Rect frame)
    : ScrollView(frame)
{
}

void PXGridView::setDataSource(std::shared_ptr<PXGridViewDataSource> source)
{
    m_dataSource = std::move(source);
    setNeedsLayout();
}

int PXGridView::dimension() const
{
    // A side below one point would make every row infinitely many.
    return m_dataSource ? std::max(1, m_dataSource->cellDimension()) : 1;
}

size_t PXGridView::itemCount()
{
    return m_dataSource ? m_dataSource->numberOfItemsInGridView(*this) : 0;
}

int64_t PXGridView::cellsPerRow() const
{
    int64_t width = int64_t(bounds().width());
    int64_t d = dimension();
    // A row of n cells has n + 1 gaps, counting both sides. With width 320 and side 75, 4 cells
    // leave 20 points, or 4 per gap, which is under the minimum, so the row holds 3.
    int64_t n = width / d;
    if (n > 0 && (width - d * n) / (n + 1) < minimumGap)
        --n;
    // However narrow the grid, each row holds a cell.
    return std::max<int64_t>(n, 1);
}

int64_t PXGridView::rowsThatFit() const
{
    // One fewer than the cell sides that fit in the height, with gaps ignored: 480 / 75 gives 6,
    // so 5.
    return std::max<int64_t>(0, int64_t(bounds().height()) / dimension() - 1);
}

float PXGridView::centerSpacing() const
{
    // The distance between neighbouring centres, a side plus a gap. For width 320, side 75 and 3
    // cells it is 395 / 4 = 98.75, so each gap is 23.75. Rows use the same distance.
    return float(bounds().width() + dimension()) / float(cellsPerRow() + 1);
}

gfx::Point PXGridView::centerForIndex(size_t index) const
{
    int64_t perRow = cellsPerRow();
    double spacing = centerSpacing();
    double half = dimension() / 2.0;
    auto column = int64_t(index) % perRow, row = int64_t(index) / perRow;
    return { (column + 1) * spacing - half, (row + 1) * spacing - half };
}

gfx::Size PXGridView::computeContentSize() const
{
    size_t count = m_dataSource ? m_dataSource->numberOfItemsInGridView(const_cast<PXGridView&>(*this)) : 0;
    int64_t perRow = cellsPerRow();
    // One row more than the items fill: 7 items at 3 per row fill 3 rows, and the height is that
    // of 4.
    int64_t rows = int64_t(count) / perRow + 1 + (int64_t(count) % perRow ? 1 : 0);
    return { frame().width(), centerSpacing() * double(rows) };
}

gfx::Rect PXGridView::centeredFrameForIndex(size_t index) const
{
    int64_t perRow = cellsPerRow();
    double spacing = centerSpacing();
    double d = dimension();
    auto column = int64_t(index) % perRow, row = int64_t(index) / perRow;
    // This y is the scroll offset that puts the row mid-view, not the cell's own position. With
    // the sizes above, height 480 and index 10, the cell's top is 320 and the offset 320 - 202.5 =
    // 117.5. Early rows clamp to 0.
    double y = (row + 1) * spacing - d - (bounds().height() - d) / 2;
    return { (column + 1) * spacing - d, std::max(0.0, y), d, d };
}

int64_t PXGridView::approximateIndexOfCenter() const
{
    double spacing = centerSpacing();
    auto b = bounds();
    // An estimate from position alone; it is not limited to the number of items.
    return cellsPerRow() * int64_t(b.midY() / spacing) + int64_t(b.midX() / spacing);
}

void PXGridView::registerClass(CellClass cellClass, const std::string& reuseIdentifier)
{
    m_cellClassMap[reuseIdentifier] = std::move(cellClass);
}

std::shared_ptr<ui::View> PXGridView::dequeueReusableCellWithReuseIdentifier(const std::string& identifier, size_t)
{
    if (!m_freeCells.empty()) {
        auto cell = *m_freeCells.begin();
        // A cell handed out must leave the free set, or two indices could receive the same view.
        m_freeCells.erase(m_freeCells.begin());
        return cell;
    }
    auto made = m_cellClassMap.find(identifier);
    if (made == m_cellClassMap.end())
        return nullptr;
    double d = dimension();
    return made->second({ 0, 0, d, d });
}

std::shared_ptr<ui::View> PXGridView::cellForIndex(size_t index)
{
    if (auto cell = visibleCellForIndex(index))
        return cell;
    // A cell made here is neither placed in the grid nor entered in the visible map.
    return m_dataSource ? m_dataSource->gridView(*this, index) : nullptr;
}

std::vector<std::shared_ptr<ui::View>> PXGridView::visibleCells() const
{
    std::vector<std::shared_ptr<ui::View>> cells;
    for (auto const& [index, cell] : m_visibleCellMap)
        cells.push_back(cell);
    return cells;
}

std::shared_ptr<ui::View> PXGridView::visibleCellForIndex(size_t index) const
{
    auto found = m_visibleCellMap.find(index);
    return found == m_visibleCellMap.end() ? nullptr : found->second;
}

void PXGridView::recycle(size_t index)
{
    auto found = m_visibleCellMap.find(index);
    if (found == m_visibleCellMap.end())
        return;
    // The free set takes its reference before the map entry is erased. Being out of its superview
    // is what makes layoutSubviews() insert the cell again.
    m_freeCells.insert(found->second);
    found->second->removeFromSuperview();
    m_visibleCellMap.erase(found);
}

void PXGridView::layoutSubviews()
{
    ScrollView::layoutSubviews();
    setContentSize(computeContentSize());
    double spacing = centerSpacing();
    int64_t perRow = cellsPerRow();
    double y = std::trunc(contentOffset().y);
    // Whole rows, with the end exclusive. At offset 200, spacing 98.75, height 480 and 3 per row,
    // first is 6 and end is 21.
    int64_t first = perRow * int64_t(std::trunc(y / spacing));
    int64_t end = perRow * (int64_t(std::trunc((bounds().height() + y) / spacing)) + 1);
    // Scrolling within the same rows needs no new cells.
    if (first == m_lastLayoutStartIndex && end == m_lastLayoutEndIndex)
        return;
    int64_t count = int64_t(itemCount());
    first = std::max<int64_t>(first, 0);
    end = std::min(end, count);

    // Indices are gathered first because recycle() erases from the map, which would break the loop
    // over it.
    std::vector<size_t> leaving;
    for (auto const& [index, cell] : m_visibleCellMap)
        if (int64_t(index) < first || int64_t(index) > end)
            leaving.push_back(index);
    // Recycling comes before fetching, so the data source can reuse these cells in the same pass.
    for (auto index : leaving)
        recycle(index);

    for (int64_t index = first; index < end; ++index) {
        auto cell = visibleCellForIndex(size_t(index));
        if (!cell && m_dataSource)
            cell = m_dataSource->gridView(*this, size_t(index));
        if (!cell)
            continue;
        if (!cell->superview())
            insertSubview(cell, 0);
        setSharpCenter(*cell, centerForIndex(size_t(index)));
        m_visibleCellMap[size_t(index)] = cell;
    }
    m_lastLayoutStartIndex = first;
    m_lastLayoutEndIndex = end;
}

void PXGridView::cellsDeleted()
{
    // After a deletion the indices no longer match their cells, so all of them go to the free set
    // and the remembered range is reset.
    std::vector<size_t> all;
    for (auto const& [index, cell] : m_visibleCellMap)
        all.push_back(index);
    for (auto index : all)
        recycle(index);
    m_visibleCellMap.clear();
    m_lastLayoutStartIndex = -1;
    m_lastLayoutEndIndex = -1;
    setNeedsLayout();
}

void PXGridView::scrollToBottom()
{
    auto size = computeContentSize();
    // The item count may have changed since the last layout, so the size is refreshed before
    // scrolling to its end.
    setContentSize(size);
    scrollRectToVisible({ 0, size.height - 10, 1, 10 }, false);
    flashScrollIndicators();
}

void PXGridView::centerIndex(size_t index)
{
    size_t count = itemCount();
    // With 3 per row and 5 rows, 16 items are centred but 15 are not. An index past the end also
    // goes to the bottom.
    if (index < count && int64_t(count) > cellsPerRow() * rowsThatFit())
        setContentOffset({ 0, centeredFrameForIndex(index).minY() });
    else
        scrollToBottom();
}

}
