/*
 * Paints two backdrops that show through translucent colours: a grey checkerboard and a diagonal
 * split of white and black. Each saves and restores the context, so the caller's fill colour and
 * clip survive.
 */
#include "painting/ui/PXDrawingFunctions.h"

#include "platform/gfx/Context.h"

#include <cmath>

namespace px {

void PXDrawCheckerboard(gfx::Context& context, double cellSize, const gfx::Rect& rect)
{
    if (cellSize <= 0 || rect.isEmpty())
        return;
    context.save();
    context.clipToRect(rect);
    context.setFillColor(gfx::Color::grey(0.9));
    context.fillRect(rect);
    context.setFillColor(gfx::Color::grey(0.78));
    // Rounding up covers a partial last cell, and the clip trims the excess: a width of 25 with
    // cells of 10 gives 3 columns.
    int columns = static_cast<int>(std::ceil(rect.size.width / cellSize));
    int rows = static_cast<int>(std::ceil(rect.size.height / cellSize));
    for (int row = 0; row < rows; ++row) {
        // Odd rows start one cell further right, which staggers the squares.
        for (int column = row % 2; column < columns; column += 2)
            context.addRect({ rect.origin.x + column * cellSize, rect.origin.y + row * cellSize, cellSize, cellSize });
    }
    context.fillPath();
    context.restore();
}

void PXDrawTransparencyTriangle(gfx::Context& context, const gfx::Rect& rect)
{
    context.save();
    context.setFillColor(gfx::Color::white());
    context.fillRect(rect);
    context.setFillColor(gfx::Color::black());
    context.beginPath();
    context.moveTo({ rect.minX(), rect.minY() });
    context.lineTo({ rect.maxX(), rect.minY() });
    context.lineTo({ rect.minX(), rect.maxY() });
    context.closePath();
    context.fillPath();
    context.restore();
}

}
