// Renders a layer tree with Cairo: contents, shadows, masks, kept pixels and what each frame can skip.
#include "platform/gfx/Context.h"
#include "platform/gfx/LargeBitmaps.h"
#include "platform/gfx/RowBands.h"
#include "platform/ui/DamageCheck.h"
#include "platform/ui/LayerCoverage.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LayerContentsCache.h"
#include "platform/ui/LayerPaintArea.h"
#include "platform/ui/RenderTracker.h"
#include "platform/ui/ShapeLayer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <vector>

namespace ui {

namespace {

// The tiles of a shadow's mask, before its blur, that the caster covers
// completely. The caster is painted over its shadow, so the shadow beneath
// those tiles never shows: painting it there is wasted work, which for a
// card that fills the screen is most of the shadow's cost.
struct CasterTiles {
    // The side of a tile in mask pixels, for masks drawn at the target's
    // resolution; a rough mask, at a quarter of it, takes tiles of a quarter
    // the side, so the painted ring round a card stays as narrow on screen.
    static constexpr int kSize = 16;
    static constexpr int kRoughSize = 4;
    int size { kSize };
    int columns { 0 };
    int rows { 0 };
    std::vector<bool> opaque;

    bool any() const { return std::find(opaque.begin(), opaque.end(), true) != opaque.end(); }
    bool isOpaque(int column, int row) const
    {
        return column >= 0 && row >= 0 && column < columns && row < rows
            && opaque[static_cast<size_t>(row * columns + column)];
    }

    // The largest block of opaque tiles grown from the middle one, in tile
    // columns and rows [first, last); none when the middle tile is not opaque.
    struct Block {
        int column0, row0, column1, row1;
    };
    std::optional<Block> middleBlock() const
    {
        Block block { columns / 2, rows / 2, columns / 2 + 1, rows / 2 + 1 };
        if (!isOpaque(block.column0, block.row0))
            return std::nullopt;
        // Whether every tile of columns [c0, c1) and rows [r0, r1) is opaque
        // (false past the edges).
        auto allOpaque = [&](int c0, int c1, int r0, int r1) {
            for (int row = r0; row < r1; ++row)
                for (int column = c0; column < c1; ++column)
                    if (!isOpaque(column, row))
                        return false;
            return true;
        };
        for (bool grew = true; grew;) {
            auto& [c0, r0, c1, r1] = block;
            // Each side moves out by a tile while the whole line beyond it is opaque.
            grew = false;
            auto grow = [&grew](bool opaque, int& edge, int step) {
                if (opaque) {
                    edge += step;
                    grew = true;
                }
            };
            grow(allOpaque(c0 - 1, c0, r0, r1), c0, -1);
            grow(allOpaque(c1, c1 + 1, r0, r1), c1, 1);
            grow(allOpaque(c0, c1, r0 - 1, r0), r0, -1);
            grow(allOpaque(c0, c1, r1, r1 + 1), r1, 1);
        }
        return block;
    }

    static CasterTiles of(cairo_surface_t* mask, int size)
    {
        CasterTiles tiles;
        tiles.size = size;
        cairo_surface_flush(mask);
        int width = cairo_image_surface_get_width(mask);
        int height = cairo_image_surface_get_height(mask);
        int stride = cairo_image_surface_get_stride(mask);
        const unsigned char* data = cairo_image_surface_get_data(mask);
        tiles.columns = (width + size - 1) / size;
        tiles.rows = (height + size - 1) / size;
        tiles.opaque.assign(static_cast<size_t>(tiles.columns * tiles.rows), true);
        for (int y = 0; y < height; ++y) {
            const unsigned char* line = data + static_cast<ptrdiff_t>(y) * stride;
            int row = y / size;
            for (int column = 0; column < tiles.columns; ++column) {
                auto index = static_cast<size_t>(row * tiles.columns + column);
                if (!tiles.opaque[index])
                    continue;
                int end = std::min(width, (column + 1) * size);
                for (int x = column * size; x < end; ++x) {
                    if (line[x] != 255) {
                        tiles.opaque[index] = false;
                        break;
                    }
                }
            }
        }
        return tiles;
    }
};

}

// A layer's blurred shadow mask and what it was drawn for.
struct Layer::ShadowMask {
    ShadowMask(std::uint64_t version, double scale, gfx::Rect area, gfx::Rect whole, double sigma, int pad,
        cairo_surface_t* mask, CasterTiles caster, bool rough)
        : version(version)
        , scale(scale)
        , area(area)
        , whole(whole)
        , sigma(sigma)
        , pad(pad)
        , surface(cairo_surface_reference(mask))
        , caster(std::move(caster))
        , rough(rough)
    {
    }
    ~ShadowMask()
    {
        cairo_surface_destroy(surface);
        dropTint();
    }
    ShadowMask(const ShadowMask&) = delete;
    ShadowMask& operator=(const ShadowMask&) = delete;

    std::uint64_t version;
    double scale;
    // The caster area the mask covers, and the whole of what the caster
    // draws, of which `area` is the part that could be seen.
    gfx::Rect area;
    gfx::Rect whole;
    double sigma;
    int pad;
    cairo_surface_t* surface;
    CasterTiles caster;
    // Drawn at a quarter of the resolution while its subtree moved.
    bool rough;
    // The mask in the shadow's colour, for stretched painting, as pieces at
    // their place on the mask: the whole of it, or only the bands round the
    // middle its caster covers (`tintedAround`). Made on first use and kept
    // while the colour stays.
    struct TintedPiece {
        cairo_surface_t* surface;
        int x, y;
    };
    mutable std::vector<TintedPiece> tinted;
    mutable bool tintedAround { false };
    mutable gfx::Color tintColor;
    mutable double tintOpacity { -1 };

    void dropTint() const
    {
        for (auto& piece : tinted)
            cairo_surface_destroy(piece.surface);
        tinted.clear();
    }
};

namespace {

// Whether a coordinate (or a move) is whole device pixels, short of it by rounding at most.
bool isWholePixels(double value)
{
    return std::abs(value - std::round(value)) < 1e-6;
}

// The corner radius the body is drawn with: at most half its shorter side.
double bodyRadius(const LayerState& state)
{
    return std::min(state.cornerRadius, std::min(state.bounds.width(), state.bounds.height()) / 2);
}

// What lies in a square inside the rounded corners of the bounds.
gfx::Rect insideCorners(const LayerState& state)
{
    double radius = bodyRadius(state);
    return state.bounds.insetBy(radius, radius);
}

// When and where a layer was last seen drawn, as its raster notes it
// (`LayerRaster::seenVersion`, `seenMatrix`).
struct Sighting {
    std::uint64_t version { ~std::uint64_t { 0 } };
    gfx::AffineTransform matrix;
};
// What a frame that leaves no trace would have noted on the layers' rasters,
// kept by the frame itself: its later choices in the frame then read what
// the frame it checks reads (a card seen in its holder's shadow mask, then
// drawn, holds still in both).
using Sightings = std::unordered_map<const Layer*, Sighting>;

// What a render may do with kept rasters. Snapshots, exports and the masks
// of still shadows use none and draw exact pixels; a frame on screen may
// composite a raster moved or scaled while the layer moves, and asks for
// the exact frame that follows.
struct RenderPass {
    // Composite a raster whose pixels sit on the target's pixel grid.
    bool useRasters { false };
    // Also composite one drawn at another position, scale or angle.
    bool roughRasters { false };
    // Keep new rasters (not while drawing into one, which would keep the
    // same pixels twice).
    bool keepRasters { false };
    // A frame on screen notes on each layer how it drew it (`PaintNote`).
    bool notes { false };
    // A whole frame drawn only to be compared with the one drawn over what
    // changed: it makes the same choices but keeps nothing (no notes, kept
    // pixels, shadow masks or requests for frames), so the frame it checks
    // finds everything as it was.
    bool leavesNoTrace { false };
    // Pictures drawn small come from halved copies, as on screen, even
    // where no kept pixels are used.
    bool halvesPictures { false };
    // Where a pass that leaves no trace notes what it saw.
    Sightings* sightings { nullptr };
    // Shadow masks made are kept on their layers. Not those made while
    // drawing another layer's shadow mask: they are made for that mask's
    // pixels (a quarter of the scale while it is rough, its own reach), and
    // kept they would stand in for the layer's own on the target.
    bool keepsShadowMasks { true };

    // What the frame may change on the layers it draws.
    bool writesNotes() const { return notes && !leavesNoTrace; }

