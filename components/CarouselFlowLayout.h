#pragma once

#include "components/CarouselFlowLayoutSpacingMode.h"
#include "platform/ui/CollectionViewFlowLayout.h"

#include <memory>

// A one-row carousel: the item nearest the middle shows at full size and
// opacity, its neighbours scaled, faded and shifted by their distance from
// it, and a scroll comes to rest with the nearest item centred.
namespace ornivel {

class CarouselFlowLayout : public ui::CollectionViewFlowLayout {
public:
    static std::shared_ptr<CarouselFlowLayout> create() { return std::make_shared<CarouselFlowLayout>(); }

    double sideItemScale { 0.6 };
    double sideItemAlpha { 0.6 };
    double sideItemShift { 0 };
    // Read when the collection view's size or the scroll direction next changes.
    CarouselFlowLayoutSpacingMode spacingMode { CarouselFlowLayoutSpacingMode::fixed(40) };

    // Recomputes the section insets and the line spacing for the collection view's size.
    void updateLayout();
    // Applies the per-item alpha, scale, z order and shift for the current scroll position.
    void transformLayoutAttributes(ui::CollectionViewLayoutAttributes&) const;

    void prepare() override;
    // Every change of the bounds (a scroll too) places the items afresh; an
    // unchanged one does not, or each layout pass would ask for the next.
    bool shouldInvalidateLayout(const gfx::Rect& newBounds) const override { return newBounds != m_preparedBounds; }
    std::vector<ui::CollectionViewLayoutAttributes> layoutAttributesForElements(const gfx::Rect&) const override;
    gfx::Point targetContentOffset(gfx::Point proposed, gfx::Point velocity) const override;

private:
    // The size and direction the insets and spacing were computed for.
    struct LayoutState {
        gfx::Size size;
        ui::CollectionViewScrollDirection direction { ui::CollectionViewScrollDirection::Horizontal };
        bool operator==(const LayoutState&) const = default;
    };
    LayoutState m_state;
    gfx::Rect m_preparedBounds;
};

} // namespace ornivel
