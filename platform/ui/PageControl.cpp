// A row of page dots; a tap beside the current dot moves one page.
#include "platform/ui/PageControl.h"

#include "platform/gfx/Context.h"
#include "platform/ui/Touch.h"

#include <algorithm>

namespace ui {

namespace {
constexpr double dotSize = 7;
constexpr double dotSpacing = 9;
}

std::shared_ptr<PageControl> PageControl::create(gfx::Rect frame)
{
    struct Made : PageControl {
        explicit Made(gfx::Rect f) : PageControl(f) { }
    };
    return std::make_shared<Made>(frame);
}

PageControl::PageControl(gfx::Rect frame) : Control(frame)
{
    setDrawsContent(true);
}

void PageControl::setNumberOfPages(int pages)
{
    m_pages = std::max(pages, 0);
    // The inner max keeps the upper bound at 0 when there are no pages, as clamp needs bounds in
    // order. Going from five pages to three moves a current page of 4 to 2.
    m_current = std::clamp(m_current, 0, std::max(m_pages - 1, 0));
    invalidateIntrinsicContentSize();
    updateVisibility();
    setNeedsDisplay();
}

void PageControl::setCurrentPage(int page)
{
    m_current = std::clamp(page, 0, std::max(m_pages - 1, 0));
    setNeedsDisplay();
}

void PageControl::setHidesForSinglePage(bool hides)
{
    m_hidesForSinglePage = hides;
    updateVisibility();
}

void PageControl::updateVisibility()
{
    // Without the option, visibility is left to the app.
    if (m_hidesForSinglePage)
        setHidden(m_pages <= 1);
}

void PageControl::endTracking(const Touch* touch, const Event*)
{
    if (!touch || !isTouchInside() || m_pages == 0)
        return;
    double width = m_pages * dotSize + (m_pages - 1) * dotSpacing;
    // The centre of the current dot. Three pages make a row of 3 * 7 + 2 * 9 = 39; in bounds 100
    // wide it starts at 30.5, and page 1 is centred on 50.
    double currentX = bounds().midX() - width / 2 + m_current * (dotSize + dotSpacing) + dotSize / 2;
    int page = touch->locationIn(this).x < currentX ? m_current - 1 : m_current + 1;
    // A tap beyond the first or last page changes nothing and sends no action.
    if (page < 0 || page >= m_pages)
        return;
    setCurrentPage(page);
    // Sent only for taps; setCurrentPage() alone stays silent.
    sendActions(ControlEvent::ValueChanged);
}

gfx::Size PageControl::intrinsicContentSize() const
{
    // Wider than the dots, to leave room for taps: three pages give 66 for a row of 39.
    return { m_pages * (dotSize + dotSpacing) + 2 * dotSpacing, 26 };
}

void PageControl::draw(gfx::Context& context, gfx::Rect)
{
    auto area = bounds();
    double width = m_pages * dotSize + (m_pages - 1) * dotSpacing;
    double x = area.midX() - width / 2;
    for (int page = 0; page < m_pages; ++page) {
        bool current = page == m_current;
        context.setFillColor(current ? m_currentTint.value_or(gfx::Color::white()) : m_pageTint.value_or(gfx::Color::white().withAlpha(0.3)));
        context.fillEllipse({ x + page * (dotSize + dotSpacing), area.midY() - dotSize / 2, dotSize, dotSize });
    }
}

}
