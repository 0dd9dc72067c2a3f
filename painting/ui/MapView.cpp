// A slippy map of web-map tiles: pan, zoom and pinned places.
#include "painting/ui/MapView.h"

#include "painting/ui/MapTileStore.h"
#include "platform/base/Clock.h"
#include "platform/gfx/Context.h"
#include "platform/gfx/Path.h"
#include "platform/ui/DisplayLink.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"

#include <algorithm>
#include <cmath>

namespace {

// How many coarser zoom levels are searched for a stand-in of a missing tile.
constexpr int standInLevels = 4;

double smoothStep(double t)
{
    // Eases in and out with zero slope at both ends: 0 gives 0, 0.25 gives about 0.16, 0.5 gives
    // 0.5 and 1 gives 1.
    return t * t * (3 - 2 * t);
}

}

std::shared_ptr<MapView> MapView::create(gfx::Rect frame, std::shared_ptr<MapTileStore> store)
{
    // The local subclass gives make_shared a public constructor that forwards to MapView's.
    struct Made : MapView {
        Made(gfx::Rect f, std::shared_ptr<MapTileStore> s) : MapView(f, std::move(s)) { }
    };
    auto view = std::make_shared<Made>(frame, store ? std::move(store) : MapTileStore::create());
    // The view owns the store and the store owns this handler, so a strong capture would keep both
    // alive for good. A store has one handler, so handing the same store to a second view sends
    // the redraws to that view.
    view->m_store->setTileLoadedHandler([weak = std::weak_ptr<MapView>(view)] {
        if (auto self = weak.lock())
            self->setNeedsDisplay();
    });
    // Done here and not in the constructor, because the gesture targets need a weak pointer to the
    // view, which requires a shared owner to exist already.
    view->installGestures();
    view->addSubview(view->m_attribution);
    view->updateAttribution();
    return view;
}

MapView::MapView(gfx::Rect frame, std::shared_ptr<MapTileStore> store)
    : View(frame)
    , m_store(std::move(store))
    , m_attribution(ui::Label::create())
{
    setDrawsContent(true);
    setClipsToBounds(true);
    setMultipleTouchEnabled(true);
    setBackgroundColor(gfx::Color::grey(0.93));
    m_attribution->setFont(gfx::Font::systemFont(9));
    m_attribution->setTextColor(gfx::Color::grey(0.2));
    m_attribution->setBackgroundColor(gfx::Color::white().withAlpha(0.7));
    m_attribution->setTextAlignment(gfx::TextAlignment::Center);
}

MapView::~MapView()
{
    if (m_animation)
        m_animation->invalidate();
}

void MapView::installGestures()
{
    auto weak = std::weak_ptr<MapView>(std::static_pointer_cast<MapView>(sharedView()));
    auto pan = ui::PanGestureRecognizer::create();
    // One finger pans, which leaves two-finger movement to the pinch.
    pan->setMaximumNumberOfTouches(1);
    pan->addTarget(this, [weak](ui::GestureRecognizer& g) {
        if (auto self = weak.lock())
            self->handlePan(g);
    });
    addGestureRecognizer(pan);
    auto pinch = ui::PinchGestureRecognizer::create();
    pinch->addTarget(this, [weak](ui::GestureRecognizer& g) {
        if (auto self = weak.lock())
            self->handlePinch(g);
    });
    addGestureRecognizer(pinch);
    auto doubleTap = ui::TapGestureRecognizer::create();
    doubleTap->setNumberOfTapsRequired(2);
    doubleTap->addTarget(this, [weak](ui::GestureRecognizer& g) {
        if (auto self = weak.lock())
            self->handleDoubleTap(g);
    });
    addGestureRecognizer(doubleTap);
}

void MapView::setMapType(MapType type)
{
    if (type == m_mapType)
        return;
    m_mapType = type;
    // The waiting requests belong to the old style's templates. Loads already running finish and
    // still land in the store.
    m_store->cancelQueuedLoads();
    updateAttribution();
    setNeedsDisplay();
}

double MapView::worldSize() const
{
    // The width of the whole world in points: 256 at zoom 0, 2048 at zoom 3, and about 2896 at
    // zoom 3.5. Dividing a distance in points by it gives unit-square distance.
    return MapProjection::tileSize * std::exp2(m_zoom);
}