    static RenderPass exact() { return {}; }
    static RenderPass screenFrame() { return { true, true, true, true }; }
    // `keptPixels` false draws every layer as it is, as the first frame
    // with nothing kept would.
    static RenderPass checkFrame(bool keptPixels)
    {
        if (!keptPixels)
            return { false, false, false, true, true, true };
        auto pass = screenFrame();
        pass.leavesNoTrace = true;
        return pass;
    }
    // Passes inside this one (into a raster, a rough shadow mask) leave no
    // trace when it leaves none.
    RenderPass intoRaster() const
    {
        return { true, false, false, false, leavesNoTrace, false, sightings, keepsShadowMasks };
    }
    // Passes that draw a layer's shadow mask: rough (kept pixels may stand
    // in) or exact.
    RenderPass roughMask() const { return { true, true, false, false, leavesNoTrace, false, sightings, false }; }
    static RenderPass exactMask()
    {
        auto pass = exact();
        pass.keepsShadowMasks = false;
        return pass;
    }
    bool drawsHalvedPictures() const { return useRasters || halvesPictures; }
};

gfx::AffineTransform fromCairo(const cairo_matrix_t& m)
{
    return { m.xx, m.yx, m.xy, m.yy, m.x0, m.y0 };
}

cairo_matrix_t toCairo(const gfx::AffineTransform& t)
{
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, t.a, t.b, t.c, t.d, t.tx, t.ty);
    return matrix;
}

void setSourceColor(cairo_t* cr, const gfx::Color& color, double alpha = 1)
{
    auto rgba = color.rgba().value_or(gfx::RGBA {});
    cairo_set_source_rgba(cr, rgba.red, rgba.green, rgba.blue, rgba.alpha * alpha);
}

void appendPath(cairo_t* cr, const gfx::Path& path)
{
    cairo_new_path(cr);
    path.appendTo(cr);
}

gfx::Path bodyPath(const gfx::Rect& bounds, double radius)
{
    if (radius > 0)
        return gfx::Path::roundedRect(bounds, radius);
    return gfx::Path::rect(bounds);
}

// Three box blurs approximate a Gaussian of the given deviation (in pixels)
// on an A8 surface. Each pass slides a window sum along rows, and down all
// columns at once row by row, so both run over memory in order.
void blurAlpha(cairo_surface_t* surface, double sigma)
{
    if (sigma < 0.5)
        return;
    cairo_surface_flush(surface);
    int width = cairo_image_surface_get_width(surface);
    int height = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    if (width <= 0 || height <= 0)
        return;
    int radius = std::max(1, static_cast<int>(std::lround(std::sqrt(12 * sigma * sigma / 3 + 1) / 2)));
    auto window = static_cast<std::uint64_t>(2 * radius + 1);
    // sum / window, rounded down, as a multiply: exact while 255·window² < 2³².
    bool multiply = window < 4000;
    std::uint64_t reciprocal = ((std::uint64_t { 1 } << 32) + window - 1) / window;
    auto average = [&](std::uint32_t sum) {
        return static_cast<unsigned char>(multiply ? (sum * reciprocal) >> 32 : sum / window);
    };
    auto w = static_cast<size_t>(width);
    auto h = static_cast<size_t>(height);
    std::vector<unsigned char> copy(std::max(w, w * h));
    std::vector<std::uint32_t> sums(w);
    auto row = [&](int y) { return data + static_cast<ptrdiff_t>(y) * stride; };
    for (int round = 0; round < 3; ++round) {
        for (int y = 0; y < height; ++y) {
            unsigned char* line = row(y);
            std::memcpy(copy.data(), line, w);
            std::uint32_t sum = 0;
            for (int x = 0; x < std::min(radius, width); ++x)
                sum += copy[static_cast<size_t>(x)];
            for (int x = 0; x < width; ++x) {
                if (x + radius < width)
                    sum += copy[static_cast<size_t>(x + radius)];
                if (x - radius - 1 >= 0)
                    sum -= copy[static_cast<size_t>(x - radius - 1)];
                line[x] = average(sum);
            }
        }
        for (int y = 0; y < height; ++y)
            std::memcpy(copy.data() + static_cast<size_t>(y) * w, row(y), w);
        auto source = [&](int y) { return copy.data() + static_cast<size_t>(y) * w; };
        std::fill(sums.begin(), sums.end(), 0);
        for (int y = 0; y < std::min(radius, height); ++y) {
            const unsigned char* in = source(y);
            for (size_t x = 0; x < w; ++x)
                sums[x] += in[x];
        }
        for (int y = 0; y < height; ++y) {
            if (y + radius < height) {
                const unsigned char* in = source(y + radius);
                for (size_t x = 0; x < w; ++x)
                    sums[x] += in[x];
            }
            if (y - radius - 1 >= 0) {
                const unsigned char* out = source(y - radius - 1);
                for (size_t x = 0; x < w; ++x)
                    sums[x] -= out[x];
            }
            unsigned char* line = row(y);
            for (size_t x = 0; x < w; ++x)
                line[x] = average(sums[x]);
        }
    }
    cairo_surface_mark_dirty(surface);
}

}

class LayerRenderer {
public:
    // How far a cover may fall short of what it hides, for rounding.
    static constexpr double kCoverTolerance = 1e-6;

    // How kept pixels are resampled when they no longer sit on the target's
    // grid: smoothly, or (while fingers move them, until the exact frame
    // after they lift) by the nearest pixel, at a third of the cost.
    enum class Sampling { Smooth, Fast };

    static void render(Layer& layer, gfx::Context& ctx, const RenderPass& pass)
    {
        layer.displayIfNeeded();
        settleVersions(layer);
        auto state = layer.presentation();
        if (state.hidden || state.opacity <= 0)
            return;
        auto geometry = geometryTransform(state);
        if (!geometry.isInvertible())
            return;
        cairo_t* cr = ctx.cairo();
        cairo_save(cr);
        auto matrix = toCairo(geometry);
        cairo_transform(cr, &matrix);
        if (pass.writesNotes()) {
            layer.m_paintNote = Layer::PaintNote::Drawn;
            layer.m_shadowRough = false;
        }
        if (pass.useRasters && drawFromRaster(layer, state, ctx, pass)) {
            cairo_restore(cr);
            return;
        }
        bool group = state.opacity < 1 && layer.m_allowsGroupOpacity;
        if (group)
            cairo_push_group(cr);
        drawShadow(layer, state, ctx, pass, group || state.opacity >= 1);
        if (!group && state.opacity < 1)
            cairo_push_group(cr);
        renderContents(layer, state, ctx, pass);
        if (state.opacity < 1) {
            cairo_pop_group_to_source(cr);
            cairo_paint_with_alpha(cr, state.opacity);
        }
        cairo_restore(cr);
    }

    static void renderContents(Layer& layer, const LayerState& state, gfx::Context& ctx, const RenderPass& pass)
    {
        cairo_t* cr = ctx.cairo();
        auto now = base::Clock::current().now();
        const TransitionAnimation* transition = nullptr;
        double transitionProgress = 1;
        for (auto& running : layer.m_animations) {
            if (auto* fade = dynamic_cast<const TransitionAnimation*>(running.animation.get())) {
                if (auto progress = fade->progressAt(fade->elapsedAt(now))) {
                    transition = fade;
                    transitionProgress = *progress;
                }
            }
        }
        bool masked = layer.m_mask != nullptr;
        if (masked)
            cairo_push_group(cr);
        if (transition)
            cairo_push_group(cr);

        drawBody(layer, state, ctx, pass);

        if (transition) {
            cairo_pattern_t* current = cairo_pop_group(cr);
            // A dissolve sums the two pictures, weighted, rather than laying one over the other.
            cairo_push_group(cr);
            if (transition->fromImage)
                drawImage(cr, transition->fromImage, state.bounds, MinificationFilter::Linear, 1 - transitionProgress);
            cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
            cairo_set_source(cr, current);
            cairo_paint_with_alpha(cr, transitionProgress);
            cairo_pop_group_to_source(cr);
            cairo_paint(cr);
            cairo_pattern_destroy(current);
        }
        if (masked) {
            cairo_pattern_t* content = cairo_pop_group(cr);
            cairo_push_group(cr);
            render(*layer.m_mask, ctx, pass);
            cairo_pattern_t* mask = cairo_pop_group(cr);
            cairo_set_source(cr, content);
            cairo_mask(cr, mask);
            cairo_pattern_destroy(mask);
            cairo_pattern_destroy(content);
        }
    }

public:
    static void drawBody(Layer& layer, const LayerState& state, gfx::Context& ctx, const RenderPass& pass)
    {
        cairo_t* cr = ctx.cairo();
        const auto& bounds = state.bounds;
        double radius = bodyRadius(state);
        auto body = bodyPath(bounds, radius);
        if (state.backgroundColor && state.backgroundColor->alpha() > 0
            && !(pass.useRasters && hiddenBySublayer(layer, bounds))) {
            appendPath(cr, body);
            if (state.backgroundColor->isPattern()) {
                ctx.save();
                ctx.setFillColor(*state.backgroundColor);
                ctx.fill(body);
                ctx.restore();
            } else {
                setSourceColor(cr, *state.backgroundColor);
                if (!(pass.useRasters && radius <= 0 && fillAroundCovers(layer, bounds, cr)))
                    cairo_fill(cr);
            }
        }
        cairo_save(cr);
        if (state.masksToBounds) {
            appendPath(cr, body);
            cairo_clip(cr);
        }
        if (layer.m_contents)
            drawContentsImage(layer, state, cr, pass);
        auto* delegate = layer.delegate();
        bool delegateDraws = delegate && delegate->drawsLayerContent(layer);
        if (delegateDraws || layer.drawsOwnContent()) {
            cairo_new_path(cr);
            ctx.save();
            if (delegateDraws)
                delegate->drawLayer(layer, ctx);
            layer.drawInContext(ctx);
            ctx.restore();
        }
        auto sublayers = layer.m_sublayers;
        std::stable_sort(sublayers.begin(), sublayers.end(),
            [](auto& a, auto& b) { return a->m_state.zPosition < b->m_state.zPosition; });
        auto covered = pass.useRasters ? coveredSublayers(sublayers) : std::vector<bool> {};
        for (size_t i = 0; i < sublayers.size(); ++i)
            if (covered.empty() || !covered[i])
                render(*sublayers[i], ctx, pass);
        cairo_restore(cr);

        if (state.borderWidth > 0 && state.borderColor.alpha() > 0) {
            double inset = state.borderWidth / 2;
            auto rim = bounds.insetBy(inset, inset);
            if (!rim.isNull()) {
                appendPath(cr, bodyPath(rim, std::max(0.0, radius - inset)));
                setSourceColor(cr, state.borderColor);
                cairo_set_line_width(cr, state.borderWidth);
                cairo_stroke(cr);
            }
        }
        cairo_new_path(cr);
    }

