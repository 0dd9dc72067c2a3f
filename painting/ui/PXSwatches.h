#pragma once

#include "painting/ui/PXColorDragging.h"
#include "painting/ui/PXColorSourceView.h"

#include <memory>

namespace ui {
class ImageView;
}

namespace px {

class PXSwatches;

// Told about taps on the swatch grid.
class PXSwatchesDelegate {
public:
    virtual ~PXSwatchesDelegate() = default;
    virtual void setColor(PXColor::Ptr) = 0;
    virtual void doubleTapped(PXSwatches&) = 0;
};

// A grid of 45-point cells showing the engine's stored swatches. A tap on
// a filled cell picks its colour, a tap on an empty cell stores the paint
// colour there, a double tap tells the delegate. Colours drag out of it and
// into it: dropped on a cell, a colour fills it (and leaves its old cell
// when it came from this grid).
class PXSwatches : public PXColorSourceView, public PXColorDragging {
public:
    static constexpr double cellSize = 45;

    static std::shared_ptr<PXSwatches> create(gfx::Rect frame);

    std::shared_ptr<PXSwatchesDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<PXSwatchesDelegate> delegate) { m_delegate = std::move(delegate); }

    long highlightIndex() const { return m_highlightIndex; }
    void setHighlightIndex(long);
    long initialIndex() const { return m_initialIndex; }
    const PXColor::Ptr& highlightColor() const { return m_highlightColor; }
    const PXColor::Ptr& tappedColor() const { return m_tappedColor; }
    const std::shared_ptr<ui::ImageView>& shadowOverlay() const { return m_shadowOverlay; }

    long swatchesPerRow() const;
    long numRows() const;
    long indexAtPoint(gfx::Point) const;
    gfx::Rect rectForSwatchIndex(long) const;
    void drawSwatchInRect(gfx::Context&, const gfx::Rect&, const PXColor::Ptr&) const;
    // The stored swatch of a cell; none for an empty cell or a negative index.
    static PXColor::Ptr swatchAt(long index);

    PXColor::Ptr color() const override { return m_tappedColor; }
    void dragEnded() override;

    void dragMoved(const ui::Touch&, PXDragChip&, PXColorSourceView&) override;
    void dragExited() override;
    bool dragEnded(const ui::Touch&, PXDragChip&, PXColorSourceView&, gfx::Point& destination) override;

    void touchesBegan(const ui::TouchSet&, const ui::Event&) override;
    void touchesMoved(const ui::TouchSet&, const ui::Event&) override;
    void touchesEnded(const ui::TouchSet&, const ui::Event&) override;

    void draw(gfx::Context&, gfx::Rect dirty) override;

protected:
    explicit PXSwatches(gfx::Rect frame);
    void frameDidChange(const gfx::Rect& oldFrame) override;

private:
    void buildInsetShadowView();
    void redrawCell(long index);

    std::weak_ptr<PXSwatchesDelegate> m_delegate;
    long m_highlightIndex { -1 };
    long m_initialIndex { -1 };
    PXColor::Ptr m_highlightColor;
    PXColor::Ptr m_tappedColor;
    std::shared_ptr<ui::ImageView> m_shadowOverlay;
};

}