int MapView::tileZoom() const
{
    // The zoom is continuous but tiles exist for whole levels, so the nearest is taken and scaled.
    // Zoom 3.4 uses level 3 with tiles about 338 points wide; 3.5 uses level 4 at about 181
    // points.
    return std::clamp(int(std::lround(m_zoom)), 0, int(maximumZoom));
}

MapRegion MapView::region() const
{
    auto b = bounds();
    double world = worldSize();
    // Latitude is not linear on this projection, so both edges are converted back and subtracted.
    // Longitude is linear: a view 512 points wide over a 1024-point world spans 180 degrees.
    auto north = MapProjection::coordinate({ m_center.x, m_center.y - b.height() / 2 / world });
    auto south = MapProjection::coordinate({ m_center.x, m_center.y + b.height() / 2 / world });
    return { centerCoordinate(), { north.latitude - south.latitude, b.width() / world * 360 } };
}

void MapView::setRegion(MapRegion region, bool animated)
{
    auto b = bounds();
    // Without a size no zoom can be worked out. The region is kept for frameDidChange() to apply,
    // and the centre is taken over at once.
    if (b.width() <= 0 || b.height() <= 0) {
        m_regionAwaitingSize = region;
        m_center = MapProjection::unitPoint(region.center);
        return;
    }
    m_regionAwaitingSize.reset();
    auto center = MapProjection::unitPoint(region.center);
    // Starts at the closest zoom, and each positive span can only lower it, so both spans fit. A
    // width of 512 points for 90 degrees gives log2(512 · 360 / 90 / 256) = 3. With no positive
    // span the maximum stays.
    double zoom = maximumZoom;
    if (region.span.longitudeDelta > 0)
        zoom = std::min(zoom, std::log2(b.width() * 360 / region.span.longitudeDelta / MapProjection::tileSize));
    if (region.span.latitudeDelta > 0) {
        // unitPoint() limits latitudes to the projection's range, so an edge beyond the pole does
        // no harm. If both edges hit the same limit the height is zero, and the test below avoids
        // dividing by it.
        double top = MapProjection::unitPoint({ region.center.latitude + region.span.latitudeDelta / 2, 0 }).y;
        double bottom = MapProjection::unitPoint({ region.center.latitude - region.span.latitudeDelta / 2, 0 }).y;
        if (bottom > top)
            zoom = std::min(zoom, std::log2(b.height() / (bottom - top) / MapProjection::tileSize));
    }
    moveTo(center, zoom, animated);
}

void MapView::setCenterCoordinate(MapCoordinate coordinate, bool animated)
{
    moveTo(MapProjection::unitPoint(coordinate), m_zoom, animated);
}

void MapView::setZoomLevel(double zoom, bool animated)
{
    moveTo(m_center, zoom, animated);
}

void MapView::moveTo(gfx::Point center, double zoom, bool animated)
{
    // Has to come first, or the next tick of a running animation would overwrite the position set
    // here.
    stopAnimation();
    zoom = std::clamp(zoom, minimumZoom, maximumZoom);
    // Only y is limited, since the map ends at the top and bottom; x may run past the unit square
    // because the world repeats sideways.
    center.y = std::clamp(center.y, 0.0, 1.0);
    if (!animated) {
        m_center = center;
        m_zoom = zoom;
        mapMoved();
        return;
    }
    // Across the date line the short way round.
    double dx = center.x - m_center.x;
    // From x 0.95 to 0.05, dx is -0.9 and rounds to -1, so the target becomes 1.05: a short step
    // east instead of a long one west. The centre may then stay above 1, which the drawing and
    // conversion code allows for.
    center.x = m_center.x + dx - std::round(dx);
    m_animationState = Animation { m_center, center, m_zoom, zoom, base::Clock::current().now() };
    auto weak = std::weak_ptr<MapView>(std::static_pointer_cast<MapView>(sharedView()));
    m_animation = ui::DisplayLink::create([weak](ui::DisplayLink&) {
        auto self = weak.lock();
        if (!self || !self->m_animationState)
            return;
        // Refers into m_animationState, which stopAnimation() resets, so it must not be used after
        // that call.
        auto const& a = *self->m_animationState;
        // Progress follows the clock, not the number of ticks, so dropped frames do not lengthen
        // the movement.
        double t = std::clamp((base::Clock::current().now() - a.startTime) / regionAnimationDuration, 0.0, 1.0);
        double eased = smoothStep(t);
        self->m_center = { a.fromCenter.x + (a.toCenter.x - a.fromCenter.x) * eased,
            a.fromCenter.y + (a.toCenter.y - a.fromCenter.y) * eased };
        self->m_zoom = a.fromZoom + (a.toZoom - a.fromZoom) * eased;
        self->mapMoved();
        // Checked after the position was applied, so the last tick lands on the target before the
        // animation ends.
        if (t >= 1)
            self->stopAnimation();
    });
    m_animation->addToRunLoop();
}