    // Where a layer is surely opaque, in its superlayer's space: a solid
    // background, drawn at full opacity without a turn, mask or animation.
    static std::optional<gfx::Rect> opaqueArea(const Layer& layer)
    {
        auto geometry = geometryTransform(layer.m_state);
        if (geometry.b != 0 || geometry.c != 0)
            return std::nullopt;
        auto solid = solidArea(layer);
        if (!solid)
            return std::nullopt;
        return geometry.apply(*solid);
    }

    // Whether the layer lands on what lies beneath as it draws: shown, still,
    // unmasked and at full opacity.
    static bool laidDownAsIs(const Layer& layer)
    {
        const auto& state = layer.m_state;
        return !layer.hasAnimations() && !layer.m_mask && !state.hidden && state.opacity >= 1;
    }

    // Where the layer surely paints opaquely, in its own space: inside the
    // corners of a solid background, drawn at full opacity, unmasked.
    static std::optional<gfx::Rect> solidArea(const Layer& layer)
    {
        const auto& state = layer.m_state;
        if (!laidDownAsIs(layer) || !state.backgroundColor || state.backgroundColor->isPattern()
            || state.backgroundColor->alpha() < 1)
            return std::nullopt;
        auto solid = insideCorners(state);
        if (solid.isNull() || solid.isEmpty())
            return std::nullopt;
        return solid;
    }

    // Fills a layer's rectangular background on whole device pixels except
    // where opaque sublayers will paint over it (a card over the editor's
    // backdrop); false leaves the fill to the caller.
    static bool fillAroundCovers(const Layer& layer, const gfx::Rect& bounds, cairo_t* cr)
    {
        cairo_matrix_t current;
        cairo_get_matrix(cr, &current);
        if (current.xy != 0 || current.yx != 0)
            return false;
        auto toDevice = fromCairo(current);
        auto body = toDevice.apply(bounds);
        if (!isWholePixels(body.minX()) || !isWholePixels(body.minY()) || !isWholePixels(body.maxX())
            || !isWholePixels(body.maxY()))
            return false;
        // Below this many pixels the walk for covers costs more than it saves.
        constexpr double kWorthCutting = 256.0 * 256.0;
        if (body.width() * body.height() < kWorthCutting)
            return false;
        std::vector<gfx::Rect> covers;
        collectCovers(layer, gfx::AffineTransform::identity(), std::nullopt, kCoverDepth, covers);
        if (covers.empty())
            return false;
        cairo_rectangle_int_t whole { static_cast<int>(std::round(body.minX())), static_cast<int>(std::round(body.minY())),
            static_cast<int>(std::round(body.width())), static_cast<int>(std::round(body.height())) };
        bool cut = false;
        cairo_region_t* region = outsideCovers(whole, covers, toDevice, deviceClip(cr), cut);
        cairo_save(cr);
        appendRegion(cr, region);
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_region_destroy(region);
        return true;
    }

    // `whole` less the device pixels well inside each cover (in the space
    // `toDevice` maps onto the device) where it lies within `clip`; `cut`
    // tells whether any cover took pixels away. The caller destroys it.
    static cairo_region_t* outsideCovers(const cairo_rectangle_int_t& whole, const std::vector<gfx::Rect>& covers,
        const gfx::AffineTransform& toDevice, const gfx::Rect& clip, bool& cut)
    {
        cairo_region_t* region = cairo_region_create_rectangle(&whole);
        for (const auto& cover : covers) {
            if (auto inside = pixelsWellInside(toDevice.apply(cover).intersection(clip))) {
                cairo_region_subtract_rectangle(region, &*inside);
                cut = true;
            }
        }
        return region;
    }

    // Makes the region's rectangles the path, in device space, which the
    // context is left in.
    static void appendRegion(cairo_t* cr, const cairo_region_t* region)
    {
        cairo_identity_matrix(cr);
        cairo_new_path(cr);
        for (int i = 0, count = cairo_region_num_rectangles(region); i < count; ++i) {
            cairo_rectangle_int_t rect;
            cairo_region_get_rectangle(region, i, &rect);
            cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
        }
    }

    // How deep below a background its covers are looked for.
    static constexpr int kCoverDepth = 4;

    // The whole device pixels at least 4 pixels inside `area`, if any:
    // kept pixels standing in for a layer that moves leave their antialiased
    // edge partly clear, stretched up to twice, so what lies beneath is
    // still drawn there.
    static std::optional<cairo_rectangle_int_t> pixelsWellInside(const gfx::Rect& area)
    {
        constexpr int kMargin = 4;
        if (area.isNull() || area.isEmpty())
            return std::nullopt;
        int x0 = static_cast<int>(std::ceil(area.minX())) + kMargin;
        int y0 = static_cast<int>(std::ceil(area.minY())) + kMargin;
        int x1 = static_cast<int>(std::floor(area.maxX())) - kMargin;
        int y1 = static_cast<int>(std::floor(area.maxY())) - kMargin;
        if (x1 <= x0 || y1 <= y0)
            return std::nullopt;
        return cairo_rectangle_int_t { x0, y0, x1 - x0, y1 - y0 };
    }

    // The opaque areas of the layer's sublayers and of theirs, in the space
    // `toTop` maps the layer into, cut to what clipping sublayers show.
    static void collectCovers(const Layer& layer, const gfx::AffineTransform& toTop, const std::optional<gfx::Rect>& clip,
        int depth, std::vector<gfx::Rect>& covers)
    {
        for (const auto& sublayer : layer.m_sublayers) {
            const auto& state = sublayer->m_state;
            if (!laidDownAsIs(*sublayer))
                continue;
            if (auto opaque = opaqueArea(*sublayer)) {
                auto area = toTop.apply(*opaque);
                if (clip)
                    area = area.intersection(*clip);
                if (!area.isNull() && !area.isEmpty())
                    covers.push_back(area);
            }
            auto geometry = gfx::AffineTransform::concat(geometryTransform(state), toTop);
            if (depth <= 1 || sublayer->m_sublayers.empty() || geometry.b != 0 || geometry.c != 0
                || !geometry.isInvertible())
                continue;
            auto inner = clip;
            if (state.masksToBounds) {
                // Inside the rounded corners, where the clip surely lets through.
                auto shown = geometry.apply(insideCorners(state));
                inner = inner ? inner->intersection(shown) : shown;
            }
            collectCovers(*sublayer, geometry, inner, depth - 1, covers);
        }
    }

    // Whether an opaque area hides all of `area`, short of it by rounding at most.
    static bool opaqueHides(const gfx::Rect& opaque, const gfx::Rect& area)
    {
        return opaque.insetBy(-kCoverTolerance, -kCoverTolerance).contains(area);
    }

    // Whether the layer or a sublayer paints all of `area` (in the
    // superlayer's space) opaquely.
    static bool hidesArea(const Layer& layer, const gfx::Rect& area)
    {
        if (auto opaque = opaqueArea(layer); opaque && opaqueHides(*opaque, area))
            return true;
        // Through the layer to its sublayers, when it lays them down as they are.
        if (!laidDownAsIs(layer))
            return false;
        const auto& state = layer.m_state;
        auto geometry = geometryTransform(state);
        if (geometry.b != 0 || geometry.c != 0 || !geometry.isInvertible())
            return false;
        return hiddenBySublayer(layer, geometry.inverted().apply(area));
    }

    // Whether an opaque sublayer hides all of `area`, in the layer's space.
    // A screen's root view under the full-screen view of the screen shown in
    // it need not fill its background on every frame. As with covered
    // siblings, only frames on screen skip what is hidden.
    static bool hiddenBySublayer(const Layer& layer, const gfx::Rect& area)
    {
        return std::any_of(layer.m_sublayers.begin(), layer.m_sublayers.end(), [&](const auto& sublayer) {
            auto opaque = opaqueArea(*sublayer);
            return opaque && opaqueHides(*opaque, area);
        });
    }

    // Which sublayers (in drawing order) an opaque sibling drawn after them
    // hides entirely, such as the checkerboard beneath a white card. Only a
    // frame on screen skips them: where both share an edge, its antialiased
    // pixels differ by a shade from an exact render.
    static std::vector<bool> coveredSublayers(const std::vector<std::shared_ptr<Layer>>& sublayers)
    {
        std::vector<bool> covered(sublayers.size(), false);
        if (sublayers.size() < 2)
            return covered;
        constexpr size_t kMostCovers = 8;
        std::vector<gfx::Rect> opaques;
        auto isCovered = [&](const gfx::Rect& rect) {
            return std::any_of(
                opaques.begin(), opaques.end(), [&](const gfx::Rect& opaque) { return opaqueHides(opaque, rect); });
        };
        for (size_t i = sublayers.size(); i-- > 0;) {
            const Layer& sublayer = *sublayers[i];
            const auto& state = sublayer.m_state;
            if (!opaques.empty() && !sublayer.hasAnimations() && !state.hidden) {
                auto geometry = geometryTransform(state);
                // The bounds first, as the whole painted area costs a walk of the subtree.
                if (isCovered(geometry.apply(state.bounds))) {
                    auto painted = paintedArea(sublayer, state);
                    if (painted.isNull() || isCovered(geometry.apply(painted))) {
                        covered[i] = true;
                        continue;
                    }
                }
            }
            if (opaques.size() < kMostCovers)
                if (auto area = opaqueArea(sublayer))
                    opaques.push_back(*area);
        }
        return covered;
    }

