// What the stamp and blend-mode pickers share: a strip of items scrolling under a fixed marker.
#include "painting/ui/PXStripPicker.h"

#include "platform/ui/Application.h"

#include <algorithm>

namespace px {

// Keeps a scrolling strip, the frames of its items and the selected index in step. A subclass
// installs the strip first, then lays out its items, which records their frames, sets the insets
// and chooses item 0. Taps, calls and the end of a scroll all meet in chooseItemAtIndex(), which
// scrolls and, when the selection changes, sends the action. Offsets and snapping are computed
// from the recorded frames, so these must match the views in the strip.
PXStripPicker::PXStripPicker(gfx::Rect frame)
    : ui::View(frame)
{
}

void PXStripPicker::installScrollView(gfx::Rect stripFrame)
{
    m_scrollView = PXScrollView::create(stripFrame);
    m_scrollView->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    m_scrollView->setBackgroundColor(std::nullopt);
    m_scrollView->setOpaque(false);
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    auto self = std::static_pointer_cast<PXStripPicker>(sharedView());
    // This pointer shares the picker's ownership but points at its delegate base.
    m_scrollView->setDelegate(std::shared_ptr<ui::ScrollViewDelegate>(self, static_cast<ui::ScrollViewDelegate*>(this)));
    insertSubview(m_scrollView, 0);
}

gfx::Rect PXStripPicker::itemFrame(size_t index) const
{
    return index < m_buttonBounds.size() ? m_buttonBounds[index] : gfx::Rect {};
}

// With five items index 9 becomes 4, and so does noSelection; with no items the result is 0.
size_t PXStripPicker::clampedIndex(size_t index) const
{
    size_t count = itemCount();
    return count == 0 ? 0 : std::min(index, count - 1);
}

void PXStripPicker::layoutItems(const std::vector<float>& widths, const std::function<void(size_t, gfx::Rect)>& makeItem)
{
    // Walks a copy, because removing a view changes the strip's own list.
    for (auto& view : std::vector(m_scrollView->subviews()))
        view->removeFromSuperview();
    m_buttonBounds.clear();
    float contentWidth = 0;
    for (float width : widths)
        contentWidth += width;
    double stripHeight = m_scrollView->frame().size.height;
    m_scrollView->setContentSize({ contentWidth, stripHeight });
    float x = 0;
    for (size_t i = 0; i < widths.size(); ++i) {
        gfx::Rect frame { x, 0, widths[i], stripHeight };
        makeItem(i, frame);
        m_buttonBounds.push_back(frame);
        x += widths[i];
    }
    // Needs the frames of the first and last items, so it runs after the loop.
    updateContentInsets();
    chooseItemAtIndex(0);
}

void PXStripPicker::updateContentInsets()
{
    double middle = bounds().midX();
    gfx::Rect first = itemFrame(0);
    gfx::Rect last = itemFrame(m_buttonBounds.empty() ? 0 : m_buttonBounds.size() - 1);
    // In a picker 320 wide with a first item of 60 and a last of 80, the left inset is 130 and the
    // right 120, just enough to centre either one.
    m_scrollView->setContentInset({ 0, middle - first.midX(), 0, middle - last.size.width / 2 });
}

// With items 60 wide in a picker 320 wide, item 2 has its middle at 150 and needs offset 150 - 160
// = -10. An unknown index counts as an empty frame at 0.
gfx::Point PXStripPicker::contentOffsetForIndex(size_t index) const
{
    float mid = static_cast<float>(itemFrame(index).midX());
    float centre = static_cast<float>(bounds().midX()) - static_cast<float>(itemFrame(0).minX());
    return { mid - centre, 0 };
}

void PXStripPicker::chooseItemAtIndex(size_t index, bool animated)
{
    size_t chosen = clampedIndex(index);
    // Scrolls even when the selection stays the same, so a short drag springs back to the centred
    // item.
    m_scrollView->setContentOffset(contentOffsetForIndex(chosen), animated);
    // An index past the end stands for the last item: asking for the item
    // already chosen, however it is named, sends nothing.
    if (chosen == m_selectedIndex)
        return;
    // Set before sending, so the receiver already reads the new index.
    m_selectedIndex = chosen;
    sendAction();
}

// Choosing the same item afterwards sends nothing, since it is already the selected one.
void PXStripPicker::selectSilently(size_t index)
{
    size_t chosen = clampedIndex(index);
    m_scrollView->setContentOffset(contentOffsetForIndex(chosen), false);
    m_selectedIndex = chosen;
}

void PXStripPicker::sendAction()
{
    if (m_action.empty())
        return;
    auto self = sharedView();
    // A target that has gone away counts as none, and the action goes up the chain.
    if (auto receiver = m_target.lock()) {
        ui::Application::shared().sendAction(m_action, receiver, self);
        return;
    }
    // No target: the first responder's chain (the strip after a touch), else
    // the chain from this picker up to its screen.
    if (ui::Application::shared().sendAction(m_action, nullptr, self))
        return;
    if (auto performer = targetForAction(m_action, self))
        performer->performAction(m_action, self);
}

void PXStripPicker::snapToItem()
{
    // Reverses contentOffsetForIndex(): offset -10 in a picker 320 wide gives 150, inside the item
    // from 120 to 180.
    float x = static_cast<float>(m_scrollView->contentOffset().x)
        + (static_cast<float>(bounds().midX()) - static_cast<float>(itemFrame(0).minX()));
    for (size_t i = 0; i < m_buttonBounds.size(); ++i) {
        const gfx::Rect& frame = m_buttonBounds[i];
        // Taking the frame's own middle height makes this a purely horizontal test.
        if (frame.contains(gfx::Point { x, frame.midY() })) {
            chooseItemAtIndex(i, true);
            return;
        }
    }
}

void PXStripPicker::scrollViewDidEndDragging(ui::ScrollView&, bool willDecelerate)
{
    // While the strip still glides, snapping waits for the end of the deceleration.
    if (!willDecelerate)
        snapToItem();
}

void PXStripPicker::scrollViewDidEndDecelerating(ui::ScrollView&)
{
    snapToItem();
}

void PXStripPicker::frameDidChange(const gfx::Rect& oldFrame)
{
    // A mere move changes nothing here once the marker exists.
    if (oldFrame.size == frame().size && m_indicatorImageView)
        return;
    buildIndicatorImage();
    configureLayer();
    if (!m_scrollView)
        return;
    updateContentInsets();
    // The centre has moved with the size, so the selected item is brought back under it without an
    // action.
    m_scrollView->setContentOffset(contentOffsetForIndex(m_selectedIndex), false);
}

}
