// Which areas running animations changed since the last frame, so the desktop host repaints only those.
#include "platform/ui/SdlHostDamage.h"

#include "platform/base/Clock.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

namespace ui {

namespace {

bool isRunning(const Animation& animation, base::TimeInterval now)
{
    return !animation.pausedElapsed && animation.endTime() > now;
}

// Moves and turns are caught by where the corners go, fades by the opacity;
// anything else animated may change every pixel of the layer on every frame.
bool changesOnlyPlaceOrOpacity(const Animation& animation)
{
    if (dynamic_cast<const TransitionAnimation*>(&animation))
        return false;
    std::string_view key = animation.keyPath;
    for (std::string_view geometric : { "position", "transform", "bounds", "anchorPoint", "opacity" })
        if (key.starts_with(geometric))
            return true;
    return false;
}

// Where a contents image lands around the bounds: inside them when resized
// to fit them, centred and overflowing when filling them, and within its own
// size of the centre for the fixed gravities.
gfx::Rect contentsArea(const Layer& layer, const gfx::Rect& bounds)
{
    auto image = layer.contents().size();
    switch (layer.contentsGravity()) {
    case ContentsGravity::Resize:
    case ContentsGravity::ResizeAspect:
        return bounds;
    case ContentsGravity::ResizeAspectFill: {
        if (image.width <= 0 || image.height <= 0)
            return bounds;
        double scale = std::max(bounds.width() / image.width, bounds.height() / image.height);
        double width = image.width * scale, height = image.height * scale;
        return { bounds.midX() - width / 2, bounds.midY() - height / 2, width, height };
    }
    default: {
        double halfWidth = std::max(bounds.width() / 2, image.width);
        double halfHeight = std::max(bounds.height() / 2, image.height);
        return { bounds.midX() - halfWidth, bounds.midY() - halfHeight, 2 * halfWidth, 2 * halfHeight };
    }
    }
}

const LayerState& stateOf(const Layer& layer, LayerState& presented)
{
    if (!layer.hasAnimations())
        return layer.modelState();
    presented = layer.presentation();
    return presented;
}

// Everything a layer may paint in its own space: its bounds, the contents
// image, its sublayers unless it clips them, its border and its shadow.
gfx::Rect paintedArea(const Layer& layer, const LayerState& state)
{
    gfx::Rect area = state.bounds;
    if (!state.masksToBounds) {
        if (!layer.contents().isNull())
            area = area.unionWith(contentsArea(layer, state.bounds));
        for (auto& sublayer : layer.sublayers()) {
            LayerState presented;
            const auto& sub = stateOf(*sublayer, presented);
            if (sub.hidden || sub.opacity <= 0)
                continue;
            area = area.unionWith(geometryTransform(sub).apply(paintedArea(*sublayer, sub)));
        }
    }
    if (state.shadowOpacity > 0 && state.shadowColor.alpha() > 0) {
        double blur = 1.5 * state.shadowRadius + 2;
        auto cast = state.shadowPath ? state.shadowPath->bounds() : area;
        cast.origin.x += state.shadowOffset.width;
        cast.origin.y += state.shadowOffset.height;
        area = area.unionWith(cast.insetBy(-blur, -blur));
    }
    return area;
}

}

// Walks the visible windows' layers in painting order, collecting the looks
// of the animated ones.
class AnimationLookSearch {
public:
    explicit AnimationLookSearch(const gfx::AffineTransform& toWindow)
        : m_toWindow(toWindow)
        , m_now(base::Clock::current().now())
        , m_screen(Screen::main().bounds())
    {
    }

    SdlHostDamage run()
    {
        for (auto& window : Application::shared().windows())
            if (window && !window->isHidden())
                visit(*window->layer(), gfx::AffineTransform::identity(), 1);
        return std::move(m_result);
    }

private:
    void visit(const Layer& layer, const gfx::AffineTransform& superlayerToScreen, double superlayerOpacity)
    {
        LayerState presented;
        const auto& state = stateOf(layer, presented);
        if (state.hidden || state.opacity <= 0)
            return;
        auto toScreen = gfx::AffineTransform::concat(geometryTransform(state), superlayerToScreen);
        double opacity = superlayerOpacity * std::min(1.0, state.opacity);
        // Everything painted before a layer that hides the whole screen is out of sight.
        if (opacity >= 1 && coversScreen(state, toScreen))
            m_result.m_looks.clear();
        if (auto look = lookOf(layer, state, toScreen, opacity))
            m_result.m_looks.push_back(*look);
        for (auto& sublayer : layer.sublayers())
            visit(*sublayer, toScreen, opacity);
    }