    static gfx::Rect gravityRect(ContentsGravity gravity, gfx::Size image, const gfx::Rect& bounds)
    {
        double w = image.width, h = image.height;
        const auto& b = bounds;
        switch (gravity) {
        case ContentsGravity::Resize:
            return b;
        case ContentsGravity::ResizeAspect:
        case ContentsGravity::ResizeAspectFill: {
            if (w <= 0 || h <= 0)
                return b;
            double sx = b.size.width / w, sy = b.size.height / h;
            double s = gravity == ContentsGravity::ResizeAspect ? std::min(sx, sy) : std::max(sx, sy);
            return { b.midX() - w * s / 2, b.midY() - h * s / 2, w * s, h * s };
        }
        default:
            break;
        }
        double x = b.midX() - w / 2, y = b.midY() - h / 2;
        switch (gravity) {
        case ContentsGravity::Top:
        case ContentsGravity::TopLeft:
        case ContentsGravity::TopRight:
            y = b.minY();
            break;
        case ContentsGravity::Bottom:
        case ContentsGravity::BottomLeft:
        case ContentsGravity::BottomRight:
            y = b.maxY() - h;
            break;
        default:
            break;
        }
        switch (gravity) {
        case ContentsGravity::Left:
        case ContentsGravity::TopLeft:
        case ContentsGravity::BottomLeft:
            x = b.minX();
            break;
        case ContentsGravity::Right:
        case ContentsGravity::TopRight:
        case ContentsGravity::BottomRight:
            x = b.maxX() - w;
            break;
        default:
            break;
        }
        return { x, y, w, h };
    }

public:
    // `reduce`: on screen, a picture drawn at under half its size is drawn
    // from a halved copy.
    static void drawImage(cairo_t* cr, const gfx::Image& source, const gfx::Rect& rect, MinificationFilter filter,
        double alpha, bool reduce = false)
    {
        gfx::Image image = source.orientation() == gfx::ImageOrientation::Up ? source : source.normalized();
        auto surface = image.cairoSurface();
        if (!surface || rect.width() <= 0 || rect.height() <= 0)
            return;
        double pixelWidth = image.pixelWidth(), pixelHeight = image.pixelHeight();
        if (pixelWidth <= 0 || pixelHeight <= 0)
            return;
        // A picture asked to be drawn with the nearest pixels keeps them.
        if (reduce && filter != MinificationFilter::Nearest && source.orientation() == gfx::ImageOrientation::Up) {
            cairo_matrix_t m;
            cairo_get_matrix(cr, &m);
            double across = rect.width() / pixelWidth * std::hypot(m.xx, m.yx);
            double down = rect.height() / pixelHeight * std::hypot(m.xy, m.yy);
            double drawn = std::max(across, down);
            if (drawn > 0 && drawn < 0.5) {
                int level = std::min(8, static_cast<int>(std::floor(std::log2(1 / drawn))));
                if (auto reduced = LayerContentsCache::shared().reducedImages().reduced(image, level)) {
                    surface = reduced;
                    pixelWidth = cairo_image_surface_get_width(reduced.get());
                    pixelHeight = cairo_image_surface_get_height(reduced.get());
                }
            }
        }
        cairo_save(cr);
        cairo_translate(cr, rect.minX(), rect.minY());
        cairo_scale(cr, rect.width() / pixelWidth, rect.height() / pixelHeight);
        cairo_set_source_surface(cr, surface.get(), 0, 0);
        cairo_pattern_t* pattern = cairo_get_source(cr);
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
        cairo_pattern_set_filter(pattern, filter == MinificationFilter::Nearest ? CAIRO_FILTER_NEAREST
                : filter == MinificationFilter::Trilinear                      ? CAIRO_FILTER_BEST
                                                                               : CAIRO_FILTER_GOOD);
        cairo_rectangle(cr, 0, 0, pixelWidth, pixelHeight);
        cairo_clip(cr);
        cairo_paint_with_alpha(cr, alpha);
        cairo_restore(cr);
    }

public:
    static void drawContentsImage(Layer& layer, const LayerState& state, cairo_t* cr, const RenderPass& pass)
    {
        auto rect = gravityRect(layer.m_contentsGravity, layer.m_contents.size(), state.bounds);
        drawImage(cr, layer.m_contents, rect, layer.m_minificationFilter, 1, pass.drawsHalvedPictures());
    }

    // Whether the layer paints anything in its bounds itself (its
    // sublayers aside).
    static bool paintsItself(const Layer& layer, const LayerState& state)
    {
        auto* delegate = layer.delegate();
        return (state.backgroundColor && state.backgroundColor->alpha() > 0) || layer.m_contents
            || (state.borderWidth > 0 && state.borderColor.alpha() > 0)
            || (delegate && delegate->drawsLayerContent(layer)) || layer.drawsOwnContent();
    }

    // The area the layer draws in, in its own space; null when it draws
    // nothing. A layer that only holds others (a scroll view round a card)
    // adds none of its own bounds, so its shadow and raster cover what its
    // sublayers draw, not the whole screen it spans.
    static gfx::Rect drawnArea(const Layer& layer, const LayerState& state)
    {
        if (state.masksToBounds)
            return state.bounds;
        gfx::Rect area = paintsItself(layer, state) ? state.bounds : gfx::Rect::null();
        for (auto& sublayer : layer.m_sublayers) {
            auto sub = sublayer->presentation();
            if (sub.hidden || sub.opacity <= 0)
                continue;
            auto subArea = drawnArea(*sublayer, sub);
            if (!subArea.isNull())
                area = area.unionWith(geometryTransform(sub).apply(subArea));
        }
        return area;
    }

    // `casterOnTop`: the layer's contents are painted over its shadow at full
    // opacity, so the shadow may be left out where they cover it.
    static void drawShadow(Layer& layer, const LayerState& state, gfx::Context& ctx, const RenderPass& pass,
        bool casterOnTop)
    {
        if (state.shadowOpacity <= 0 || state.shadowColor.alpha() <= 0)
            return;
        cairo_t* cr = ctx.cairo();
        cairo_matrix_t device;
        cairo_get_matrix(cr, &device);
        double scale = std::sqrt(std::abs(device.xx * device.yy - device.xy * device.yx));
        if (scale <= 0)
            return;
        auto whole = state.shadowPath ? state.shadowPath->bounds() : drawnArea(layer, state);
        if (whole.isEmpty() || whole.isNull() || whole.isInfinite())
            return;
        auto area = whole;
        // Only the part of the caster whose shadow can land on the target,
        // with the blur's reach around it: a card zoomed far past the screen
        // would otherwise blur a mask many screens large on every frame.
        if (auto reach = shadowReach(cr, fromCairo(device), scale, state)) {
            area = area.intersection(*reach);
            if (area.isEmpty() || area.isNull())
                return;
        }
        cairo_save(cr);
        // Clipped to a few rectangles round the caster's opaque inside, the
        // shadow need not be cut further on the mask's tiles: every rectangle
        // costs a composite of its own.
        bool clipped = casterOnTop && clipOutOpaqueInside(layer, cr);
        paintKeptOrNewShadow(layer, state, cr, pass, area, whole, scale, casterOnTop && !clipped, casterOnTop);
        cairo_restore(cr);
    }

    // Leaves out of the clip the whole device pixels well inside the opaque
    // areas of the layer and of its sublayers: painted over at full opacity,
    // the shadow beneath them never shows. Tiles of the mask leave out only
    // whole tiles, which round a card on screen is a ring several times as
    // wide as the shadow that shows.
    static bool clipOutOpaqueInside(const Layer& layer, cairo_t* cr)
    {
        if (!laidDownAsIs(layer))
            return false;
        cairo_matrix_t current;
        cairo_get_matrix(cr, &current);
        if (current.xy != 0 || current.yx != 0)
            return false;
        const auto& state = layer.m_state;
        std::vector<gfx::Rect> covers;
        if (auto own = solidArea(layer))
            covers.push_back(*own);
        auto shown = state.masksToBounds ? std::optional<gfx::Rect>(insideCorners(state)) : std::nullopt;
        collectCovers(layer, gfx::AffineTransform::identity(), shown, kCoverDepth, covers);
        if (covers.empty())
            return false;
        auto clip = deviceClip(cr);
        constexpr double kLargestTarget = 1 << 20;
        if (clip.isNull() || clip.isEmpty() || clip.width() > kLargestTarget || clip.height() > kLargestTarget)
            return false;
        auto outer = clip.integral();
        cairo_rectangle_int_t whole { static_cast<int>(outer.minX()), static_cast<int>(outer.minY()),
            static_cast<int>(outer.width()), static_cast<int>(outer.height()) };
        bool cut = false;
        cairo_region_t* region = outsideCovers(whole, covers, fromCairo(current), clip, cut);
        if (cut) {
            appendRegion(cr, region);
            cairo_clip(cr);
            cairo_set_matrix(cr, &current);
        }
        cairo_region_destroy(region);
        return cut;
    }

