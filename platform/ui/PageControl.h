/*
 * Draws one dot per page and turns a tap into a step to the previous or next page. Both setters
 * clamp the current page to the page count, and endTracking() goes through setCurrentPage() before
 * it sends value-changed, so listeners read the new page.
 */
#pragma once

#include "platform/ui/Control.h"

#include <memory>
#include <optional>

namespace ui {

// A row of dots, one per page; a tap on either side of the current dot
// moves one page that way and sends value-changed.
class PageControl : public Control {
public:
    static std::shared_ptr<PageControl> create(gfx::Rect frame = {});

    int numberOfPages() const { return m_pages; }
    void setNumberOfPages(int);
    int currentPage() const { return m_current; }
    void setCurrentPage(int);
    bool hidesForSinglePage() const { return m_hidesForSinglePage; }
    void setHidesForSinglePage(bool);
    std::optional<gfx::Color> pageIndicatorTintColor() const { return m_pageTint; }
    void setPageIndicatorTintColor(std::optional<gfx::Color> color) { m_pageTint = color; setNeedsDisplay(); }
    std::optional<gfx::Color> currentPageIndicatorTintColor() const { return m_currentTint; }
    void setCurrentPageIndicatorTintColor(std::optional<gfx::Color> color) { m_currentTint = color; setNeedsDisplay(); }

    void endTracking(const Touch*, const Event*) override;
    void draw(gfx::Context&, gfx::Rect) override;
    gfx::Size intrinsicContentSize() const override;

protected:
    explicit PageControl(gfx::Rect frame);

private:
    void updateVisibility();

    int m_pages { 0 };
    // Stays within 0 and m_pages - 1, and is 0 when there are no pages.
    int m_current { 0 };
    bool m_hidesForSinglePage { false };
    // Unset tints are resolved in draw(): white at 0.3 alpha here, solid white for the current
    // dot.
    std::optional<gfx::Color> m_pageTint;
    std::optional<gfx::Color> m_currentTint;
};

}
