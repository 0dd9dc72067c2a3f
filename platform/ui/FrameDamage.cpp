// Which pixels of a window's kept picture a frame on screen repaints, and
// what it notes of itself on the picture for the next frame.
#include "platform/ui/FrameDamage.h"

#include "platform/gfx/Context.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LayerContentsCache.h"
#include "platform/ui/LayerPaintArea.h"
#include "platform/ui/RenderTracker.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>

namespace ui {

namespace {

// Its address names the frame's notes among the target surface's user data.
const cairo_user_data_key_t kPictureKey {};

cairo_rectangle_int_t pixelRect(const gfx::Rect& rect)
{
    return { static_cast<int>(rect.minX()), static_cast<int>(rect.minY()), static_cast<int>(rect.width()),
        static_cast<int>(rect.height()) };
}

}

// Whether the context's clip lets the frame reach every pixel of its target.
// The clip's extents do not tell: areas at opposite ends of the target (fades
// at its top and bottom edges) span it whole and leave out what lies between.
bool FrameDamage::clipCoversTarget(int width, int height) const
{
    cairo_save(m_cairo);
    cairo_identity_matrix(m_cairo);
    cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(m_cairo);
    cairo_restore(m_cairo);
    cairo_rectangle_int_t whole { 0, 0, width, height };
    cairo_region_t* reached = cairo_region_create();
    // A clip that is no list of rectangles (a curve's) reaches less than them all.
    bool covers = list->status == CAIRO_STATUS_SUCCESS;
    for (int i = 0; covers && i < list->num_rectangles; ++i) {
        const auto& rect = list->rectangles[i];
        // Only pixels the clip wholly lets through are drawn as a whole frame draws them.
        int x1 = static_cast<int>(std::ceil(rect.x)), y1 = static_cast<int>(std::ceil(rect.y));
        int x2 = static_cast<int>(std::floor(rect.x + rect.width)), y2 = static_cast<int>(std::floor(rect.y + rect.height));
        if (x2 > x1 && y2 > y1) {
            cairo_rectangle_int_t pixels { x1, y1, x2 - x1, y2 - y1 };
            cairo_region_union_rectangle(reached, &pixels);
        }
    }
    covers = covers && cairo_region_contains_rectangle(reached, &whole) == CAIRO_REGION_OVERLAP_IN;
    cairo_region_destroy(reached);
    cairo_rectangle_list_destroy(list);
    return covers;
}

// What one layer looked like on a frame.
struct FrameDamage::Look {
    std::weak_ptr<Layer> layer;
    // The superlayer, and the sibling drawn just before (the layer drawn
    // before among the trees, for a tree's root): what the layer lies on.
    const Layer* parent { nullptr };
    const Layer* below { nullptr };
    // Where it lies: the whole matrix onto the device and its bounds for a
    // layer that draws in its own space or casts a shadow; for one that
    // paints only what its bounds place (background, border, contents
    // image), where its bounds land, so a scroll view whose bounds move
    // under a fixed frame stays unchanged itself.
    gfx::AffineTransform matrix;
    gfx::Rect bounds;
    bool placedByMatrix { true };
    double opacity { 1 };
    std::uint64_t ownVersion { 0 };
    std::uint64_t contentVersion { 0 };
    bool animated { false };
    bool masked { false };
    bool casts { false };
    // How the frame drew it (read once the frame is drawn).
    Layer::PaintNote note { Layer::PaintNote::NotDrawn };
    bool shadowRough { false };
    // The blurred shadow mask it kept; one put in its place between frames
    // (a snapshot's, at another scale) draws the shadow otherwise.
    std::weak_ptr<const void> shadowMask;
    // All it and its sublayers paint, shadows included, in device pixels.
    gfx::Rect area;
    // Repainted on its frame, which the frame's choices may change at will.
    bool repainted { false };
    // Found again on the next frame.
    bool matched { false };
};

// What the last frame drawn into a target surface left there.
struct FrameDamage::Picture {
    gfx::AffineTransform matrix;
    int width { 0 };
    int height { 0 };
    bool touching { false };
    std::unordered_map<const Layer*, Look> looks;
    // What the frame repainted, when not whole.
    cairo_region_t* damage { nullptr };