    // `clipToCaster` asks for the shadow to be cut to the tiles its caster
    // leaves uncovered; `casterOnTop`, whether the caster is painted over it
    // at full opacity.
    static void paintKeptOrNewShadow(Layer& layer, const LayerState& state, cairo_t* cr, const RenderPass& pass,
        const gfx::Rect& seen, const gfx::Rect& whole, double scale, bool clipToCaster, bool casterOnTop)
    {
        auto area = seen;
        // The blurred mask is drawn again only when the subtree, the scale or
        // the shadow changed: bars and panels keep theirs while a card zooms.
        bool animating = subtreeAnimates(layer);
        auto& kept = layer.m_shadowMask;
        double sigma = state.shadowRadius * scale / 2;
        bool same = !animating && kept && kept->version == layer.m_contentVersion && kept->area == area;
        if (same && kept->scale == scale && kept->sigma == sigma) {
            paintShadow(cr, state, area, *kept, clipToCaster, false);
            return;
        }
        // Anything but a sharp mask kept for the next frame is drawn anew on it.
        if (pass.writesNotes())
            layer.m_shadowRough = true;
        // On screen, a subtree that changed again since its last frame (a card
        // being pinched) gets a quarter-resolution mask, which its blur hides;
        // the next frame draws it sharp once the subtree holds still, or
        // once fingers lift.
        bool touching = pass.roughRasters && RenderTracker::shared().isTouching();
        if (touching && !animating && kept
            && paintStretched(cr, state, area, whole, scale, *kept, clipToCaster, casterOnTop))
            return;
        bool live = pass.roughRasters && !animating && kept
            && (kept->version != layer.m_contentVersion || (touching && kept->rough));
        if (pass.writesNotes())
            layer.m_shadowRough = live || animating;
        if (live) {
            scale /= 4;
            sigma /= 4;
            if (!touching && !pass.leavesNoTrace)
                RenderTracker::shared().setNeedsRender();
            // Made while fingers move a caster larger than what can be seen,
            // the mask takes room around it, as a raster does: the next
            // frames stretch it while the caster shrinks into view instead
            // of making it again on each one.
            if (touching)
                area = whole.intersection(seen.insetBy(-seen.width() / 4, -seen.height() / 4));
        }
        int pad = static_cast<int>(std::ceil(3 * sigma)) + 1;
        int width = static_cast<int>(std::ceil(area.width() * scale)) + 2 * pad;
        int height = static_cast<int>(std::ceil(area.height() * scale)) + 2 * pad;
        if (width <= 0 || height <= 0 || static_cast<double>(width) * height > 64e6)
            return;
        cairo_surface_t* surface = gfx::createImageSurface(CAIRO_FORMAT_A8, width, height);
        {
            gfx::Context shadowContext(surface);
            cairo_t* scr = shadowContext.cairo();
            cairo_translate(scr, pad, pad);
            cairo_scale(scr, scale, scale);
            cairo_translate(scr, -area.minX(), -area.minY());
            if (state.shadowPath) {
                appendPath(scr, *state.shadowPath);
                cairo_set_source_rgba(scr, 0, 0, 0, 1);
                cairo_fill(scr);
            } else {
                renderContents(layer, state, shadowContext, live ? pass.roughMask() : RenderPass::exactMask());
            }
            cairo_surface_flush(surface);
        }
        // A shadow path is not what the contents draw: they need not cover it.
        auto caster = state.shadowPath ? CasterTiles {}
                                       : CasterTiles::of(surface, live ? CasterTiles::kRoughSize : CasterTiles::kSize);
        blurAlpha(surface, sigma);
        auto mask = std::make_shared<Layer::ShadowMask>(layer.m_contentVersion, scale, area, whole, sigma, pad,
            surface, std::move(caster), live);
        cairo_surface_destroy(surface);
        paintShadow(cr, state, area, *mask, clipToCaster, live);
        if (pass.leavesNoTrace || !pass.keepsShadowMasks)
            return;
        if (animating)
            kept.reset();
        else
            kept = std::move(mask);
    }

    // The caster area, in the layer's space, whose shadow can touch the
    // target surface's pixels; none for targets without fixed pixels. The
    // target, not the clip: a frame that repaints one small damaged area
    // must not make the kept mask look stale. `matrix` maps the layer's
    // space to the target's, `scale` is its area scale.
    static std::optional<gfx::Rect> shadowReach(
        cairo_t* cr, const gfx::AffineTransform& matrix, double scale, const LayerState& state)
    {
        auto pixels = targetPixels(cr);
        if (!pixels || !matrix.isInvertible())
            return std::nullopt;
        auto landing = matrix.inverted().apply(*pixels);
        // A blur reaches three deviations (half the radius each) past its
        // caster; one device pixel more for the mask's own rounding.
        double margin = 1.5 * state.shadowRadius + 2 / scale;
        return gfx::Rect { landing.minX() - state.shadowOffset.width - margin,
            landing.minY() - state.shadowOffset.height - margin, landing.width() + 2 * margin,
            landing.height() + 2 * margin };
    }

    // While fingers move the caster's contents as one (a card pinched or
    // dragged inside its scroll view), the kept mask follows the box of what
    // the caster draws, stretched with it: a shadow at another resolution
    // whose blur scales for a moment with the contents. It serves while it
    // covers what can be seen and is stretched to neither past twice nor
    // below half; the frame after the fingers lift draws it exactly.
    static bool paintStretched(cairo_t* cr, const LayerState& state, const gfx::Rect& area, const gfx::Rect& whole,
        double scale, const Layer::ShadowMask& kept, bool clipToCaster, bool casterOnTop)
    {
        if (kept.whole.isEmpty() || kept.whole.isNull())
            return false;
        double unit = state.shadowRadius / 2;
        if (std::abs(kept.sigma / kept.scale - unit) > 1e-9 * std::max(1.0, unit))
            return false;
        double stretchX = whole.width() / kept.whole.width();
        double stretchY = whole.height() / kept.whole.height();
        auto within = [](double stretch) { return stretch >= 0.5 && stretch <= 2; };
        if (!within(stretchX) || !within(stretchY))
            return false;
        gfx::Rect mapped { whole.minX() + (kept.area.minX() - kept.whole.minX()) * stretchX,
            whole.minY() + (kept.area.minY() - kept.whole.minY()) * stretchY, kept.area.width() * stretchX,
            kept.area.height() * stretchY };
        double slack = 1 / scale;
        if (mapped.minX() > area.minX() + slack || mapped.minY() > area.minY() + slack
            || mapped.maxX() < area.maxX() - slack || mapped.maxY() < area.maxY() - slack)
            return false;
        // A sharp mask stretched by at most twice keeps its blur smooth even
        // when sampled by the nearest pixel.
        auto sampling = kept.rough ? Sampling::Smooth : Sampling::Fast;
        paintShadow(cr, state, mapped, kept, clipToCaster, true, sampling, stretchX, stretchY, casterOnTop);
        return true;
    }

    static void paintShadow(cairo_t* cr, const LayerState& state, const gfx::Rect& area, const Layer::ShadowMask& mask,
        bool clipToCaster, bool rough, Sampling sampling = Sampling::Smooth, double stretchX = 1, double stretchY = 1,
        bool casterOnTop = false)
    {
        cairo_save(cr);
        cairo_translate(cr, area.minX() + state.shadowOffset.width, area.minY() + state.shadowOffset.height);
        cairo_scale(cr, stretchX / mask.scale, stretchY / mask.scale);
        cairo_translate(cr, -mask.pad, -mask.pad);
        // In mask pixels now.
        if (!clipToCaster || clipToUncovered(cr, state, mask, stretchX, stretchY)) {
            if (rough)
                paintRoughShadow(cr, state, mask, sampling, casterOnTop);
            else {
                setSourceColor(cr, state.shadowColor, state.shadowOpacity);
                cairo_mask_surface(cr, mask.surface, 0, 0);
            }
        }
        cairo_restore(cr);
    }