void MapView::stopAnimation()
{
    // Does nothing when no animation runs, so callers need not check first.
    if (m_animation)
        m_animation->invalidate();
    m_animation.reset();
    m_animationState.reset();
}

void MapView::mapMoved()
{
    // Requests for tiles that scrolled away are not worth waiting for.
    m_store->cancelQueuedLoads();
    // The redraw asks the store again for each tile still in view, so clearing the queue loses
    // nothing that is needed.
    setNeedsDisplay();
}

void MapView::addAnnotation(std::shared_ptr<MapAnnotation> annotation)
{
    if (!annotation)
        return;
    m_annotations.push_back(std::move(annotation));
    setNeedsDisplay();
}

void MapView::removeAnnotations(const std::vector<std::shared_ptr<MapAnnotation>>& annotations)
{
    // A copy: the argument may be annotations() itself.
    auto doomed = annotations;
    // Compares pointers, not coordinates: an equal but separate annotation stays, while one added
    // twice is removed twice.
    std::erase_if(m_annotations, [&](const auto& a) { return std::ranges::find(doomed, a) != doomed.end(); });
    setNeedsDisplay();
}

gfx::Point MapView::convertCoordinate(MapCoordinate coordinate) const
{
    auto unit = MapProjection::unitPoint(coordinate);
    double dx = unit.x - m_center.x;
    // Brings dx into -0.5 … 0.5, which picks the nearest copy of the place. With the centre at x
    // 0.98 and a place at 0.02, -0.96 becomes 0.04, just right of the centre.
    dx -= std::round(dx);
    double world = worldSize();
    auto b = bounds();
    return { b.midX() + dx * world, b.midY() + (unit.y - m_center.y) * world };
}

MapCoordinate MapView::convertPoint(gfx::Point point) const
{
    double world = worldSize();
    auto b = bounds();
    return MapProjection::coordinate({ m_center.x + (point.x - b.midX()) / world, m_center.y + (point.y - b.midY()) / world });
}

std::vector<MapTileKey> MapView::visibleTiles() const
{
    std::vector<MapTileKey> keys;
    auto b = bounds();
    int z = tileZoom();
    int64_t n = int64_t(1) << z;
    double world = worldSize();
    double left = m_center.x - b.width() / 2 / world, right = m_center.x + b.width() / 2 / world;
    double top = m_center.y - b.height() / 2 / world, bottom = m_center.y + b.height() / 2 / world;
    // Floor instead of a plain cast, which would round toward zero: a left edge of -0.1 with 8
    // tiles is -0.8 and must give column -1, not 0. Rows are cut to the grid below, as nothing
    // repeats above or below it.
    int64_t x0 = int64_t(std::floor(left * n)), x1 = int64_t(std::floor(right * n));
    int64_t y0 = std::max<int64_t>(0, int64_t(std::floor(top * n)));
    int64_t y1 = std::min<int64_t>(n - 1, int64_t(std::floor(bottom * n)));
    for (int64_t y = y0; y <= y1; ++y)
        for (int64_t x = x0; x <= x1; ++x)
            keys.push_back({ z, x, y });  // x may lie outside 0 … n − 1: the world repeats sideways
    return keys;
}

