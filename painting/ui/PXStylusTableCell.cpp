// A stylus list row that draws the stylus's battery gauge.
#include "painting/ui/PXStylusTableCell.h"

#include "platform/gfx/Context.h"
#include "platform/gfx/ImageContext.h"
#include "platform/gfx/Path.h"
#include "platform/ui/Screen.h"

#include <cmath>

namespace px {

// Makes list rows and paints a battery gauge as a standalone image, which needs no row. The gauge
// is painted back to front: a translucent body, the charge rising from the bottom, the outline,
// then the cap.
std::shared_ptr<PXStylusTableCell> PXStylusTableCell::create(ui::TableViewCellStyle style, std::string reuseIdentifier)
{
    struct Made : PXStylusTableCell {
        Made(ui::TableViewCellStyle s, std::string id) : PXStylusTableCell(s, std::move(id)) { }
    };
    return std::make_shared<Made>(style, std::move(reuseIdentifier));
}

PXStylusTableCell::PXStylusTableCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier))
{
}

gfx::Image PXStylusTableCell::batteryImageWithPercentage(float p)
{
    // NaN needs its own test, because comparing it with 0 is false.
    if (p < 0 || std::isnan(p))
        return {};
    gfx::ImageContext canvas({ 20, 28 }, false, ui::Screen::main().scale());
    auto& context = canvas.context();
    gfx::Rect body { 0, 3, 15, 25 };
    context.setFillColor(gfx::Color::white().withAlpha(0.6));
    context.fill(gfx::Path::roundedRect(body.insetBy(1, 1), 1));
    gfx::Rect well { 2, 5, 11, 21 };
    // Whole points, rounded down and capped at full: 0.5 gives 10 of 21, and 0.04 gives 0, an
    // empty well.
    double level = std::floor(21 * double(std::min(p, 1.0f)));
    context.setFillColor(p <= 0.1f ? gfx::Color::rgb(0.8, 0, 0) : gfx::Color::rgb(0, 0.6, 0.2));
    // Measured up from the well's bottom at 26, so a level of 10 starts at y = 16.
    context.fillRect({ well.minX(), well.maxY() - level, well.width(), level });
    context.setStrokeColor(gfx::Color::darkGray());
    context.setLineWidth(1);
    // The half-point inset keeps the 1-point line inside the body's edge.
    context.stroke(gfx::Path::roundedRect(body.insetBy(0.5, 0.5), 1));
    context.setFillColor(gfx::Color::darkGray());
    context.fill(gfx::Path::roundedRect(gfx::Rect { 4, 1, 7, 3 }.insetBy(0.5, 0.5), 1));
    return canvas.takeImage();
}

}
