// Checkerboards and triangles that show where a picture or colour is transparent.
#include "painting/model/PXTransparencyDrawing.h"

#include "platform/gfx/Color.h"
#include "platform/gfx/Context.h"
#include "platform/gfx/Rect.h"

namespace px {

void PXDrawCheckerboard(gfx::Context& context, int cellSize, const gfx::Rect& rect)
{
    context.save();
    // Cells are drawn whole, so the clip trims the last ones: a width of 10 with cells of 4 starts
    // columns at 0, 4 and 8, and the third shows only 2.
    context.clipToRect(rect);
    context.setFillColor(gfx::Color::grey(0.9, 1));
    context.fillRect(rect);
    // A size of zero or less would keep the loops from ever reaching the far edge, so the
    // rectangle just stays light.
    if (cellSize > 0) {
        context.setFillColor(gfx::Color::grey(0.78, 1));
        double size = cellSize;
        int row = 0;
        for (double y = rect.minY(); y < rect.maxY(); y += size, ++row) {
            int column = 0;
            for (double x = rect.minX(); x < rect.maxX(); x += size, ++column) {
                // Row 0, column 0 is even and stays light; its neighbours at (0, 1) and (1, 0) are
                // odd and get the darker grey.
                if ((row + column) % 2)
                    context.fillRect({ x, y, size, size });
            }
        }
    }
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
