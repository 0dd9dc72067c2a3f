// The colour picker's phone layout: its cell views on a grid with equal gaps.
#include "painting/ui/PXMatrixView.h"

#include "painting/render/SharpCenter.h"

namespace px {

// Stores the grid's shape and cells, then works out positions only at layout time. The setters
// just mark the layout as stale, so they can be called in any order. layoutSubviews places nothing
// until there are rows, columns and at least one cell.
std::shared_ptr<PXMatrixView> PXMatrixView::create(gfx::Rect frame)
{
    struct Made : PXMatrixView {
        explicit Made(gfx::Rect frame) : PXMatrixView(frame) { }
    };
    return std::make_shared<Made>(frame);
}

PXMatrixView::PXMatrixView(gfx::Rect frame)
    : View(frame)
{
}

void PXMatrixView::setRows(unsigned rows)
{
    m_rows = rows;
    setNeedsLayout();
}

void PXMatrixView::setColumns(unsigned columns)
{
    m_columns = columns;
    setNeedsLayout();
}

void PXMatrixView::setCellViews(std::vector<std::shared_ptr<ui::View>> cells)
{
    // A cell present in both lists is removed here and added again below.
    for (auto& cell : m_cellViews)
        cell->removeFromSuperview();
    m_cellViews = std::move(cells);
    for (auto& cell : m_cellViews)
        addSubview(cell);
    setNeedsLayout();
}

void PXMatrixView::layoutSubviews()
{
    View::layoutSubviews();
    if (m_cellViews.empty() || m_rows == 0 || m_columns == 0)
        return;
    // Single precision, as the layout always was: the cells land on the
    // same whole points.
    auto cellSize = m_cellViews.back()->frame().size;
    float w = static_cast<float>(cellSize.width);
    float h = static_cast<float>(cellSize.height);
    float columns = static_cast<float>(m_columns);
    float rows = static_cast<float>(m_rows);
    // Each axis has one more gap than cells. A width of 320 with 4 columns of 50 leaves 120 for 5
    // gaps of 24, so the centres fall at 49, 123, 197 and 271. Cells too big for the bounds make
    // the gap negative and overlap.
    float gapX = (static_cast<float>(bounds().width()) - columns * w) / (columns + 1);
    float gapY = (static_cast<float>(bounds().height()) - rows * h) / (rows + 1);
    size_t index = 0;
    for (unsigned row = 0; row < m_rows; ++row) {
        for (unsigned column = 0; column < m_columns; ++column, ++index) {
            if (index >= m_cellViews.size())
                return;
            float x = gapX + w / 2 + static_cast<float>(column) * (w + gapX);
            float y = gapY + h / 2 + static_cast<float>(row) * (h + gapY);
            setSharpCenter(*m_cellViews[index], { x, y });
        }
    }
}

}
