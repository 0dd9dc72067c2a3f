// One endless column of a picker, recycling a few row views as it scrolls.
#include "components/FPPickerDrum.h"

#include "platform/base/DispatchQueue.h"
#include "platform/gfx/ImageContext.h"
#include "platform/ui/Label.h"

#include <cmath>

namespace ornivel {

std::shared_ptr<FPPickerDrum> FPPickerDrum::create(gfx::Rect frame)
{
    struct Made : FPPickerDrum {
        explicit Made(gfx::Rect f) : FPPickerDrum(f) { }
    };
    // customInit() calls sharedView(), which needs an owning shared_ptr, so it runs after
    // make_shared and not in the constructor.
    auto drum = std::make_shared<Made>(frame);
    drum->customInit();
    return drum;
}

FPPickerDrum::FPPickerDrum(gfx::Rect frame)
    : ui::View(frame)
{
}

void FPPickerDrum::customInit()
{
    m_didLoad = false;
    m_centerContentIndex = 0;
    m_foregroundColor = gfx::Color::white().withAlpha(0);
    auto flexible = ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight;
    m_imageView = ui::ImageView::create(bounds());
    m_imageView->setAutoresizingMask(flexible);
    // The image lies over the rows, so it must let touches through to the scroll view.
    m_imageView->setUserInteractionEnabled(false);
    addSubview(m_imageView);
    m_scrollView = ui::ScrollView::create(bounds());
    m_scrollView->setAutoresizingMask(flexible);
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    m_scrollView->setShowsVerticalScrollIndicator(false);
    m_scrollView->setPagingEnabled(false);
    // The aliasing constructor points at the delegate base while sharing the drum's own reference
    // count, so no second, independent owner arises.
    m_scrollView->setDelegate(std::shared_ptr<ui::ScrollViewDelegate>(sharedView(), this));
    // Index 0 puts the scroll view under the image view, which lets the foreground cover the rows.
    insertSubview(m_scrollView, 0);
}

void FPPickerDrum::setDataSource(std::weak_ptr<FPPickerDrumDataSource> source)
{
    // Two empty or expired pointers also compare equal. A real change only clears m_didLoad; the
    // rows are rebuilt at the next layout, reload or selection.
    if (source.lock() == m_dataSource.lock())
        return;
    m_dataSource = std::move(source);
    m_didLoad = false;
}

void FPPickerDrum::setDelegate(std::weak_ptr<FPPickerDrumDelegate> delegate)
{
    if (delegate.lock() == m_delegate.lock())
        return;
    m_delegate = std::move(delegate);
    m_didLoad = false;
}

void FPPickerDrum::reload()
{
    // Without this, layoutSubviews() would return early while the width is unchanged.
    m_didLoad = false;
    layoutSubviews();
}

void FPPickerDrum::selectRow(int64_t row, bool)
{
    // Stored before the rebuild, so setCenterContentIndex() finds no change and a row within range
    // is not reported to the delegate. A row that has to wrap is reported: -1 of 10 rows becomes
    // 9.
    m_centerContentIndex = row;
    // A loaded drum keeps its measured row height and count and only rebuilds its views. Otherwise
    // the full layout must run first to obtain them.
    if (m_didLoad) {
        m_didLoad = false;
        refreshViews();
    } else {
        layoutSubviews();
    }
}

double FPPickerDrum::rowHeight()
{
    if (auto delegate = m_delegate.lock())
        if (auto height = delegate->rowHeightInPickerDrum(*this))
            return *height;
    // A third of the height, rounded up: a drum 200 high gets rows of 67.
    return std::ceil(bounds().size.height / 3);
}

void FPPickerDrum::layoutSubviews()
{
    ui::View::layoutSubviews();
    // Only a reload, a new selection or a change of size rebuilds the rows:
    // scrolling must keep them.
    if (m_didLoad && m_VIEW_WIDTH == bounds().size.width)
        return;
    m_scrollView->setFrame(bounds());
    m_VIEW_NUM = 0;
    m_VIEW_WIDTH = bounds().size.width;
    // The row height and count must be set before the two calls below, since the image needs the
    // height and the rows need both.
    m_VIEW_HEIGHT = rowHeight();
    auto source = m_dataSource.lock();
    m_ROW_NUM = source ? source->numberOfRowsInPickerDrum(*this) : 0;
    m_imageView->setImage(foregroundImage());
    refreshViews();
}

gfx::Image FPPickerDrum::foregroundImage() const
{
    auto size = bounds().size;
    if (size.width <= 0 || size.height <= 0)
        return {};
    gfx::ImageContext context(size, false, 1);
    auto& g = context.context();
    g.setFillColor(m_foregroundColor);
    g.fillRect({ 0, 0, size.width, size.height });
    // Cuts a clear band one row high out of the fill, so the middle row shows through. In a drum
    // 300 high with rows of 100 it runs from 100 to 200.
    g.clearRect({ 0, (size.height - m_VIEW_HEIGHT) / 2, size.width, m_VIEW_HEIGHT });
    return context.takeImage();
}

int64_t FPPickerDrum::rowNumberFromIndex(int64_t k) const
{
    if (m_ROW_NUM == 0)
        return k;
    // Wraps one lap below zero: with 10 rows, -1 gives 9 and 12 gives 2. An index below -10 stays
    // negative, and the callers' range checks reject it. With no rows the index comes back
    // unchanged and those checks reject it as well.
    return (k + m_ROW_NUM) % m_ROW_NUM;
}

// Null means that there is no such row, no delegate or no view from it; the callers then fall back
// to a label with titleForIndex().
std::shared_ptr<ui::View> FPPickerDrum::viewForIndex(int64_t k, std::shared_ptr<ui::View> reusing)
{
    int64_t row = rowNumberFromIndex(k);
    if (row < 0 || row >= m_ROW_NUM)
        return nullptr;
    if (auto delegate = m_delegate.lock())
        return delegate->pickerDrumViewForRow(*this, row, std::move(reusing));
    return nullptr;
}

std::string FPPickerDrum::titleForIndex(int64_t k)
{
    int64_t row = rowNumberFromIndex(k);
    if (row < 0 || row >= m_ROW_NUM)
        return "";
    if (auto delegate = m_delegate.lock())
        if (auto title = delegate->pickerDrumTitleForRow(*this, row))
            return *title;
    return "";
}

void FPPickerDrum::setCenterContentIndex(int64_t k)
{
    int64_t row = m_ROW_NUM > 0 ? (k + m_ROW_NUM) % m_ROW_NUM : 0;
    if (row == m_centerContentIndex)
        return;
    // Stored before the callback, so a delegate that asks for selectedRow() gets the new row.
    m_centerContentIndex = row;
    if (auto delegate = m_delegate.lock(); delegate && delegate->respondsToDidSelectRow())
        delegate->pickerDrumDidSelectRow(*this, row);
}

int64_t FPPickerDrum::calcViewIndex(int64_t index, int64_t incremental) const
{
    // Steps around the ring of row views. Adding m_VIEW_NUM keeps a step back from 0 positive:
    // with 5 views, 0 and -1 give 4. There must be at least one view, as the count is the divisor.
    return (index + incremental + m_VIEW_NUM) % m_VIEW_NUM;
}

void FPPickerDrum::placeRowView(ui::View& view, const gfx::Rect& rect)
{
    // In a rotation matrix b outweighs a once the turn passes 45 degrees, which marks the view as
    // lying on its side.
    auto t = view.transform();
    if (std::abs(t.b) > std::abs(t.a)) {
        // Turned a quarter: its own width runs along the drum's height.
        double sx = std::hypot(t.a, t.b), sy = std::hypot(t.c, t.d);
        view.setBounds({ 0, 0, rect.size.height / sx, rect.size.width / sy });
        view.setCenter({ rect.origin.x + rect.size.width / 2, rect.origin.y + rect.size.height / 2 });
        return;
    }
    view.setFrame(rect);
}

void FPPickerDrum::scheduleFade(const std::shared_ptr<ui::View>& view, int64_t offset)
{
    // Held weakly, so a row dropped within the delay can be freed and the block then does nothing.
    std::weak_ptr<ui::View> weak = view;
    base::DispatchQueue::main().asyncAfter(0.1, [weak, offset] {
        auto row = weak.lock();
        if (!row)
            return;
        switch (std::abs(offset)) {
        case 0:
            row->setAlpha(1);
            break;
        case 1:
            row->setAlpha(0.75);
            // Scales on top of the transform the view already has, which preserves a rotation set
            // on it earlier.
            row->setTransform(row->transform().scaled(0.7, 0.7));
            break;
        case 2:
            row->setAlpha(0.45);
            row->setTransform(row->transform().scaled(0.5, 0.5));
            break;
        default:
            row->setAlpha(0);
            row->setTransform(row->transform().scaled(0.5, 0.5));
            break;
        }
    });
}

void FPPickerDrum::refreshViews()
{
    // Keeps scrollViewDidScroll() from recycling rows that are only half built, should the offset
    // change below report back to it.
    m_refreshing = true;
    for (auto& view : m_rowViews)
        view->removeFromSuperview();
    m_rowViews.clear();
    // Wraps the stored selection to the current row count, which may have shrunk since it was
    // made.
    setCenterContentIndex(m_centerContentIndex);

    double h = m_VIEW_HEIGHT;
    if (h <= 0) {
        m_refreshing = false;
        return;
    }
    // Enough rows to cover the drum plus spares, and odd so that one is in the middle. For a
    // height of 300 and rows of 100 it is 2 * 1 + 3 = 5; a drum lower than one row still gets 3.
    m_VIEW_NUM = 2 * static_cast<int64_t>(std::ceil((bounds().size.height - h) / (2 * h))) + 3;
    int64_t t = m_VIEW_NUM / 2;
    m_scrollView->setContentSize({ 0, contentRows * h });
    // Starting at slot 5000 of 10000 leaves about the same long travel in both directions, which
    // makes the column seem endless.
    m_scrollView->setContentOffset({ 0, middleSlot * h });
    // Top of the first view. With 5 rows of 100 in 300 it is 500000 + 100 - 200 + 5 = 499905, so
    // the middle view starts at 500105, inside the clear band from 500100 to 500200.
    double y = m_scrollView->contentOffset().y + (m_scrollView->bounds().size.height - h) / 2 - t * h + 5;
    for (int64_t i = 0; i < m_VIEW_NUM; ++i) {
        int64_t a = i - t;
        int64_t k = m_centerContentIndex + a;
        auto view = viewForIndex(k, nullptr);
        if (view) {
            // The tag is one less than the content index and is not wrapped. FPPickerView finds
            // rows by this tag, so both places that set it must agree with its search.
            view->setTag(static_cast<int>(k - 1));
            scheduleFade(view, a);
        } else {
            auto label = ui::Label::create();
            label->setTextAlignment(gfx::TextAlignment::Center);
            label->setText(titleForIndex(k));
            view = label;
        }
        // Ten less than the row height; with the 5 added to y this leaves a gap of 5 above and
        // below.
        placeRowView(*view, { 0, y, m_VIEW_WIDTH, h - 10 });
        m_scrollView->addSubview(view);
        m_rowViews.push_back(view);
        y += h;
    }
    // From here m_topContentIndex names the slot that matches the scroll offset, and the two view
    // indices mark the ends of the ring.
    m_topContentIndex = middleSlot;
    m_topViewIndex = 0;
    m_bottomViewIndex = m_VIEW_NUM - 1;
    m_didLoad = true;
    m_refreshing = false;
}

void FPPickerDrum::scrollViewDidScroll(ui::ScrollView& scrollView)
{
    if (m_refreshing || m_VIEW_HEIGHT <= 0 || m_rowViews.empty())
        return;
    // Distance in rows between the offset and the current slot, rounded to the nearest whole row
    // below. At offset 500160 with rows of 100 and slot 5000 it is 1.6, so two rows are recycled.
    double b = scrollView.contentOffset().y / m_VIEW_HEIGHT - static_cast<double>(m_topContentIndex);
    auto n = static_cast<int64_t>(std::abs(b) + 0.5);
    // One row at a time, so that each row passing the middle goes through setCenterContentIndex()
    // and none is skipped.
    for (int64_t i = 0; i < n; ++i)
        scrollWithDirection(b < 0 ? Direction::Up : Direction::Down);
}

void FPPickerDrum::scrollWithDirection(Direction direction)
{
    bool up = direction == Direction::Up;
    // Scrolling up takes the bottom view to reuse above the others; scrolling down takes the top
    // one to reuse below.
    int64_t p = up ? m_bottomViewIndex : m_topViewIndex;
    int64_t d = up ? -1 : 1;
    if (p < 0 || p >= static_cast<int64_t>(m_rowViews.size()))
        return;
    m_topContentIndex += d;
    setCenterContentIndex(m_centerContentIndex + d);
    int64_t c = m_centerContentIndex;
    // Counted from the centre after it has moved and wrapped. With 5 views, going down from 4 to 5
    // needs row 5 + 4 - 2 = 7 at the bottom; going up from 4 to 3 needs row 1 at the top.
    int64_t k = up ? c - m_VIEW_NUM / 2 : c + m_VIEW_NUM - 1 - m_VIEW_NUM / 2;
    auto recycled = m_rowViews[p];
    auto view = viewForIndex(k, recycled);
    if (view) {
        view->setTag(static_cast<int>(k - 1));
        if (view != recycled) {
            // The transform is copied first because placeRowView() reads it to decide how to fit
            // the frame.
            view->setTransform(recycled->transform());
            placeRowView(*view, recycled->frame());
            m_scrollView->insertSubviewAbove(view, recycled);
            recycled->removeFromSuperview();
            m_rowViews[p] = view;
        }
    } else if (auto label = std::dynamic_pointer_cast<ui::Label>(recycled)) {
        label->setText(titleForIndex(k));
        view = label;
    } else {
        view = recycled;
    }
    auto center = view->center();
    // Moves the view past the whole ring, 500 points for 5 views of 100, so it lands just beyond
    // the opposite end. Moving the centre works whatever transform the view has.
    view->setCenter({ center.x, center.y + m_VIEW_HEIGHT * static_cast<double>(m_VIEW_NUM * d) });
    // Both ends step together: after one step down, top 0 and bottom 4 become 1 and 0.
    m_topViewIndex = calcViewIndex(m_topViewIndex, d);
    m_bottomViewIndex = calcViewIndex(m_bottomViewIndex, d);
}

void FPPickerDrum::adjustContentOffset()
{
    // The slot of the row now in the middle, so the snap never travels further than to the row
    // already reported.
    double target = m_VIEW_HEIGHT * static_cast<double>(m_topContentIndex);
    auto scroll = m_scrollView;
    ui::View::animate(0.25, 0, ui::ViewAnimationOptions::BeginFromCurrentState, [scroll, target] {
        scroll->setContentOffset({ 0, target });
    });
}

void FPPickerDrum::scrollViewDidEndDecelerating(ui::ScrollView&)
{
    adjustContentOffset();
}

void FPPickerDrum::scrollViewDidEndDragging(ui::ScrollView&, bool)
{
    adjustContentOffset();
}

} // namespace ornivel
