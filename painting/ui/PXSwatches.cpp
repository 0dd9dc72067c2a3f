// The grid of the engine's stored swatches: tap to pick or store, drag colours in.
#include "painting/ui/PXSwatches.h"

#include "painting/render/PXActiveState.h"
#include "painting/ui/PXDragChip.h"
#include "painting/model/PXTransparencyDrawing.h"
#include "painting/ui/PXInsetView.h"
#include "painting/ui/PXInterfaceImage.h"
#include "platform/gfx/Context.h"
#include "platform/gfx/ImageContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Touch.h"

#include <cmath>

namespace px {

// Shows colours that live in PXActiveState; the view itself keeps just the state of the current
// touch or drag, where index -1 stands for no cell. Cell positions are computed from the bounds,
// so drawing, taps and drops share the same index arithmetic. A touch first records its cell and
// colour, then the base class follows it; a touch that never moved is handled here as a tap. As a
// drop target the grid previews the dragged colour in the cell under the finger and writes it to
// the store on release.
std::shared_ptr<PXSwatches> PXSwatches::create(gfx::Rect frame)
{
    struct Made : PXSwatches {
        explicit Made(gfx::Rect frame) : PXSwatches(frame) { }
    };
    auto swatches = std::make_shared<Made>(frame);
    swatches->buildInsetShadowView();
    return swatches;
}

PXSwatches::PXSwatches(gfx::Rect frame)
    : PXColorSourceView(frame)
{
    setOpaque(false);
    setBackgroundColor(std::nullopt);
    setDrawsContent(true);
}

// Whole cells: a width of 320 holds 7, with 5 points left over.
long PXSwatches::swatchesPerRow() const
{
    return static_cast<long>(std::floor(bounds().width() / cellSize));
}

long PXSwatches::numRows() const
{
    return static_cast<long>(std::floor(bounds().height() / cellSize));
}

// With 7 cells in a row, the point (100, 50) is in column 2 of row 1, index 9. Truncating first
// makes a point less than one point outside the left or top edge count as inside; further above,
// the index turns negative.
long PXSwatches::indexAtPoint(gfx::Point point) const
{
    double x = std::trunc(point.x);
    double y = std::trunc(point.y);
    return static_cast<long>(std::floor(x / cellSize)) + static_cast<long>(std::floor(y / cellSize)) * swatchesPerRow();
}

gfx::Rect PXSwatches::rectForSwatchIndex(long index) const
{
    // At least one, since a view narrower than a cell would otherwise divide by zero. With 7 in a
    // row, index 9 gives the cell at (90, 45).
    long perRow = std::max(1L, swatchesPerRow());
    return { static_cast<double>(index % perRow) * cellSize, static_cast<double>(index / perRow) * cellSize, cellSize, cellSize };
}

PXColor::Ptr PXSwatches::swatchAt(long index)
{
    // Tested before the cast, which would turn -1 into a huge index.
    if (index < 0)
        return nullptr;
    return PXActiveState::sharedInstance().swatchAtIndex(static_cast<size_t>(index));
}

// Callers may pass -1, which redraws nothing.
void PXSwatches::redrawCell(long index)
{
    if (index >= 0)
        setNeedsDisplay(rectForSwatchIndex(index));
}

void PXSwatches::frameDidChange(const gfx::Rect& oldFrame)
{
    PXColorSourceView::frameDidChange(oldFrame);
    // The overlay is a picture of the whole grid at one size, so a new size needs a new one, while
    // a move keeps it.
    if (oldFrame.size != frame().size || !m_shadowOverlay)
        buildInsetShadowView();
}

// Paints the shading of one cell, repeats it over the grid in one picture and lays that above the
// swatches, so draw() has just the colours to paint.
void PXSwatches::buildInsetShadowView()
{
    if (m_shadowOverlay)
        m_shadowOverlay->removeFromSuperview();
    gfx::ImageContext tile({ cellSize, cellSize }, false, 0);
    {
        auto& context = tile.context();
        auto well = gfx::Rect(0, 0, cellSize, cellSize).insetBy(3, 3);
        auto rounded = gfx::Path::roundedRect(well, 5);
        // insetCircleInRect: the inner shadow inside the well.
        context.save();
        // Keeps the shadow within the well's rounded corners.
        context.clipToPath(rounded);
        PXFillInnerShadow(context, gfx::Path::roundedRect(well.insetBy(-1, -1), 5), well.insetBy(-8, -8), 2, 8);
        context.restore();
        context.setStrokeColor(gfx::Color::white());
        context.setLineWidth(1);
        // Inset by 2.5, the 1-point line covers the ring from 2 to 3 points, right around the
        // well.
        context.stroke(gfx::Path::roundedRect(gfx::Rect(0, 0, cellSize, cellSize).insetBy(2.5, 2.5), 5));
    }
    auto tileImage = tile.image();
    auto size = bounds().size;
    // At least 1 by 1, so a view without a size still gets a valid canvas.
    gfx::ImageContext overlay({ std::max(1.0, size.width), std::max(1.0, size.height) }, false, 0);
    for (long row = 0; row < numRows(); ++row)
        for (long column = 0; column < swatchesPerRow(); ++column)
            overlay.context().drawImage(tileImage, gfx::Rect(column * cellSize, row * cellSize, cellSize, cellSize));
    m_shadowOverlay = ui::ImageView::create(bounds());
    m_shadowOverlay->setImage(overlay.image());
    // Touches must reach the grid underneath.
    m_shadowOverlay->setUserInteractionEnabled(false);
    addSubview(m_shadowOverlay);
}

void PXSwatches::drawSwatchInRect(gfx::Context& context, const gfx::Rect& rect, const PXColor::Ptr& color) const
{
    if (color) {
        auto swatch = gfx::Path::roundedRect(rect.insetBy(3, 3), 5);
        // A translucent colour gets the transparency pattern beneath it, clipped to the same
        // rounded shape, so that it shows through.
        if (color->alpha() < 1) {
            context.save();
            context.clipToPath(swatch);
            PXDrawTransparencyTriangle(context, rect);
            context.restore();
        }
        context.setFillColor(color->UIColor());
        context.fill(swatch);
        return;
    }
    // Looked up once and shared by all grids.
    static const gfx::Image marker = interfaceImageNamed("swatch_add.png");
    if (!marker)
        return;
    auto size = marker.size();
    // Rounded up to a whole point: a marker 20 wide in a cell of 45 starts 13 points in, not 12.5.
    gfx::Point origin { rect.minX() + std::ceil((rect.width() - size.width) / 2), rect.minY() + std::ceil((rect.height() - size.height) / 2) };
    context.save();
    context.setBlendMode(gfx::BlendMode::Normal);
    context.setAlpha(0.2);
    context.drawImage(marker, origin);
    context.restore();
}

void PXSwatches::draw(gfx::Context& context, gfx::Rect dirty)
{
    long perRow = swatchesPerRow();
    long rows = numRows();
    for (long row = 0; row < rows; ++row) {
        for (long column = 0; column < perRow; ++column) {
            long index = row * perRow + column;
            auto rect = rectForSwatchIndex(index);
            if (!rect.intersects(dirty))
                continue;
            PXColor::Ptr colour = swatchAt(index);
            // The cell a drag lifted its colour from shows empty meanwhile.
            if (index == m_initialIndex && moved())
                colour = nullptr;
            // Comes after the test above, so a colour dragged back over its own cell shows there
            // again.
            if (index == m_highlightIndex)
                colour = m_highlightColor;
            drawSwatchInRect(context, rect, colour);
        }
    }
}

void PXSwatches::setHighlightIndex(long index)
{
    if (index == m_highlightIndex)
        return;
    // Both the cell losing the highlight and the one gaining it must be repainted.
    redrawCell(m_highlightIndex);
    m_highlightIndex = index;
    redrawCell(m_highlightIndex);
}

void PXSwatches::touchesBegan(const ui::TouchSet& touches, const ui::Event& event)
{
    if (touches.empty())
        return;
    // Cell and colour are recorded before the base class gets the touch, so color() already
    // answers for this cell.
    m_initialIndex = indexAtPoint(touches.front()->locationIn(this));
    m_tappedColor = swatchAt(m_initialIndex);
    PXColorSourceView::touchesBegan(touches, event);
}

void PXSwatches::touchesMoved(const ui::TouchSet& touches, const ui::Event& event)
{
    // draw() shows this cell empty once the touch has moved, so it needs repainting.
    redrawCell(m_initialIndex);
    PXColorSourceView::touchesMoved(touches, event);
}

void PXSwatches::touchesEnded(const ui::TouchSet& touches, const ui::Event& event)
{
    if (touches.empty())
        return;
    // A drag returns before the reset at the end, leaving m_initialIndex for the drop, which
    // empties that cell.
    if (moved()) {
        PXColorSourceView::touchesEnded(touches, event);
        return;
    }
    auto& touch = *touches.front();
    auto point = touch.locationIn(this);
    if (bounds().contains(point)) {
        long index = indexAtPoint(point);
        auto swatch = swatchAt(index);
        auto delegate = m_delegate.lock();
        // The first tap of a double tap has already been handled as a single one, picking or
        // storing a colour.
        if (touch.tapCount() == 2) {
            if (delegate)
                delegate->doubleTapped(*this);
        } else if (swatch) {
            if (delegate)
                delegate->setColor(swatch);
        } else if (index >= 0) {
            PXActiveState::sharedInstance().setSwatch(PXActiveState::sharedInstance().paintColor(), static_cast<size_t>(index));
            redrawCell(index);
        }
    }
    m_initialIndex = -1;
}

// Ends a drag that started here; the overload with a chip is the one that receives a drop.
void PXSwatches::dragEnded()
{
    redrawCell(m_initialIndex);
    m_initialIndex = -1;
}

void PXSwatches::dragMoved(const ui::Touch& touch, PXDragChip& chip, PXColorSourceView&)
{
    auto point = touch.locationIn(this);
    if (bounds().contains(point)) {
        // Set before the index, whose change repaints the cell with this colour.
        m_highlightColor = chip.color();
        setHighlightIndex(indexAtPoint(point));
    } else {
        m_highlightColor = nullptr;
        setHighlightIndex(-1);
    }
    // Setting an unchanged index repaints nothing, so a new colour over the same cell needs this.
    redrawCell(m_highlightIndex);
}

void PXSwatches::dragExited()
{
    redrawCell(m_highlightIndex);
    m_highlightColor = nullptr;
    setHighlightIndex(-1);
}

bool PXSwatches::dragEnded(const ui::Touch& touch, PXDragChip& chip, PXColorSourceView&, gfx::Point& destination)
{
    // The preview goes first, so that the cells show what is stored.
    m_highlightColor = nullptr;
    setHighlightIndex(-1);
    auto point = touch.locationIn(this);
    if (!bounds().contains(point))
        return false;
    auto& state = PXActiveState::sharedInstance();
    // Still set when the colour came from this grid. The old cell is emptied before the new one is
    // filled: a colour dropped on its own cell is cleared and stored again, while the reverse
    // order would lose it.
    if (m_initialIndex >= 0) {
        state.setSwatch(nullptr, static_cast<size_t>(m_initialIndex));
        redrawCell(m_initialIndex);
    }
    long index = indexAtPoint(point);
    if (index < 0)
        return false;
    auto cell = rectForSwatchIndex(index);
    // The cell's centre in the coordinates of the chip's superview, handed back to the caller.
    destination = convertPoint(cell.center(), chip.superview().get());
    state.setSwatch(chip.color(), static_cast<size_t>(index));
    redrawCell(index);
    return true;
}

}
