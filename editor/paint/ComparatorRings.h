#pragma once
// White rings drawn behind a colour comparator on a dark panel, so that each
// of its two circles is outlined whatever the colour it shows.

#include "platform/ui/View.h"

#include <memory>

namespace px {
class PXColorComparator;
}

namespace ornivel {

class ComparatorRings : public ui::View {
public:
    static std::shared_ptr<ComparatorRings> create();

    // Follows the comparator's frame and circles; the rings lie just outside them.
    void placeBehind(px::PXColorComparator&);

    static constexpr double ringWidth = 1.5;

protected:
    ComparatorRings();
    void draw(gfx::Context&, gfx::Rect dirty) override;

private:
    gfx::Rect m_leftCircle;
    gfx::Rect m_rightCircle;
};

} // namespace ornivel
