// One endless column of a picker, recycling a few row views as it scrolls.
#pragma once

#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ornivel {

class FPPickerDrum;

class FPPickerDrumDataSource {
public:
    virtual ~FPPickerDrumDataSource() = default;
    virtual int64_t numberOfRowsInPickerDrum(FPPickerDrum&) = 0;
};

// Optional answers: nullopt or null means "not answered".
class FPPickerDrumDelegate {
public:
    virtual ~FPPickerDrumDelegate() = default;
    virtual std::optional<double> rowHeightInPickerDrum(FPPickerDrum&) { return std::nullopt; }
    // pickerDrum:viewForRow:reusingView:, pickerDrum:titleForRow:, pickerDrum:didSelectRow:
    virtual std::shared_ptr<ui::View> pickerDrumViewForRow(FPPickerDrum&, int64_t /*row*/, std::shared_ptr<ui::View> /*reusing*/) { return nullptr; }
    virtual std::optional<std::string> pickerDrumTitleForRow(FPPickerDrum&, int64_t /*row*/) { return std::nullopt; }
    virtual bool respondsToDidSelectRow() const { return false; }
    virtual void pickerDrumDidSelectRow(FPPickerDrum&, int64_t /*row*/) { }
};

// One endless column of a picker: a few row views in a scroll view 10,000
// rows tall, recycled one at a time as the user scrolls, wrapping modulo the
// row count, snapping to whole rows and reporting the row in the middle.
class FPPickerDrum : public ui::View, public ui::ScrollViewDelegate {
public:
    static std::shared_ptr<FPPickerDrum> create(gfx::Rect frame = {});

    static constexpr int64_t contentRows = 10000;
    static constexpr int64_t middleSlot = 5000;

    void setDataSource(std::weak_ptr<FPPickerDrumDataSource>);
    void setDelegate(std::weak_ptr<FPPickerDrumDelegate>);
    void setForegroundColor(gfx::Color color) { m_foregroundColor = color; }
    gfx::Color foregroundColor() const { return m_foregroundColor; }

    void reload();
    void selectRow(int64_t row, bool animated);
    int64_t selectedRow() const { return m_centerContentIndex; }
    int64_t centerContentIndex() const { return m_centerContentIndex; }
    double rowHeight();

    int64_t rowNumberFromIndex(int64_t contentIndex) const;
    std::shared_ptr<ui::View> viewForIndex(int64_t contentIndex, std::shared_ptr<ui::View> reusing);
    std::string titleForIndex(int64_t contentIndex);
    void setCenterContentIndex(int64_t contentIndex);
    int64_t calcViewIndex(int64_t index, int64_t incremental) const;
    enum class Direction { Up, Down };
    void scrollWithDirection(Direction);
    gfx::Image foregroundImage() const;
    void refreshViews();
    void adjustContentOffset();

    // For tests and the picker: the row views, top to bottom in scroll order.
    const std::shared_ptr<ui::ScrollView>& scrollView() const { return m_scrollView; }
    const std::vector<std::shared_ptr<ui::View>>& rowViews() const { return m_rowViews; }
    int64_t viewCount() const { return m_VIEW_NUM; }

    void layoutSubviews() override;

    // ui::ScrollViewDelegate
    void scrollViewDidScroll(ui::ScrollView&) override;
    void scrollViewDidEndDecelerating(ui::ScrollView&) override;
    void scrollViewDidEndDragging(ui::ScrollView&, bool) override;

    // Places a row view at a rectangle of the drum, keeping a quarter-turned
    // view's own width and height swapped.
    static void placeRowView(ui::View&, const gfx::Rect&);

protected:
    explicit FPPickerDrum(gfx::Rect frame);

private:
    void customInit();
    void scheduleFade(const std::shared_ptr<ui::View>&, int64_t offset);

    double m_VIEW_WIDTH { 0 };
    double m_VIEW_HEIGHT { 0 };
    int64_t m_VIEW_NUM { 0 };
    int64_t m_ROW_NUM { 0 };
    int64_t m_topContentIndex { middleSlot };
    int64_t m_topViewIndex { 0 };
    int64_t m_bottomViewIndex { 0 };
    std::shared_ptr<ui::ImageView> m_imageView;
    std::shared_ptr<ui::ScrollView> m_scrollView;
    bool m_didLoad { false };
    std::weak_ptr<FPPickerDrumDataSource> m_dataSource;
    std::weak_ptr<FPPickerDrumDelegate> m_delegate;
    gfx::Color m_foregroundColor { gfx::Color::white().withAlpha(0) };
    int64_t m_centerContentIndex { 0 };
    // The row views in the scroll view's order (recycled in place).
    std::vector<std::shared_ptr<ui::View>> m_rowViews;
    bool m_refreshing { false };
};

} // namespace ornivel