void MapView::draw(gfx::Context& context, gfx::Rect)
{
    auto b = bounds();
    int z = tileZoom();
    double n = double(int64_t(1) << z);
    double world = worldSize();
    double side = world / n;
    // The template loop is the outer one, so a whole layer is finished before the next covers it.
    for (auto const& urlTemplate : MapServices::tileTemplates(m_mapType)) {
        for (auto key : visibleTiles()) {
            // Uses the unwrapped column, so a repeated copy of the world gets its own position.
            // The wrapping below must therefore come afterwards.
            gfx::Rect place { b.midX() + (key.x / n - m_center.x) * world, b.midY() + (key.y / n - m_center.y) * world, side, side };
            // Whole points on the edges so neighbouring tiles leave no hairline between them.
            place = gfx::Rect::fromEdges(std::floor(place.minX()), std::floor(place.minY()), std::ceil(place.maxX()), std::ceil(place.maxY()));
            int64_t count = int64_t(1) << z;
            // The remainder keeps the sign in C++, so -1 % 8 is -1; adding 8 and reducing again
            // gives column 7.
            key.x = ((key.x % count) + count) % count;
            drawTile(context, urlTemplate, key, place);
        }
    }
    // Drawn after the tiles, so pins lie on top of them.
    for (auto const& annotation : m_annotations)
        drawPin(context, convertCoordinate(annotation->coordinate()));
}

void MapView::drawTile(gfx::Context& context, const std::string& urlTemplate, const MapTileKey& key, gfx::Rect place)
{
    if (auto image = m_store->tile(urlTemplate, key)) {
        context.drawImage(*image, place);
        return;
    }
    for (int up = 1; up <= standInLevels && key.zoom - up >= 0; ++up) {
        MapTileKey parent { key.zoom - up, key.x >> up, key.y >> up };
        auto image = m_store->cachedTile(urlTemplate, parent);
        if (!image)
            continue;
        double factor = double(1 << up);
        double side = place.width() * factor;
        // Places the whole coarse picture so that its matching part falls on this tile. For 5/13/9
        // in 3/3/2 it is four tiles wide and starts one tile left and one up, since 13 - 12 and 9
        // - 8 are both 1.
        gfx::Rect whole { place.minX() - double(key.x - (parent.x << up)) * place.width(),
            place.minY() - double(key.y - (parent.y << up)) * place.height(), side, side };
        context.save();
        // Without the clip the enlarged picture would cover neighbouring tiles; the restore lifts
        // it again for the next one.
        context.clipToRect(place);
        context.drawImage(*image, whole);
        context.restore();
        return;
    }
    // Nothing to show yet: the empty grid of a map that is loading.
    context.setStrokeColor(gfx::Color::grey(0.85));
    context.setLineWidth(1);
    context.strokeRect(place.insetBy(0.5, 0.5));
}

void MapView::drawPin(gfx::Context& context, gfx::Point tip) const
{
    gfx::Point head { tip.x, tip.y - 24 };
    // Confines the shadow to the needle and the head's fill; the rim and the highlight are drawn
    // after the restore without it.
    context.save();
    context.setShadow({ 0, 2 }, 4, gfx::Color::black().withAlpha(0.4));
    context.setStrokeColor(gfx::Color::grey(0.35));
    context.setLineWidth(2);
    context.beginPath();
    context.moveTo(tip);
    context.lineTo(head);
    context.strokePath();
    context.setFillColor(gfx::Color::rgb(0.86, 0.12, 0.12));
    context.fillEllipse({ head.x - 8, head.y - 8, 16, 16 });
    context.restore();
    context.setStrokeColor(gfx::Color::rgb(0.55, 0.05, 0.05));
    context.setLineWidth(1);
    // Half a point smaller on each side than the fill, so the one-point line ends at the edge of
    // the 16-point head.
    context.strokeEllipse({ head.x - 7.5, head.y - 7.5, 15, 15 });
    context.setFillColor(gfx::Color::white().withAlpha(0.8));
    context.fillEllipse({ head.x - 4.5, head.y - 5.5, 4, 4 });
}