    bool coversScreen(const LayerState& state, const gfx::AffineTransform& toScreen) const
    {
        const auto& colour = state.backgroundColor;
        if (!colour || colour->alpha() < 1 || toScreen.b != 0 || toScreen.c != 0)
            return false;
        return toScreen.apply(state.bounds).contains(m_screen);
    }

    std::optional<SdlHostDamage::Look> lookOf(const Layer& layer, const LayerState& state,
        const gfx::AffineTransform& toScreen, double opacity) const
    {
        bool running = false;
        bool everyFrame = false;
        for (auto& key : layer.animationKeys()) {
            auto animation = layer.animation(key);
            if (!animation || !isRunning(*animation, m_now))
                continue;
            running = true;
            everyFrame = everyFrame || !changesOnlyPlaceOrOpacity(*animation);
        }
        if (!running)
            return std::nullopt;
        SdlHostDamage::Look look;
        look.layer = &layer;
        look.opacity = opacity;
        look.changesEveryFrame = everyFrame;
        auto area = paintedArea(layer, state);
        auto toWindow = gfx::AffineTransform::concat(toScreen, m_toWindow);
        look.corners = { toWindow.apply(gfx::Point { area.minX(), area.minY() }),
            toWindow.apply(gfx::Point { area.maxX(), area.minY() }), toWindow.apply(gfx::Point { area.maxX(), area.maxY() }),
            toWindow.apply(gfx::Point { area.minX(), area.maxY() }) };
        // Antialiased edges and filtered pictures bleed into the next pixel.
        look.area = toWindow.apply(area).insetBy(-2, -2).integral();
        return look;
    }

    gfx::AffineTransform m_toWindow;
    base::TimeInterval m_now;
    gfx::Rect m_screen;
    SdlHostDamage m_result;
};

SdlHostDamage SdlHostDamage::sample(const gfx::AffineTransform& toWindow)
{
    return AnimationLookSearch(toWindow).run();
}

bool SdlHostDamage::looksDifferent(const Look& now, const Look& drawn) const
{
    if (now.changesEveryFrame || drawn.changesEveryFrame)
        return true;
    // A step of one in 255 is the least a pixel can change by.
    if (std::abs(now.opacity - drawn.opacity) >= 1.0 / 255)
        return true;
    for (size_t corner = 0; corner < now.corners.size(); ++corner) {
        auto dx = now.corners[corner].x - drawn.corners[corner].x;
        auto dy = now.corners[corner].y - drawn.corners[corner].y;
        if (std::hypot(dx, dy) >= kVisibleMove)
            return true;
    }
    return false;
}

const SdlHostDamage::Look* SdlHostDamage::find(const Layer* layer) const
{
    auto found = std::find_if(m_looks.begin(), m_looks.end(), [layer](const Look& look) { return look.layer == layer; });
    return found == m_looks.end() ? nullptr : &*found;
}

void SdlHostDamage::reachAhead(const SdlHostDamage& drawn)
{
    for (auto& look : m_looks) {
        auto* before = drawn.find(look.layer);
        if (!before)
            continue;
        double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
        for (size_t corner = 0; corner < look.corners.size(); ++corner) {
            auto now = look.corners[corner];
            double x = 2 * now.x - before->corners[corner].x, y = 2 * now.y - before->corners[corner].y;
            minX = std::min(minX, x);
            minY = std::min(minY, y);
            maxX = std::max(maxX, x);
            maxY = std::max(maxY, y);
        }
        gfx::Rect ahead { minX, minY, maxX - minX, maxY - minY };
        look.area = look.area.unionWith(ahead.insetBy(-2, -2).integral());
    }
}

void SdlHostDamage::keepUndrawnLooks(const SdlHostDamage& drawn)
{
    for (auto& look : m_looks)
        if (auto* before = drawn.find(look.layer); before && !looksDifferent(look, *before))
            look = *before;
}

std::vector<gfx::Rect> SdlHostDamage::areasChangedSince(const SdlHostDamage& drawn) const
{
    std::vector<gfx::Rect> areas;
    for (auto& look : m_looks) {
        auto* before = drawn.find(look.layer);
        if (!before)
            areas.push_back(look.area);
        else if (looksDifferent(look, *before))
            // One area over both, so a small layer that moved far leaves nothing between.
            areas.push_back(look.area.unionWith(before->area));
    }
    for (auto& look : drawn.m_looks)
        if (!find(look.layer))
            areas.push_back(look.area);
    // Overlapping areas become one, so no pixel is drawn twice.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < areas.size() && !merged; ++i)
            for (size_t j = i + 1; j < areas.size() && !merged; ++j)
                if (areas[i].intersects(areas[j])) {
                    areas[i] = areas[i].unionWith(areas[j]);
                    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
    }
    return areas;
}

}
