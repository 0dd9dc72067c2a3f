// The picker of endless columns: forwarding between its drums and its own
// data source and delegate.
#include "components/FPPickerView.h"

#include <cmath>
#include <numbers>

namespace ornivel {

std::shared_ptr<FPPickerView> FPPickerView::create(gfx::Rect frame)
{
    struct Made : FPPickerView {
        explicit Made(gfx::Rect f) : FPPickerView(f) { }
    };
    // No columns exist yet; the first layout, reload or selection builds them.
    return std::make_shared<Made>(frame);
}

FPPickerView::FPPickerView(gfx::Rect frame)
    : ui::View(frame)
{
}

void FPPickerView::setDataSource(std::weak_ptr<FPPickerViewDataSource> source)
{
    if (source.lock() == m_dataSource.lock())
        return;
    m_dataSource = std::move(source);
    // As in the drum, a new source or delegate only marks the columns stale, so several can be set
    // before the one rebuild.
    m_didLoad = false;
}

void FPPickerView::setDelegate(std::weak_ptr<FPPickerViewDelegate> delegate)
{
    if (delegate.lock() == m_delegate.lock())
        return;
    m_delegate = std::move(delegate);
    m_didLoad = false;
}

void FPPickerView::reloadComponent(int64_t component)
{
    // Lets callers reload or select before the first layout. A component out of range is then
    // ignored.
    if (!m_didLoad)
        buildColumns();
    if (component >= 0 && component < static_cast<int64_t>(m_drums.size()))
        m_drums[component]->reload();
}

void FPPickerView::selectRow(int64_t row, int64_t component, bool animated)
{
    if (!m_didLoad)
        buildColumns();
    if (component >= 0 && component < static_cast<int64_t>(m_drums.size()))
        m_drums[component]->selectRow(row, animated);
}

int64_t FPPickerView::selectedRowInComponent(int64_t component) const
{
    // Being const, this does not build columns; it answers 0 until they exist and for a component
    // out of range.
    if (component < 0 || component >= static_cast<int64_t>(m_drums.size()))
        return 0;
    return m_drums[component]->selectedRow();
}

double FPPickerView::widthForComponent(int64_t component)
{
    if (auto delegate = m_delegate.lock())
        if (auto width = delegate->pickerViewWidthForComponent(*this, component))
            return *width;
    // Zero stands for no width given, and buildColumns() replaces it with an equal share.
    return 0;
}

void FPPickerView::layoutSubviews()
{
    ui::View::layoutSubviews();
    if (!m_didLoad)
        buildColumns();
}

void FPPickerView::buildColumns()
{
    auto source = m_dataSource.lock();
    // With no source the count is 0, and the loop at the end removes every drum.
    int64_t count = source ? source->numberOfComponentsInPickerView(*this) : 0;
    double x = 0;
    auto size = bounds().size;
    auto self = std::static_pointer_cast<FPPickerView>(sharedView());
    for (int64_t i = 0; i < count; ++i) {
        double w = widthForComponent(i);
        if (w == 0)
            w = size.width / static_cast<double>(count);
        gfx::Rect frame { x, 0, w, size.height };
        // Existing drums are kept and updated across rebuilds; only missing ones are made.
        if (i >= static_cast<int64_t>(m_drums.size())) {
            auto drum = FPPickerDrum::create(frame);
            m_drums.push_back(drum);
            addSubview(drum);
        }
        auto& drum = m_drums[i];
        drum->setFrame(frame);
        // The tag carries the column number. The drum callbacks below read it back to tell columns
        // apart, so it must be set before the reload.
        drum->setTag(static_cast<int>(i));
        drum->setBackgroundColor(gfx::Color::clear());
        // Set before the reload, which draws the foreground image in this colour.
        drum->setForegroundColor(m_foregroundColor);
        // The drum keeps both as weak pointers, so the picker can own its drums without an
        // ownership cycle.
        drum->setDataSource(std::shared_ptr<FPPickerDrumDataSource>(self, this));
        drum->setDelegate(std::shared_ptr<FPPickerDrumDelegate>(self, this));
        // Set before the reload, because that calls the delegate. A delegate that then calls
        // selectRow() or reloadComponent() would otherwise start a second build inside this one.
        m_didLoad = true;
        drum->reload();
        x += w;
    }
    while (static_cast<int64_t>(m_drums.size()) > count) {
        m_drums.back()->removeFromSuperview();
        m_drums.pop_back();
    }
    // Needed when the count is 0, as the loop that sets the flag has not run.
    m_didLoad = true;
}

int64_t FPPickerView::numberOfRowsInPickerDrum(FPPickerDrum& drum)
{
    auto source = m_dataSource.lock();
    return source ? source->pickerViewNumberOfRowsInComponent(*this, drum.tag()) : 0;
}

std::optional<double> FPPickerView::rowHeightInPickerDrum(FPPickerDrum& drum)
{
    if (auto delegate = m_delegate.lock())
        if (auto height = delegate->pickerViewRowHeightForComponent(*this, drum.tag()))
            return height;
    // Always gives a height, so the drum's own fallback is not used while the picker is its
    // delegate.
    return std::ceil(bounds().size.height / 3);
}

std::shared_ptr<ui::View> FPPickerView::pickerDrumViewForRow(FPPickerDrum& drum, int64_t row, std::shared_ptr<ui::View> reusing)
{
    if (auto delegate = m_delegate.lock())
        return delegate->pickerViewViewForRow(*this, row, drum.tag(), std::move(reusing));
    return nullptr;
}

std::optional<std::string> FPPickerView::pickerDrumTitleForRow(FPPickerDrum& drum, int64_t row)
{
    if (auto delegate = m_delegate.lock())
        if (auto title = delegate->pickerViewTitleForRow(*this, row, drum.tag()))
            return title;
    // A placeholder made of column and row: column 1, row 4 reads "1 - 4".
    return std::to_string(drum.tag()) + " - " + std::to_string(row);
}

void FPPickerView::pickerDrumDidSelectRow(FPPickerDrum& drum, int64_t a)
{
    auto delegate = m_delegate.lock();
    if (!delegate || !delegate->respondsToDidSelectRow())
        return;
    // The delegate hears of the selection before any row is restyled, and also for rows 0 to 3,
    // which return below without restyling.
    delegate->pickerViewDidSelectRow(*this, a, drum.tag());
    std::shared_ptr<ui::View> views[5];
    for (int i = 0; i < 5; ++i)
        views[i] = viewWithTag(static_cast<int>(a - 3 + i));
    if (a < 4)
        return;
    static constexpr double alphas[5] = { 0.35, 0.75, 1.0, 0.75, 0.35 };
    auto self = std::static_pointer_cast<FPPickerView>(sharedView());
    // The block captures locals by reference, so it relies on being run before this call returns.
    ui::View::animate(0.2, [&] {
        for (int i = 0; i < 5; ++i)
            if (views[i])
                views[i]->setAlpha(alphas[i]);
        // The first pass records a quarter turn as the base transform, along with the picker's own
        // transform; later passes reuse both.
        if (!defaultTransformBool) {
            if (views[2]) {
                views[2]->setTransform(gfx::AffineTransform::identity());
                views[2]->setTransform(gfx::AffineTransform::rotation(std::numbers::pi / 2));
                defaultTransform = views[2]->transform();
            } else {
                defaultTransform = gfx::AffineTransform::rotation(std::numbers::pi / 2);
            }
            defaultTransformView = transform();
            defaultTransformBool = true;
            for (int i : { 0, 1, 3, 4 })
                if (views[i])
                    views[i]->setTransform(defaultTransform);
        } else {
            // Puts all five back to the unscaled quarter turn. Without this the scaling below
            // would pile up, and a row at 0.7 would shrink to 0.49 on the next pass.
            for (auto& view : views)
                if (view)
                    view->setTransform(defaultTransform);
            setTransform(defaultTransformView);
            setAlpha(1);
        }
        // Must follow the reset above, since scaled() builds on the current transform. The factors
        // by distance, 0.7 and 0.5, match those in the drum's scheduleFade().
        for (int i : { 1, 3 })
            if (views[i])
                views[i]->setTransform(views[i]->transform().scaled(0.7, 0.7));
        for (int i : { 0, 4 })
            if (views[i])
                views[i]->setTransform(views[i]->transform().scaled(0.5, 0.5));
    });
}

} // namespace ornivel