    Picture() = default;
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    ~Picture()
    {
        if (damage)
            cairo_region_destroy(damage);
    }

    // Called by the surface when it goes or takes the next frame's notes.
    static void destroy(void* picture) { std::unique_ptr<Picture> { static_cast<Picture*>(picture) }; }
};

namespace {

bool samePlace(const auto& now, const auto& before)
{
    if (now.placedByMatrix != before.placedByMatrix)
        return false;
    if (now.placedByMatrix)
        return now.matrix == before.matrix && now.bounds == before.bounds;
    const auto &m = now.matrix, &b = before.matrix;
    return m.a == b.a && m.b == b.b && m.c == b.c && m.d == b.d && now.bounds.size == before.bounds.size
        && m.apply(now.bounds.origin) == b.apply(before.bounds.origin);
}

}

// Walks the trees in drawing order, as the renderer will, and notes each
// shown layer's look; returns what the layer paints in its superlayer's space.
class FrameDamage::LookWalk {
public:
    LookWalk(FrameDamage::Picture& picture, const gfx::Rect& target)
        : m_picture(picture)
        , m_target(target)
    {
    }

    gfx::Rect visit(Layer& layer, const gfx::AffineTransform& superToDevice, const gfx::Rect& clip, const Layer* parent,
        const Layer* below)
    {
        LayerState presented;
        const LayerState& state = layer.hasAnimations() ? (presented = layer.presentation()) : layer.modelState();
        if (state.hidden || state.opacity <= 0)
            return gfx::Rect::null();
        auto geometry = geometryTransform(state);
        if (!geometry.isInvertible())
            return gfx::Rect::null();
        auto toDevice = gfx::AffineTransform::concat(geometry, superToDevice);
        // A new frame notes afresh how it draws each layer.
        layer.m_paintNote = Layer::PaintNote::NotDrawn;
        layer.m_shadowRough = false;

        Look look;
        look.layer = layer.weak_from_this();
        look.parent = parent;
        look.below = below;
        look.matrix = toDevice;
        look.bounds = state.bounds;
        look.opacity = state.opacity;

        look.animated = layer.hasAnimations() || layer.needsDisplay();
        look.masked = layer.m_mask != nullptr;
        look.casts = state.shadowOpacity > 0 && state.shadowColor.alpha() > 0;
        auto* delegate = layer.delegate();
        bool drawsInOwnSpace = (delegate && delegate->drawsLayerContent(layer)) || layer.drawsOwnContent();
        look.placedByMatrix = drawsInOwnSpace || look.casts;
        // Both only grow: their sum changes whenever either does.
        look.ownVersion = layer.m_ownVersion + (drawsInOwnSpace ? layer.m_layoutRequests : 0);

        auto area = layerOwnPaintArea(layer, state);
        auto inner = clip;
        if (state.masksToBounds)
            inner = clip.intersection(toDevice.apply(state.bounds).insetBy(-1, -1).integral());
        std::vector<Layer*> sublayers;
        sublayers.reserve(layer.m_sublayers.size());
        for (auto& sublayer : layer.m_sublayers)
            sublayers.push_back(sublayer.get());
        std::stable_sort(sublayers.begin(), sublayers.end(),
            [](auto* a, auto* b) { return a->m_state.zPosition < b->m_state.zPosition; });
        const Layer* previous = nullptr;
        for (auto* sublayer : sublayers) {
            auto painted = visit(*sublayer, toDevice, inner, &layer, previous);
            if (painted.isNull())
                continue;
            previous = sublayer;
            area = area.unionWith(painted);
        }
        if (state.masksToBounds)
            area = state.bounds;
        area = layerAreaWithShadow(area, state);
        if (!area.isNull() && !area.isEmpty()) {
            double margin = 2 + (look.casts ? kRoughShadowSpill : 0);
            auto onDevice = toDevice.apply(area).insetBy(-margin, -margin).intersection(clip).intersection(m_target);
            if (!onDevice.isNull() && !onDevice.isEmpty())
                look.area = onDevice.integral();
        }
        m_picture.looks.insert_or_assign(&layer, std::move(look));
        return area.isNull() ? area : geometry.apply(area);
    }

private:
    FrameDamage::Picture& m_picture;
    gfx::Rect m_target;
};

FrameDamage::FrameDamage(
    gfx::Context& context, const std::vector<Layer*>& layers, const std::vector<gfx::Rect>& alsoRepaint)
    : m_cairo(context.cairo())
    , m_target(cairo_get_target(m_cairo))
{
    bool image = cairo_surface_get_type(m_target) == CAIRO_SURFACE_TYPE_IMAGE;
    int width = image ? cairo_image_surface_get_width(m_target) : 0;
    int height = image ? cairo_image_surface_get_height(m_target) : 0;
    gfx::Rect target { 0, 0, double(width), double(height) };
    m_areas = { target };
    m_repainted = double(width) * height;
    if (!image)
        return;
    double offsetX = 0, offsetY = 0;
    cairo_surface_get_device_offset(m_target, &offsetX, &offsetY);
    // A frame cut short by a clip of its own, or not for the screen, leaves
    // pixels the notes would not tell of.
    if (!RenderTracker::shared().drawsLiveFrames() || offsetX != 0 || offsetY != 0 || !clipCoversTarget(width, height)) {
        cairo_surface_set_user_data(m_target, &kPictureKey, nullptr, nullptr);
        return;
    }
    cairo_matrix_t current;
    cairo_get_matrix(m_cairo, &current);
    auto picture = std::make_unique<Picture>();
    picture->matrix = { current.xx, current.yx, current.xy, current.yy, current.x0, current.y0 };
    picture->width = width;
    picture->height = height;
    picture->touching = RenderTracker::shared().isTouching();
    LookWalk walk(*picture, target);
    const Layer* below = nullptr;
    for (auto* layer : layers) {
        if (!walk.visit(*layer, picture->matrix, target, nullptr, below).isNull())
            below = layer;
    }

    auto* before = static_cast<Picture*>(cairo_surface_get_user_data(m_target, &kPictureKey));
    if (before && before->matrix == picture->matrix && before->width == width && before->height == height) {
        bool lifted = before->touching && !picture->touching;
        cairo_region_t* damage = cairo_region_create();
        auto add = [damage](const gfx::Rect& area) {
            if (area.isNull() || area.isEmpty())
                return;
            auto rect = pixelRect(area);
            cairo_region_union_rectangle(damage, &rect);
        };
        for (auto& [key, look] : picture->looks) {
            auto found = before->looks.find(key);
            Look* old = nullptr;
            if (found != before->looks.end() && !found->second.layer.owner_before(look.layer)
                && !look.layer.owner_before(found->second.layer))
                old = &found->second;
            if (old)
                old->matched = true;
            if (!changedSince(look, old, *key, lifted))
                continue;
            look.repainted = true;
            add(look.area);
            if (old)
                add(old->area);
        }
        for (auto& [key, look] : before->looks)
            if (!look.matched)
                add(look.area);
        for (auto& area : alsoRepaint)
            add(area.intersection(target).integral());
        std::vector<gfx::Rect> areas;
        double pixels = 0;
        for (int i = 0, count = cairo_region_num_rectangles(damage); i < count; ++i) {
            cairo_rectangle_int_t rect;
            cairo_region_get_rectangle(damage, i, &rect);
            areas.push_back({ double(rect.x), double(rect.y), double(rect.width), double(rect.height) });
            pixels += double(rect.width) * rect.height;
        }
        if (pixels < kMostDamage * width * height) {
            m_whole = false;
            m_repainted = pixels;
            m_areas = std::move(areas);
            picture->damage = damage;
        } else {
            cairo_region_destroy(damage);
        }
    }
    m_picture = std::move(picture);
}

bool FrameDamage::changedSince(const Look& now, const Look* before, const Layer& layer, bool lifted)
{
    if (!before)
        return true;
    // Drawn roughly, or about to be kept as pixels (once fingers lift, for
    // one drawn as it is while they were down): the next frame draws it
    // otherwise. Fingers landing change only how layers that move are drawn.
    if (before->note == Layer::PaintNote::Unsettled || before->note == Layer::PaintNote::KeptMoving
        || before->shadowRough || (lifted && before->note == Layer::PaintNote::WaitsForLift))
        return true;
    if (now.animated || before->animated)
        return true;
    if (now.ownVersion != before->ownVersion || now.opacity != before->opacity || now.parent != before->parent
        || now.below != before->below || now.masked != before->masked || now.casts != before->casts
        || !samePlace(now, *before))
        return true;
    // What lies beneath changed: its kept pixels, its mask's cut and its
    // shadow (cast by all it draws) go with it.
    bool beneath = layer.m_subtreeChanged || layer.m_contentVersion != before->contentVersion;
    if (beneath && (before->note == Layer::PaintNote::Kept || now.masked || now.casts))
        return true;
    // Its kept pixels were let go since.
    if (before->note == Layer::PaintNote::Kept && !(layer.m_raster && layer.m_raster->hasPixels()))
        return true;
    // Its kept shadow mask was let go or replaced since.
    std::weak_ptr<const void> mask = layer.m_shadowMask;
    if (before->shadowMask.owner_before(mask) || mask.owner_before(before->shadowMask))
        return true;
    return false;
}

bool FrameDamage::drewRoughly() const
{
    if (!m_picture)
        return true;
    return std::any_of(m_picture->looks.begin(), m_picture->looks.end(), [](const auto& entry) {
        auto layer = entry.second.layer.lock();
        return layer && (layer->m_paintNote == Layer::PaintNote::KeptMoving || layer->m_shadowRough);
    });
}

FrameDamage::~FrameDamage()
{
    if (!m_picture)
        return;
    // How the frame drew each layer. A layer left as it was whose pixels
    // beyond the damage were drawn otherwise than on the frame before (its
    // kept pixels let go while the frame was drawn) leaves the picture
    // untold: the next frame is drawn whole.
    auto* before = static_cast<Picture*>(cairo_surface_get_user_data(m_target, &kPictureKey));
    bool faithful = true;
    for (auto& [key, look] : m_picture->looks) {
        auto layer = look.layer.lock();
        if (!layer) {
            faithful = false;
            continue;
        }
        look.note = layer->m_paintNote;
        look.shadowRough = layer->m_shadowRough;
        look.shadowMask = layer->m_shadowMask;
        look.contentVersion = layer->m_contentVersion;
        if (m_whole || look.repainted || !before)
            continue;
        auto found = before->looks.find(key);
        if (found == before->looks.end() || found->second.note == look.note)
            continue;
        if (look.area.isNull() || look.area.isEmpty())
            continue;
        auto rect = pixelRect(look.area);
        if (cairo_region_contains_rectangle(m_picture->damage, &rect) != CAIRO_REGION_OVERLAP_IN)
            faithful = false;
    }
    if (!faithful) {
        cairo_surface_set_user_data(m_target, &kPictureKey, nullptr, nullptr);
        return;
    }
    if (cairo_surface_set_user_data(m_target, &kPictureKey, m_picture.get(), Picture::destroy) == CAIRO_STATUS_SUCCESS)
        m_picture.release();
}

}