    // Clips to the tiles of the shadow that its caster leaves uncovered, on
    // whole device pixels; false when it covers all of it. The user space
    // is the mask's pixels.
    static bool clipToUncovered(cairo_t* cr, const LayerState& state, const Layer::ShadowMask& mask, double stretchX,
        double stretchY)
    {
        const auto& caster = mask.caster;
        if (!caster.any())
            return true;
        cairo_matrix_t m;
        cairo_get_matrix(cr, &m);
        if (m.xy != 0 || m.yx != 0)
            return true;
        const int tile = caster.size;
        // Where a shadow pixel lies on the caster's mask, and a margin for
        // the rounding of tile edges to device pixels and of the caster's edges.
        double shiftX = state.shadowOffset.width * mask.scale / stretchX;
        double shiftY = state.shadowOffset.height * mask.scale / stretchY;
        constexpr double kMargin = 2;
        auto covered = [&](int column, int row) {
            int c0 = static_cast<int>(std::floor((column * tile + shiftX - kMargin) / tile));
            int c1 = static_cast<int>(std::floor(((column + 1) * tile + shiftX + kMargin) / tile));
            int r0 = static_cast<int>(std::floor((row * tile + shiftY - kMargin) / tile));
            int r1 = static_cast<int>(std::floor(((row + 1) * tile + shiftY + kMargin) / tile));
            for (int r = r0; r <= r1; ++r)
                for (int c = c0; c <= c1; ++c)
                    if (!caster.isOpaque(c, r))
                        return false;
            return true;
        };
        int width = cairo_image_surface_get_width(mask.surface);
        int height = cairo_image_surface_get_height(mask.surface);
        // Tile edges on whole device pixels, shared by neighbouring tiles so
        // the clip has neither gaps nor overlaps.
        auto edgeX = [&](int column) { return std::round(m.xx * std::min(width, column * tile) + m.x0); };
        auto edgeY = [&](int row) { return std::round(m.yy * std::min(height, row * tile) + m.y0); };
        cairo_identity_matrix(cr);
        cairo_new_path(cr);
        bool anyCovered = false, anyShown = false;
        for (int row = 0; row < caster.rows; ++row) {
            double y0 = edgeY(row), y1 = edgeY(row + 1);
            int column = 0;
            while (column < caster.columns) {
                if (covered(column, row)) {
                    anyCovered = true;
                    ++column;
                    continue;
                }
                int first = column;
                while (column < caster.columns && !covered(column, row))
                    ++column;
                double x0 = edgeX(first), x1 = edgeX(column);
                cairo_rectangle(cr, std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0));
                anyShown = true;
            }
        }
        if (anyCovered && anyShown)
            cairo_clip(cr);
        cairo_new_path(cr);
        cairo_set_matrix(cr, &m);
        return anyShown;
    }

    // Turns the change marks beneath a layer into new content versions.
    static void settleVersions(Layer& layer)
    {
        if (!layer.m_subtreeChanged)
            return;
        layer.m_subtreeChanged = false;
        ++layer.m_contentVersion;
        for (auto& sublayer : layer.m_sublayers)
            settleVersions(*sublayer);
        if (layer.m_mask)
            settleVersions(*layer.m_mask);
    }

    // Draws the layer (its shadow and contents, with its opacity) from its
    // kept raster, or rasterises it first when it held still since the last
    // frame; false leaves the layer to be drawn as usual.
    static bool drawFromRaster(Layer& layer, const LayerState& state, gfx::Context& ctx, const RenderPass& pass)
    {
        if (state.opacity < 1 && !layer.m_allowsGroupOpacity)
            return false;
        cairo_t* cr = ctx.cairo();
        cairo_matrix_t current;
        cairo_get_matrix(cr, &current);
        auto matrix = fromCairo(current);
        if (!matrix.isInvertible())
            return false;
        auto version = layer.m_contentVersion;
        auto& raster = layer.m_raster;
        auto& cache = LayerContentsCache::shared();
        bool keeps = !pass.leavesNoTrace;
        // On screen, the window's kept picture already holds what a layer
        // laid over the whole of it shows. Kept pixels of its own would serve
        // only frames drawn whole, and any change beneath it (a card pinched
        // in it) would make the frame repaint all of it. Those it kept before
        // it came to lie so (a window turned) are let go: composited under a
        // landing finger, they would draw it roughly where nothing changed.
        if (pass.notes && laidOverWholeTarget(cr, matrix.apply(state.bounds))) {
            if (keeps && raster)
                raster->releasePixels();
            return false;
        }
        if (raster && raster->hasPixels() && raster->version == version) {
            if (sameGrid(raster->matrix, matrix) && covers(*raster, matrix, cr)) {
                compositeRaster(cr, *raster, matrix, state.opacity, solidArea(layer));
                note(layer, pass, Layer::PaintNote::Kept);
                if (keeps)
                    cache.touch(*raster);
                if (pass.keepRasters)
                    noteSeen(layer, pass, {}, matrix);
                return true;
            }
            // Moving, zooming or turning: the kept pixels stand in until the
            // layer holds still for a frame (or, while fingers are down, until
            // they lift), then it is drawn exactly again.
            bool still = lastSeen(layer, pass).matrix == matrix;
            bool touching = RenderTracker::shared().isTouching();
            bool moving = !pass.keepRasters || !still || touching;
            // A blurred shadow mask takes kept pixels at any scale.
            bool closeEnough = !pass.keepRasters || closeInScale(raster->matrix, matrix);
            if (pass.roughRasters && moving && closeEnough && covers(*raster, matrix, cr)) {
                compositeRaster(
                    cr, *raster, matrix, state.opacity, solidArea(layer), touching ? Sampling::Fast : Sampling::Smooth);
                note(layer, pass, Layer::PaintNote::KeptMoving);
                if (keeps)
                    cache.touch(*raster);
                if (pass.keepRasters) {
                    noteSeen(layer, pass, {}, matrix);
                    // Held still under a finger, the lift asks for the exact frame.
                    if (keeps && (!still || !touching))
                        RenderTracker::shared().setNeedsRender();
                }
                return true;
            }
        }
        if (!raster && !drawsEnoughToKeep(layer, state))
            return false;
        if (!raster && keeps)
            raster = std::make_shared<LayerRaster>();
        // Only a layer that drew the same twice is kept: one that changes
        // every frame would pay for the raster and never use it. Being drawn
        // into another layer's raster counts, so a card kept as part of a
        // still window is kept on its own from its first frame in motion.
        bool steady = lastSeen(layer, pass).version == version;
        noteSeen(layer, pass, version, {});
        // Drawn into an ancestor's raster, a large layer keeps its own as
        // well: a card kept as part of a still window is then composited,
        // not drawn whole, on its first frame in motion. Not under a clip
        // with soft edges (a rounded holder), where its kept pixels would
        // be cut by a shade otherwise than the layer drawn under it.
        if (!pass.keepRasters && !(pass.useRasters && largeOnTarget(state, matrix) && clipOnWholePixels(cr)))
            return false;
        noteSeen(layer, pass, {}, matrix);
        // While fingers are down, a layer kept before and changed since (the
        // window round a pinched card) is likely to change with their next
        // move: kept again once they lift, it does not draw the card exactly
        // on every frame the fingers rest.
        bool waitsForLift
            = RenderTracker::shared().isTouching() && raster && raster->hasPixels() && raster->version != version;
        if (!steady || !drawsEnoughToKeep(layer, state) || subtreeAnimates(layer)) {
            // Unless it changes, the next frame keeps its pixels, or the
            // first one after the fingers lift.
            if (!steady && drawsEnoughToKeep(layer, state) && !subtreeAnimates(layer))
                note(layer, pass, waitsForLift ? Layer::PaintNote::WaitsForLift : Layer::PaintNote::Unsettled);
            return false;
        }
        if (waitsForLift) {
            note(layer, pass, Layer::PaintNote::WaitsForLift);
            return false;
        }
        return rasterise(layer, state, ctx, matrix, pass);
    }

    // When and where the layer was last seen drawn: as the pass that leaves
    // no trace noted it this frame, else as its raster notes it.
    static Sighting lastSeen(const Layer& layer, const RenderPass& pass)
    {
        if (pass.sightings)
            if (auto found = pass.sightings->find(&layer); found != pass.sightings->end())
                return found->second;
        if (layer.m_raster)
            return { layer.m_raster->seenVersion, layer.m_raster->seenMatrix };
        return {};
    }

    // Notes the layer seen drawn at `version` or with `matrix`: on its
    // raster, or, by a pass that leaves no trace, in the pass's own record.
    static void noteSeen(Layer& layer, const RenderPass& pass, std::optional<std::uint64_t> version,
        std::optional<gfx::AffineTransform> matrix)
    {
        Sighting seen = lastSeen(layer, pass);
        if (version)
            seen.version = *version;
        if (matrix)
            seen.matrix = *matrix;
        if (!pass.leavesNoTrace) {
            if (layer.m_raster) {
                layer.m_raster->seenVersion = seen.version;
                layer.m_raster->seenMatrix = seen.matrix;
            }
        } else if (pass.sightings) {
            (*pass.sightings)[&layer] = seen;
        }
    }

    static void note(Layer& layer, const RenderPass& pass, Layer::PaintNote note)
    {
        if (pass.writesNotes())
            layer.m_paintNote = note;
    }

    // Whether the clip is whole device pixels, which cut kept pixels just as
    // they cut what is drawn under them.
    static bool clipOnWholePixels(cairo_t* cr)
    {
        cairo_save(cr);
        cairo_identity_matrix(cr);
        cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(cr);
        cairo_restore(cr);
        bool onPixels = list->status == CAIRO_STATUS_SUCCESS;
        for (int i = 0; onPixels && i < list->num_rectangles; ++i) {
            const auto& rect = list->rectangles[i];
            onPixels = isWholePixels(rect.x) && isWholePixels(rect.y) && isWholePixels(rect.width)
                && isWholePixels(rect.height);
        }
        cairo_rectangle_list_destroy(list);
        return onPixels;
    }

    // The target surface's pixels in device space; none for targets without
    // fixed pixels.
    static std::optional<gfx::Rect> targetPixels(cairo_t* cr)
    {
        cairo_surface_t* target = cairo_get_target(cr);
        if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE)
            return std::nullopt;
        double offsetX = 0, offsetY = 0;
        cairo_surface_get_device_offset(target, &offsetX, &offsetY);
        return gfx::Rect { -offsetX, -offsetY, double(cairo_image_surface_get_width(target)),
            double(cairo_image_surface_get_height(target)) };
    }

    // Whether `onTarget` (device pixels) is the target's whole surface, to a pixel.
    static bool laidOverWholeTarget(cairo_t* cr, const gfx::Rect& onTarget)
    {
        auto pixels = targetPixels(cr);
        return pixels && onTarget.insetBy(-1, -1).contains(*pixels) && pixels->insetBy(-1, -1).contains(onTarget);
    }

    // Whether the layer's bounds cover at least 512 × 512 target pixels.
    static bool largeOnTarget(const LayerState& state, const gfx::AffineTransform& matrix)
    {
        constexpr double kLargeArea = 512.0 * 512.0;
        auto onTarget = matrix.apply(state.bounds);
        return onTarget.width() * onTarget.height() >= kLargeArea;
    }

    static bool rasterise(Layer& layer, const LayerState& state, gfx::Context& ctx, const gfx::AffineTransform& matrix,
        const RenderPass& pass)
    {
        cairo_t* cr = ctx.cairo();
        auto area = paintedArea(layer, state);
        if (area.isNull() || area.isEmpty() || area.isInfinite())
            return false;
        auto whole = matrix.apply(area).insetBy(-2, -2).integral();
        auto clip = deviceClip(cr);
        // Some room around what shows now, so a small move or zoom is still covered.
        auto room = clip.insetBy(-clip.width() / 4, -clip.height() / 4);
        auto region = whole.intersection(room).integral();
        if (region.isNull() || region.isEmpty())
            return false;
        auto& cache = LayerContentsCache::shared();
        if (!cache.admits(region.width() * region.height()))
            return false;
        int width = static_cast<int>(region.width());
        int height = static_cast<int>(region.height());
        cairo_surface_t* surface = gfx::createImageSurface(CAIRO_FORMAT_ARGB32, width, height);
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(surface);
            return false;
        }
        {
            gfx::Context inner(surface);
            cairo_t* icr = inner.cairo();
            auto onRaster = toCairo(gfx::AffineTransform::concat(matrix,
                gfx::AffineTransform::translation(-region.minX(), -region.minY())));
            cairo_set_matrix(icr, &onRaster);
            drawShadow(layer, state, inner, pass.intoRaster(), true);
            renderContents(layer, state, inner, pass.intoRaster());
            inner.flush();
        }
        cairo_surface_flush(surface);
        // Drawn but not kept: composited this once from a raster of the frame's own.
        auto compositeOnce = [&] {
            LayerRaster once;
            once.surface = surface;
            once.matrix = matrix;
            once.origin = region.origin;
            once.size = region.size;
            compositeRaster(cr, once, matrix, state.opacity, solidArea(layer));
            once.surface = nullptr;
        };
        if (pass.leavesNoTrace) {
            compositeOnce();
            cairo_surface_destroy(surface);
            return true;
        }
        auto& raster = *layer.m_raster;
        bool kept = cache.store(layer.m_raster, surface, layer.m_contentVersion, matrix, region.origin, area,
            region.contains(whole));
        if (!kept) {
            compositeOnce();
            // Drawn into pixels again on the next frame.
            note(layer, pass, Layer::PaintNote::Unsettled);
        } else {
            compositeRaster(cr, raster, matrix, state.opacity, solidArea(layer));
            note(layer, pass, Layer::PaintNote::Kept);
        }
        cairo_surface_destroy(surface);
        return true;
    }

    // Paints the raster where the layer now lies on the target. `solid` is
    // where the layer is opaque, in its own space, if anywhere.
    static void compositeRaster(cairo_t* cr, const LayerRaster& raster, const gfx::AffineTransform& matrix, double opacity,
        const std::optional<gfx::Rect>& solid, Sampling sampling = Sampling::Smooth)
    {
        cairo_save(cr);
        bool aligned = sameGrid(raster.matrix, matrix);
        gfx::AffineTransform onTarget;
        if (aligned) {
            onTarget = gfx::AffineTransform::translation(raster.origin.x + std::round(matrix.tx - raster.matrix.tx),
                raster.origin.y + std::round(matrix.ty - raster.matrix.ty));
        } else {
            // Raster pixel → device then (as kept) → layer space → device now.
            onTarget = gfx::AffineTransform::concat(
                gfx::AffineTransform::concat(gfx::AffineTransform::translation(raster.origin.x, raster.origin.y),
                    raster.matrix.inverted()),
                matrix);
        }
        auto m = toCairo(onTarget);
        cairo_set_matrix(cr, &m);
        cairo_set_source_surface(cr, raster.surface, 0, 0);
        bool nearest = aligned || sampling == Sampling::Fast;
        cairo_pattern_set_filter(cairo_get_source(cr), nearest ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR);
        if (opacity >= 1 && nearest) {
            // Nothing to smooth at the raster's edge: the source ends there.
            auto source = onTarget.apply(gfx::Rect { { 0, 0 }, raster.size });
            if (solid && matrix.b == 0 && matrix.c == 0)
                copySolidInterior(cr, matrix.apply(*solid), source);
            else if (raster.opaqueInside && onTarget.b == 0 && onTarget.c == 0)
                copySolidInterior(cr, onTarget.apply(*raster.opaqueInside), source);
            cairo_paint(cr);
        } else {
            cairo_rectangle(cr, 0, 0, raster.size.width, raster.size.height);
            if (opacity >= 1) {
                cairo_fill(cr);
            } else {
                cairo_clip(cr);
                cairo_paint_with_alpha(cr, opacity);
            }
        }
        cairo_restore(cr);
    }

    // Copies the raster's pixels inside the layer's solid area, or inside
    // the raster's own opaque pixels (in device pixels), instead of blending
    // them, which costs a third less, and
    // leaves the clip to what lies around it. The source is set, in raster
    // pixels, and sampled by the nearest pixel.
    static void copySolidInterior(cairo_t* cr, const gfx::Rect& solid, const gfx::Rect& source)
    {
        auto clip = deviceClip(cr);
        // Whole pixels clear of the antialiased edges, the raster's and the clip's.
        auto copied = pixelsWellInside(solid.intersection(source).intersection(clip));
        // Two composites cost more than one below this size.
        constexpr int kWorthCopying = 64 * 64;
        if (!copied || copied->width * copied->height < kWorthCopying)
            return;
        cairo_matrix_t m;
        cairo_get_matrix(cr, &m);
        cairo_save(cr);
        cairo_identity_matrix(cr);
        cairo_rectangle(cr, copied->x, copied->y, copied->width, copied->height);
        cairo_clip(cr);
        cairo_set_matrix(cr, &m);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_restore(cr);
        // The rest of the raster, around the copied pixels.
        auto around = source.intersection(clip);
        cairo_identity_matrix(cr);
        cairo_new_path(cr);
        cairo_rectangle(cr, std::floor(around.minX()), std::floor(around.minY()),
            std::ceil(around.maxX()) - std::floor(around.minX()), std::ceil(around.maxY()) - std::floor(around.minY()));
        cairo_rectangle(cr, copied->x, copied->y, copied->width, copied->height);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_clip(cr);
        cairo_set_matrix(cr, &m);
    }

    // Same scale and turn, moved by whole pixels: the kept pixels are exact.
    static bool sameGrid(const gfx::AffineTransform& kept, const gfx::AffineTransform& now)
    {
        return kept.a == now.a && kept.b == now.b && kept.c == now.c && kept.d == now.d
            && isWholePixels(now.tx - kept.tx) && isWholePixels(now.ty - kept.ty);
    }

    // Past twice or half the kept size a raster looks too soft or too coarse.
    static bool closeInScale(const gfx::AffineTransform& kept, const gfx::AffineTransform& now)
    {
        double keptArea = std::abs(kept.a * kept.d - kept.b * kept.c);
        double nowArea = std::abs(now.a * now.d - now.b * now.c);
        return keptArea > 0 && nowArea >= keptArea / 4 && nowArea <= keptArea * 4;
    }

    // Whether the raster holds all of the layer that shows through the clip.
    static bool covers(const LayerRaster& raster, const gfx::AffineTransform& matrix, cairo_t* cr)
    {
        if (raster.complete)
            return true;
        auto needed = matrix.apply(raster.area).intersection(deviceClip(cr));
        if (needed.isNull() || needed.isEmpty())
            return true;
        auto toKept = gfx::AffineTransform::concat(matrix.inverted(), raster.matrix);
        auto inKept = toKept.apply(needed).insetBy(1, 1);
        return gfx::Rect { raster.origin, raster.size }.contains(inKept);
    }

    // The clip's extents in device pixels.
    static gfx::Rect deviceClip(cairo_t* cr)
    {
        cairo_save(cr);
        cairo_identity_matrix(cr);
        double x1, y1, x2, y2;
        cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
        cairo_restore(cr);
        return { x1, y1, x2 - x1, y2 - y1 };
    }

    // Plain filled rectangles cost less to draw than to composite.
    static bool drawsEnoughToKeep(const Layer& layer, const LayerState& state)
    {
        auto* delegate = layer.delegate();
        return layer.m_contents || (delegate && delegate->drawsLayerContent(layer)) || layer.drawsOwnContent()
            || !layer.m_sublayers.empty() || layer.m_mask
            || (state.shadowOpacity > 0 && state.shadowColor.alpha() > 0);
    }

    // Everything the layer may paint in its own space: its drawn area, its
    // contents image where gravity puts it, room for drawing that spills
    // past the bounds (text shadows, strokes), and its shadow.
    static gfx::Rect paintedArea(const Layer& layer, const LayerState& state)
    {
        auto area = drawnArea(layer, state);
        if (state.masksToBounds)
            return withShadow(area, state);
        return withShadow(withContentsAndSpill(area, layer, state), state);
    }

    // What the layer paints of itself, its sublayers and shadow aside.
    static gfx::Rect ownPaintArea(const Layer& layer, const LayerState& state)
    {
        return withContentsAndSpill(paintsItself(layer, state) ? state.bounds : gfx::Rect::null(), layer, state);
    }

    // `area` with the contents image where gravity puts it and room for
    // drawing that spills past the bounds.
    static gfx::Rect withContentsAndSpill(gfx::Rect area, const Layer& layer, const LayerState& state)
    {
        if (layer.m_contents)
            area = area.unionWith(gravityRect(layer.m_contentsGravity, layer.m_contents.size(), state.bounds));
        auto* delegate = layer.delegate();
        if ((delegate && delegate->drawsLayerContent(layer)) || layer.drawsOwnContent()) {
            double spill = 24 + std::max(state.bounds.width(), state.bounds.height()) / 4;
            area = area.unionWith(state.bounds.insetBy(-spill, -spill));
            // A shape's path may lie anywhere round its bounds (a mask made
            // from a path, on a layer without a frame of its own).
            if (auto* shape = dynamic_cast<const ShapeLayer*>(&layer); shape && !shape->path().isEmpty()) {
                double line = shape->strokeColor() ? std::max(shape->lineWidth(), 0.0) : 0;
                // Half the line each side of the path, as much again for mitred corners.
                area = area.unionWith(shape->path().bounds().insetBy(-line - 1, -line - 1));
            }
        }
        return area;
    }

    static gfx::Rect withShadow(const gfx::Rect& area, const LayerState& state)
    {
        if (state.shadowOpacity <= 0 || state.shadowColor.alpha() <= 0)
            return area;
        double blur = 1.5 * state.shadowRadius + 2;
        auto cast = state.shadowPath ? state.shadowPath->bounds() : area;
        if (cast.isNull())
            return area;
        cast.origin.x += state.shadowOffset.width;
        cast.origin.y += state.shadowOffset.height;
        return area.unionWith(cast.insetBy(-blur, -blur));
    }

    // A rough mask is scaled up to the target: tinted first at its own size,
    // it is painted as a picture, which the pixel library scales far faster
    // than a mask. The user space is the mask's pixels.
    static void paintRoughShadow(
        cairo_t* cr, const LayerState& state, const Layer::ShadowMask& mask, Sampling sampling, bool casterOnTop)
    {
        // Sampled by the nearest pixel, each pixel of the shadow comes from
        // one piece of the tint, so pieces join without a seam.
        bool around = casterOnTop && sampling == Sampling::Fast;
        if (mask.tinted.empty() || !(mask.tintColor == state.shadowColor) || mask.tintOpacity != state.shadowOpacity
            || mask.tintedAround != around) {
            tint(mask, state, around ? coveredMiddle(mask, state) : std::nullopt);
            mask.tintedAround = around;
        }
        for (const auto& piece : mask.tinted) {
            cairo_set_source_surface(cr, piece.surface, piece.x, piece.y);
            cairo_pattern_set_filter(
                cairo_get_source(cr), sampling == Sampling::Fast ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR);
            // A paint, not a fill of the mask's box: the mask fades out within
            // its padding, and a paint costs only what the clip lets through.
            cairo_paint(cr);
        }
    }

    // Tints the mask in the shadow's colour, leaving out `middle` (mask
    // pixels) when given: the bands round it are tinted instead of the whole.
    static void tint(const Layer::ShadowMask& mask, const LayerState& state, const std::optional<gfx::PixelBox>& middle)
    {
        mask.dropTint();
        int width = cairo_image_surface_get_width(mask.surface);
        int height = cairo_image_surface_get_height(mask.surface);
        std::vector<gfx::PixelBox> pieces;
        if (middle) {
            pieces = { { 0, 0, width, middle->y0 }, { 0, middle->y1, width, height },
                { 0, middle->y0, middle->x0, middle->y1 }, { middle->x1, middle->y0, width, middle->y1 } };
        } else {
            pieces = { { 0, 0, width, height } };
        }
        for (const auto& piece : pieces) {
            if (piece.empty())
                continue;
            cairo_surface_t* surface
                = gfx::createImageSurface(CAIRO_FORMAT_ARGB32, piece.x1 - piece.x0, piece.y1 - piece.y0);
            cairo_t* tcr = cairo_create(surface);
            setSourceColor(tcr, state.shadowColor, state.shadowOpacity);
            cairo_mask_surface(tcr, mask.surface, -piece.x0, -piece.y0);
            cairo_destroy(tcr);
            mask.tinted.push_back({ surface, piece.x0, piece.y0 });
        }
        mask.tintColor = state.shadowColor;
        mask.tintOpacity = state.shadowOpacity;
    }

    // The middle of the mask (in its pixels) whose shadow lands under the
    // caster's opaque inside at every stretch the kept mask is painted at
    // (half to twice), with a margin for the rounding of both to device
    // pixels; none when that is too small to be worth leaving out. A caster
    // painted over its shadow at full opacity hides the shadow there.
    static std::optional<gfx::PixelBox> coveredMiddle(const Layer::ShadowMask& mask, const LayerState& state)
    {
        auto block = mask.caster.middleBlock();
        if (!block)
            return std::nullopt;
        int width = cairo_image_surface_get_width(mask.surface);
        int height = cairo_image_surface_get_height(mask.surface);
        const int tile = mask.caster.size;
        // A shadow pixel lies on the caster's mask this far on: the offset
        // in mask pixels, divided by the stretch.
        auto shifts = [&](double offset) {
            double pixels = offset * mask.scale;
            return std::pair { std::min(pixels / 2, pixels * 2), std::max(pixels / 2, pixels * 2) };
        };
        auto [leastX, mostX] = shifts(state.shadowOffset.width);
        auto [leastY, mostY] = shifts(state.shadowOffset.height);
        constexpr double kMargin = 4;
        gfx::PixelBox middle { static_cast<int>(std::ceil(block->column0 * tile - leastX + kMargin)),
            static_cast<int>(std::ceil(block->row0 * tile - leastY + kMargin)),
            static_cast<int>(std::floor(std::min(width, block->column1 * tile) - mostX - kMargin)),
            static_cast<int>(std::floor(std::min(height, block->row1 * tile) - mostY - kMargin)) };
        middle.x0 = std::max(middle.x0, 0);
        middle.y0 = std::max(middle.y0, 0);
        middle.x1 = std::min(middle.x1, width);
        middle.y1 = std::min(middle.y1, height);
        // Below a quarter of the mask, four pieces cost more than they save.
        if (middle.empty() || 4.0 * (middle.x1 - middle.x0) * (middle.y1 - middle.y0) < double(width) * height)
            return std::nullopt;
        return middle;
    }

    // Running animations change what the subtree shows without telling it.
    static bool subtreeAnimates(const Layer& layer)
    {
        if (layer.hasAnimations() || (layer.m_mask && subtreeAnimates(*layer.m_mask)))
            return true;
        return std::any_of(layer.m_sublayers.begin(), layer.m_sublayers.end(),
            [](const auto& sublayer) { return subtreeAnimates(*sublayer); });
    }
};

