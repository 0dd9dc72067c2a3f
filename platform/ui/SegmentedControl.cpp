// A row of segments, one selected.
#include "platform/ui/SegmentedControl.h"

#include "platform/gfx/AttributedString.h"
#include "platform/gfx/Context.h"
#include "platform/gfx/Path.h"
#include "platform/gfx/TextLayout.h"
#include "platform/ui/Touch.h"

#include <cmath>

namespace ui {

std::shared_ptr<SegmentedControl> SegmentedControl::create(std::vector<std::string> items, gfx::Rect frame)
{
    // The protected constructor is reached through this local subclass, as make_shared needs a
    // public one.
    struct Made : SegmentedControl {
        Made(std::vector<std::string> i, gfx::Rect f) : SegmentedControl(std::move(i), f) { }
    };
    return std::make_shared<Made>(std::move(items), frame);
}

SegmentedControl::SegmentedControl(std::vector<std::string> items, gfx::Rect frame)
    : Control(frame)
    , m_titles(std::move(items))
{
    setDrawsContent(true);
}

void SegmentedControl::insertSegment(std::string title, size_t index)
{
    // An index past the end appends.
    index = std::min(index, m_titles.size());
    m_titles.insert(m_titles.begin() + static_cast<std::ptrdiff_t>(index), std::move(title));
    // The selection stays with its segment, not its number: with 1 selected, inserting at 0 or 1
    // makes it 2. With nothing selected, -1 is below every index and stays as it is.
    if (m_selected >= static_cast<int>(index))
        ++m_selected;
    invalidateIntrinsicContentSize();
    setNeedsDisplay();
}

void SegmentedControl::removeSegment(size_t index)
{
    if (index >= m_titles.size())
        return;
    m_titles.erase(m_titles.begin() + static_cast<std::ptrdiff_t>(index));
    // Removing the selected segment leaves none selected, while removing an earlier one shifts the
    // selection down: with 2 selected, removing 0 makes it 1.
    if (m_selected == static_cast<int>(index))
        m_selected = noSegment;
    else if (m_selected > static_cast<int>(index))
        --m_selected;
    invalidateIntrinsicContentSize();
    setNeedsDisplay();
}

void SegmentedControl::removeAllSegments()
{
    m_titles.clear();
    m_selected = noSegment;
    setNeedsDisplay();
}

void SegmentedControl::setTitle(std::string title, size_t index)
{
    if (index < m_titles.size()) {
        m_titles[index] = std::move(title);
        setNeedsDisplay();
    }
}

void SegmentedControl::setSelectedSegmentIndex(int index)
{
    // An index outside the segments, noSegment included, clears the selection. No action is sent
    // from here, so a selection made by code is silent; endTracking sends the action for a tap.
    m_selected = index >= 0 && index < static_cast<int>(m_titles.size()) ? index : noSegment;
    setNeedsDisplay();
}

int SegmentedControl::segmentAt(gfx::Point point) const
{
    auto area = bounds();
    // The test for no segments also keeps the count from being zero in the division below.
    if (m_titles.empty() || !area.contains(point))
        return noSegment;
    double width = area.width() / static_cast<double>(m_titles.size());
    // With three segments across 300, x = 250 gives 250 / 100, cut to segment 2. The cap keeps a
    // point at the far edge, where the division can reach the count, in the last segment.
    return std::min(static_cast<int>((point.x - area.minX()) / width), static_cast<int>(m_titles.size()) - 1);
}

void SegmentedControl::endTracking(const Touch* touch, const Event*)
{
    if (!touch)
        return;
    // Where the touch ends decides the segment. Ending outside the control, or on the segment
    // already selected, changes nothing and sends nothing.
    int segment = segmentAt(touch->locationIn(this));
    if (segment == noSegment || segment == m_selected)
        return;
    // The selection is stored before the action goes out, so that a handler reading it sees the
    // new segment.
    setSelectedSegmentIndex(segment);
    sendActions(ControlEvent::ValueChanged);
}

gfx::Size SegmentedControl::intrinsicContentSize() const
{
    double widest = 0;
    for (auto& title : m_titles)
        widest = std::max(widest, gfx::AttributedString(title, { .font = gfx::Font::systemFont(13) }).boundingSize().width);
    // The segments share one width, so the widest title sets it for all: a widest title of 40 and
    // three segments give (40 + 20) * 3 = 180.
    return { std::ceil((widest + 20) * static_cast<double>(m_titles.size())), 32 };
}

void SegmentedControl::draw(gfx::Context& context, gfx::Rect)
{
    auto area = bounds().insetBy(0.5, 0.5);
    auto tint = tintColor();
    context.setFillColor(gfx::Color::grey(0.93));
    context.fill(gfx::Path::roundedRect(area, 7));
    // An empty control shows just its background, and the division by the count below is never
    // reached with zero.
    if (m_titles.empty())
        return;
    double width = area.width() / static_cast<double>(m_titles.size());
    for (size_t index = 0; index < m_titles.size(); ++index) {
        gfx::Rect segment(area.minX() + width * static_cast<double>(index), area.minY(), width, area.height());
        bool selected = static_cast<int>(index) == m_selected;
        if (selected) {
            context.setFillColor(isEnabled() ? tint : gfx::Color::grey(0.7));
            context.fill(gfx::Path::roundedRect(segment.insetBy(2, 2), 6));
        }
        gfx::TextAttributes attributes;
        attributes.font = gfx::Font::systemFont(13, selected ? gfx::FontWeight::Semibold : gfx::FontWeight::Regular);
        attributes.foregroundColor = selected ? gfx::Color::white() : gfx::Color::black();
        gfx::ParagraphStyle paragraph;
        paragraph.alignment = gfx::TextAlignment::Center;
        paragraph.lineBreakMode = gfx::LineBreakMode::TruncatingTail;
        attributes.paragraphStyle = paragraph;
        // The title has 4 free on each side of its segment. Its layout is built first because the
        // measured height is needed to centre it vertically.
        gfx::TextLayout layout(gfx::AttributedString(m_titles[index], attributes), { segment.width() - 8, 1 });
        layout.draw(context, { segment.minX() + 4, segment.midY() - layout.size().height / 2 });
    }
}

}