void MapView::handlePan(ui::GestureRecognizer& recognizer)
{
    auto& pan = static_cast<ui::PanGestureRecognizer&>(recognizer);
    if (pan.state() == ui::GestureRecognizerState::Began) {
        stopAnimation();
        m_gestureStartCenter = m_center;
    }
    if (pan.state() == ui::GestureRecognizerState::Began || pan.state() == ui::GestureRecognizerState::Changed) {
        auto moved = pan.translation(this);
        double world = worldSize();
        // Computed from the centre at the gesture's start and the whole translation, so rounding
        // does not add up over many events. The centre moves against the finger: 100 points to the
        // right at world size 2048 shifts it about 0.049 to the left.
        m_center = { m_gestureStartCenter.x - moved.x / world, std::clamp(m_gestureStartCenter.y - moved.y / world, 0.0, 1.0) };
        mapMoved();
    }
}

void MapView::handlePinch(ui::GestureRecognizer& recognizer)
{
    auto& pinch = static_cast<ui::PinchGestureRecognizer&>(recognizer);
    auto location = pinch.location(this);
    auto b = bounds();
    if (pinch.state() == ui::GestureRecognizerState::Began) {
        stopAnimation();
        m_gestureStartZoom = m_zoom;
        double world = worldSize();
        // Remembers the map place under the fingers, which must be taken before the zoom changes.
        m_gestureAnchorUnit = { m_center.x + (location.x - b.midX()) / world, m_center.y + (location.y - b.midY()) / world };
    }
    if (pinch.state() == ui::GestureRecognizerState::Began || pinch.state() == ui::GestureRecognizerState::Changed) {
        // Doubling the finger distance adds one level and halving it removes one. The lower bound
        // on the scale keeps zero away from the logarithm.
        m_zoom = std::clamp(m_gestureStartZoom + std::log2(std::max(pinch.scale(), 1e-3)), minimumZoom, maximumZoom);
        // The place under the fingers stays under them.
        double world = worldSize();
        // The anchor formula solved for the centre, using the new world size and the current
        // finger position, so moving both fingers also pans.
        m_center = { m_gestureAnchorUnit.x - (location.x - b.midX()) / world,
            std::clamp(m_gestureAnchorUnit.y - (location.y - b.midY()) / world, 0.0, 1.0) };
        mapMoved();
    }
}

void MapView::handleDoubleTap(ui::GestureRecognizer& recognizer)
{
    if (recognizer.state() != ui::GestureRecognizerState::Recognized)
        return;
    auto location = recognizer.location(this);
    auto b = bounds();
    double world = worldSize();
    gfx::Point anchor { m_center.x + (location.x - b.midX()) / world, m_center.y + (location.y - b.midY()) / world };
    // Zooming in by one level halves the anchor's distance from the centre.
    gfx::Point center { (m_center.x + anchor.x) / 2, (m_center.y + anchor.y) / 2 };
    moveTo(center, m_zoom + 1, true);
}

void MapView::frameDidChange(const gfx::Rect& oldFrame)
{
    View::frameDidChange(oldFrame);
    // setRegion() takes the region by value and clears the stored one, so it is applied once and
    // later size changes keep the user's position.
    if (m_regionAwaitingSize && bounds().width() > 0 && bounds().height() > 0)
        setRegion(*m_regionAwaitingSize, false);
    setNeedsLayout();
    setNeedsDisplay();
}

void MapView::layoutSubviews()
{
    View::layoutSubviews();
    auto b = bounds();
    // The label must fit its text before its size is read; the extra 8 and 2 points leave a margin
    // around it in the bottom right corner.
    m_attribution->sizeToFit();
    auto size = m_attribution->frame().size;
    double width = size.width + 8, height = size.height + 2;
    m_attribution->setFrame({ b.maxX() - width, b.maxY() - height, width, height });
}

void MapView::updateAttribution()
{
    // The default servers ask to be credited wherever their tiles are shown.
    std::string credit;
    auto templates = MapServices::tileTemplates(m_mapType);
    // Compares the template itself, so a user's own server matches neither default and the label
    // is hidden.
    if (!templates.empty() && templates.front() == MapServices::defaultStandardTiles)
        credit = "© OpenStreetMap contributors";
    else if (!templates.empty() && templates.front() == MapServices::defaultSatelliteTiles)
        credit = "Imagery © Esri";
    m_attribution->setText(credit);
    m_attribution->setHidden(credit.empty());
    // The new text has a different width, so layoutSubviews() must place the label again.
    setNeedsLayout();
}
