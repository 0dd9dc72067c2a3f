// A pie that fills clockwise over a disc as progress grows.
#include "painting/ui/PXProgressView.h"

#include "painting/ui/PXPathView.h"
#include "platform/gfx/Context.h"
#include "platform/gfx/ImageContext.h"
#include "platform/gfx/Path.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"

#include <algorithm>
#include <numbers>

namespace px {

// Shows progress as a pie view lying over a disc image. create() adds the two subviews after
// construction, the disc first so that the pie covers it. setProgress() and resetProgress() change
// the stored fraction and have rebuildPie() hand a new path to the pie view, while the disc is
// drawn during layout, when the size is known.
std::shared_ptr<PXProgressView> PXProgressView::create(gfx::Rect frame)
{
    struct Made : PXProgressView {
        explicit Made(gfx::Rect f) : PXProgressView(f) { }
    };
    auto view = std::make_shared<Made>(frame);
    view->addSubview(view->imageView);
    view->addSubview(view->pathView);
    return view;
}

PXProgressView::PXProgressView(gfx::Rect frame)
    : View(frame)
    , imageView(ui::ImageView::create(bounds()))
    , pathView(PXPathView::create(bounds()))
{
    // Gives the pie its plain grey at the start, since the path view's own default is black.
    setFancyStyle(false);
}

void PXProgressView::setProgress(float progress)
{
    progress = std::clamp(progress, 0.0f, 1.0f);
    if (progress <= m_progress)
        return;
    m_progress = progress;
    rebuildPie();
    // Comparing with exactly 1 works because the clamp above turns larger values into 1.
    if (m_progress == 1 && m_fancyStyle)
        View::animate(fadeDuration, [this] { setAlpha(0); });
}

void PXProgressView::resetProgress()
{
    setAlpha(1);
    // Written directly, because setProgress() ignores a smaller value. The alpha is restored as
    // well, undoing the fade of a completed fancy pie.
    m_progress = 0;
    rebuildPie();
}

void PXProgressView::setFancyStyle(bool fancy)
{
    m_fancyStyle = fancy;
    pathView->setColor(gfx::Color::grey(0.5, fancy ? 0.5 : 1));
}

void PXProgressView::rebuildPie()
{
    gfx::Path pie;
    if (m_progress > 0) {
        auto r = bounds().insetBy(1, 1);
        auto center = r.center();
        // The pie stays inside the disc's rim. For a view 40 wide the inset rectangle is 38,
        // giving a radius of 16 in the plain style and 14 in the fancy one.
        double radius = r.width() / 2 - (m_fancyStyle ? 5 : 3);
        pie.moveTo(center);
        // Angles start at minus a quarter turn, which is twelve o'clock. Progress 0.25 ends at
        // angle 0, three o'clock.
        pie.addArc(center, radius, -std::numbers::pi / 2, m_progress * 2 * std::numbers::pi - std::numbers::pi / 2, true);
        pie.close();
    }
    // At zero progress the path is still empty, and setting it clears the old pie.
    pathView->setPath(std::move(pie));
}

void PXProgressView::layoutSubviews()
{
    View::layoutSubviews();
    // Drawn once, for the size the view first gets.
    if (imageView->image().isNull())
        imageView->setImage(discImage());
}

gfx::Image PXProgressView::discImage() const
{
    auto size = bounds().size;
    // Without an area there is nothing to draw on; the null image returned lets a later layout try
    // again.
    if (size.width <= 0 || size.height <= 0)
        return {};
    gfx::ImageContext canvas(size, false, ui::Screen::main().scale());
    auto& context = canvas.context();
    auto r = gfx::Rect({}, size).insetBy(1, 1);
    if (!m_fancyStyle) {
        context.setFillColor(gfx::Color::grey(0.8));
        context.fillEllipse(r);
        return canvas.takeImage();
    }
    // An engraved ring: a shadow cast inward from outside the disc, then its edge.
    context.save();
    context.clipToPath(gfx::Path::ellipse(r));
    gfx::Path ring = gfx::Path::ellipse(r);
    // The rectangle reaches 20 beyond the disc, and the even-odd rule leaves the disc itself
    // unfilled. The clip hides the black outside, so what remains visible is the shadow falling
    // inward.
    ring.addRect(r.insetBy(-20, -20));
    context.setShadow({ 0, 0 }, 8);
    context.setFillColor(gfx::Color::black());
    context.fill(ring, gfx::FillRule::EvenOdd);
    // Dropping the clip and shadow first lets the white edge be stroked at full width, half of it
    // outside the disc, within the 1-point margin.
    context.restore();
    context.setStrokeColor(gfx::Color::white());
    context.setLineWidth(1);
    context.strokeEllipse(r);
    return canvas.takeImage();
}

}
