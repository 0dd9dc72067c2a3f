#pragma once

#include "platform/ui/ScrollView.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace px {

class PXGridView;

// What a grid shows: square cells of one side, how many, and each cell.
class PXGridViewDataSource {
public:
    virtual ~PXGridViewDataSource() = default;
    virtual int cellDimension() = 0;
    virtual size_t numberOfItemsInGridView(PXGridView&) = 0;
    // Normally made with dequeueReusableCellWithReuseIdentifier.
    virtual std::shared_ptr<ui::View> gridView(PXGridView&, size_t index) = 0;
};

// A vertically scrolling grid of square cells with equal gaps between them
// and at both sides. Only the rows on screen have cells; cells that scroll
// away are recycled for the rows that come into view.
class PXGridView : public ui::ScrollView {
public:
    using CellClass = std::function<std::shared_ptr<ui::View>(gfx::Rect frame)>;

    static std::shared_ptr<PXGridView> create(gfx::Rect frame = {});

    std::shared_ptr<PXGridViewDataSource> dataSource() const { return m_dataSource; }
    void setDataSource(std::shared_ptr<PXGridViewDataSource>);

    void registerClass(CellClass, const std::string& reuseIdentifier);
    // A recycled cell of any kind, else a new one of the identifier's class
    // (d by d at the origin); null for an identifier never registered.
    std::shared_ptr<ui::View> dequeueReusableCellWithReuseIdentifier(const std::string&, size_t index);
    std::shared_ptr<ui::View> cellForIndex(size_t index);
    std::vector<std::shared_ptr<ui::View>> visibleCells() const;
    std::shared_ptr<ui::View> visibleCellForIndex(size_t index) const;
    void centerIndex(size_t index);
    void scrollToBottom();
    // After items were removed: every cell is fetched again.
    void cellsDeleted();

    int64_t approximateIndexOfCenter() const;
    int64_t rowsThatFit() const;
    int64_t cellsPerRow() const;
    float centerSpacing() const;
    gfx::Size computeContentSize() const;
    gfx::Rect centeredFrameForIndex(size_t index) const;
    gfx::Point centerForIndex(size_t index) const;
    size_t freeCellCount() const { return m_freeCells.size(); }

    void layoutSubviews() override;

protected:
    explicit PXGridView(gfx::Rect frame);

private:
    int dimension() const;
    size_t itemCount();
    void recycle(size_t index);

    std::map<std::string, CellClass> m_cellClassMap;
    std::map<size_t, std::shared_ptr<ui::View>> m_visibleCellMap;
    std::set<std::shared_ptr<ui::View>> m_freeCells;
    int64_t m_lastLayoutStartIndex { -1 };
    int64_t m_lastLayoutEndIndex { -1 };
    std::shared_ptr<PXGridViewDataSource> m_dataSource;
};

}