bool layerHidesArea(const Layer& layer, const gfx::Rect& area) { return LayerRenderer::hidesArea(layer, area); }

void Layer::renderInSuperlayerSpace(gfx::Context& ctx)
{
    // Windows draw screen frames this way; snapshots go through renderInContext.
    LayerRenderer::render(*this, ctx, RenderTracker::shared().drawsLiveFrames() ? RenderPass::screenFrame() : RenderPass::exact());
}

void renderLayerForCheck(Layer& layer, gfx::Context& ctx, bool keptPixels)
{
    Sightings sightings;
    auto pass = RenderPass::checkFrame(keptPixels);
    pass.sightings = &sightings;
    LayerRenderer::render(layer, ctx, pass);
}

gfx::Rect layerOwnPaintArea(const Layer& layer, const LayerState& state)
{
    return LayerRenderer::ownPaintArea(layer, state);
}

gfx::Rect layerAreaWithShadow(const gfx::Rect& area, const LayerState& state)
{
    return LayerRenderer::withShadow(area, state);
}

void Layer::renderInContext(gfx::Context& ctx)
{
    displayIfNeeded();
    LayerRenderer::settleVersions(*this);
    auto state = presentation();
    if (state.hidden || state.opacity <= 0)
        return;
    cairo_t* cr = ctx.cairo();
    cairo_save(cr);
    cairo_translate(cr, -state.bounds.minX(), -state.bounds.minY());
    if (state.opacity < 1)
        cairo_push_group(cr);
    LayerRenderer::drawShadow(*this, state, ctx, RenderPass::exact(), true);
    LayerRenderer::renderContents(*this, state, ctx, RenderPass::exact());
    if (state.opacity < 1) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, state.opacity);
    }
    cairo_restore(cr);
}

}
