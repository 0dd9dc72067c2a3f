// Renders the visible windows over black, lowest level first: what every host shows.
#include "platform/ui/ScreenRenderer.h"

#include "platform/gfx/Context.h"
#include "platform/gfx/ImageContext.h"
#include "platform/ui/Application.h"
#include "platform/ui/DamageCheck.h"
#include "platform/ui/FrameDamage.h"
#include "platform/ui/HeldClock.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LayerCoverage.h"
#include "platform/ui/RenderTracker.h"
#include "platform/ui/RepaintBuffer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

#include <cairo.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace ui {

namespace {

bool awaitsLayout(const View& view)
{
    if (view.needsLayout() || view.safeAreaNeedsUpdate())
        return true;
    return std::any_of(view.subviews().begin(), view.subviews().end(),
        [](const auto& subview) { return awaitsLayout(*subview); });
}

// A layout may ask for another pass (a step that waits for the next layout);
// more than this many in one frame is a layout that never settles, left to
// the next frame.
constexpr int kMostLayoutPasses = 16;

}

void ScreenRenderer::layoutWindows()
{
    // The frame is drawn, and what it repaints worked out, only once every
    // pass the layout asks for has run: a view a later pass moved would be
    // drawn where the frame never looked.
    for (int pass = 0; pass < kMostLayoutPasses; ++pass) {
        bool again = false;
        for (auto& window : Application::shared().windows()) {
            if (window->isHidden())
                continue;
            window->layoutIfNeeded();
            again = again || awaitsLayout(*window);
        }
        if (!again)
            return;
    }
}

std::vector<gfx::Rect> ScreenRenderer::render(gfx::Context& context, const std::vector<gfx::Rect>& alsoRepaint)
{
    return renderWindows(context, true, alsoRepaint);
}

std::vector<gfx::Rect> ScreenRenderer::renderWindows(
    gfx::Context& context, bool overLastFrame, const std::vector<gfx::Rect>& alsoRepaint)
{
    layoutWindows();
    auto bounds = Screen::main().bounds();
    std::vector<std::shared_ptr<Window>> visible;
    for (auto& window : Application::shared().windows())
        if (!window->isHidden())
            visible.push_back(window);
    // Windows beneath one that paints the whole screen opaquely would be
    // painted over; and so would the black beneath them all.
    std::optional<size_t> cover;
    for (size_t i = visible.size(); i-- > 0 && !cover;)
        if (layerHidesArea(*visible[i]->layer(), bounds))
            cover = i;
    std::vector<Layer*> drawn;
    for (size_t i = cover.value_or(0); i < visible.size(); ++i)
        drawn.push_back(visible[i]->layer().get());
    std::optional<FrameDamage> damage;
    if (overLastFrame)
        damage.emplace(context, drawn, alsoRepaint);
    auto paintBlack = [&](gfx::Context& into) {
        if (cover)
            return;
        cairo_t* cr = into.cairo();
        cairo_save(cr);
        cairo_rectangle(cr, bounds.minX(), bounds.minY(), bounds.width(), bounds.height());
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_fill(cr);
        cairo_restore(cr);
    };
    // Drawn first, so it finds what the renderer kept as the frame does.
    std::optional<DamageCheck> check;
    std::optional<HeldClock> held;
    if (damage && !damage->isWhole() && DamageCheck::enabled()) {
        // Animations stand at one instant in both frames.
        held.emplace();
        check.emplace(context);
        paintBlack(check->wholeFrame());
        for (size_t i = cover.value_or(0); i < visible.size(); ++i)
            renderLayerForCheck(*visible[i]->layer(), check->wholeFrame(), true);
    }
    auto drawWindows = [&](gfx::Context& into) {
        paintBlack(into);
        for (size_t i = cover.value_or(0); i < visible.size(); ++i)
            visible[i]->renderIntoScreenContext(into);
    };
    if (damage && !damage->isWhole()) {
        RepaintBuffer buffer(context, damage->repaintedAreas());
        drawWindows(buffer.context());
        buffer.putOnTarget();
    } else {
        drawWindows(context);
    }
    if (!damage)
        return {};
    auto& tracker = RenderTracker::shared();
    bool settled = !damage->drewRoughly() && !tracker.isTouching() && !tracker.isAnimating();
    auto repainted = damage->repaintedAreas();
    // Compared once the frame's notes are kept.
    damage.reset();
    if (check) {
        context.flush();
        check->compare(repainted, 0, "the whole frame drawn with the same kept pixels");
    }
    if (settled && DamageCheck::againstExactLayers()) {
        context.flush();
        DamageCheck exact(context);
        paintBlack(exact.wholeFrame());
        for (size_t i = cover.value_or(0); i < visible.size(); ++i)
            renderLayerForCheck(*visible[i]->layer(), exact.wholeFrame(), false);
        exact.compare(repainted, DamageCheck::kKeptPixelsRounding, "the whole frame drawing every layer as it is");
    }
    return repainted;
}

gfx::Image ScreenRenderer::image(double scale)
{
    if (scale <= 0)
        scale = Screen::main().scale();
    gfx::ImageContext context(Screen::main().bounds().size, true, scale);
    renderWindows(context.context(), false);
    return context.takeImage();
}

}
