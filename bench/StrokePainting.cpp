// Time per stroke of a long freehand stroke with the default brush: from
// touch-down through every painted piece to the commit into the layer, on the
// card editor's scratch painting (350 × 200) and on a large one (2048 × 2048).
// The peer is libmypaint painting the same finger path with a brush of the same
// radius on a surface of the same size; both run in one benchmark so the ratio
// holds on a shared machine. The ratio that counts is per stroke
// (`stroke_ratio`, the peer's time over ours): the two lay different numbers of
// stamps for the same path, so stamps per second alone would flatter whichever
// lays more. The stamp counts and rates stay beside it.
#include "painting/model/PXLayer.h"
#include "painting/model/PXPainting.h"
#include "painting/render/PXActiveState.h"
#include "painting/render/PXBrush.h"
#include "painting/render/PXFreehandTool.h"
#include "painting/render/PXPath.h"
#include "platform/base/RunLoop.h"
#include "platform/base/UndoManager.h"
#include "platform/gl/Context.h"

#include <benchmark/benchmark.h>

extern "C" {
#include <libmypaint/mypaint-brush.h>
#include <libmypaint/mypaint-fixed-tiled-surface.h>
}

#include <chrono>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

using namespace px;

class BenchCanvas final : public PXToolCanvas {
public:
    explicit BenchCanvas(std::shared_ptr<PXPainting> painting)
        : m_painting(std::move(painting))
    {
    }
    std::shared_ptr<PXPainting> painting() const override { return m_painting; }
    gfx::Point convertPointToDocument(gfx::Point point) const override { return point; }
    float scale() const override { return 1; }
    void drawView() override { }

private:
    std::shared_ptr<PXPainting> m_painting;
};

PXToolGesture at(PXToolCanvas& canvas, gfx::Point point)
{
    PXToolGesture gesture;
    gesture.canvas = &canvas;
    gesture.location = point;
    gesture.velocity = gfx::Point(1500, 0);
    return gesture;
}

// Three loops of a sine wave across the painting, a finger sample every 4 units.
std::vector<gfx::Point> longStroke(gfx::Size size)
{
    std::vector<gfx::Point> points;
    double length = size.width * 0.9;
    for (double s = 0; s <= length * 3; s += 4) {
        double along = std::fmod(s, 2 * length);
        double x = size.width * 0.05 + (along < length ? along : 2 * length - along);
        double y = size.height / 2 + std::sin(s / length * 6 * std::numbers::pi) * size.height * 0.3;
        points.push_back({ x, y });
    }
    return points;
}

// The painting, its layer and the freehand tool with the default brush, and
// the finger path across it: what both benchmarks paint with.
class StrokeScene {
public:
    StrokeScene(double width, double height)
        : m_active(PXActiveState::sharedInstance())
    {
        base::RunLoop::main().runUntilIdle();
        if (!m_active.brush()) {
            m_error = "no default brush";
            return;
        }
        m_painting = PXPainting::initWithSize({ width, height });
        if (!m_painting->context()) {
            m_error = "no OpenGL ES 2 context";
            return;
        }
        auto layer = PXLayer::layer();
        m_painting->addLayer(layer);
        m_painting->setActiveLayer(layer);
        m_canvas = std::make_unique<BenchCanvas>(m_painting);
        m_tool = PXFreehandTool::tool();
        m_points = longStroke(m_painting->dimensions());
    }

    // Empty when the scene could be set up.
    const std::string& error() const { return m_error; }
    const std::vector<gfx::Point>& points() const { return m_points; }
    const PXBrush& brush() const { return *m_active.brush(); }

    // One whole stroke, from touch-down to the commit into the layer, finished on the GPU side.
    void paint()
    {
        m_tool->gestureBegan(at(*m_canvas, m_points.front()));
        for (size_t i = 1; i < m_points.size(); ++i)
            m_tool->gestureMoved(at(*m_canvas, m_points[i]));
        m_tool->gestureEnded(at(*m_canvas, m_points.back()));
        m_painting->makeContextCurrent();
        glFinish();
    }

    // Drops the undo step a stroke left, so the next one starts alike.
    void forgetStroke()
    {
        m_painting->undoManager()->removeAllActions();
        base::RunLoop::main().runUntilIdle();
    }

    // The stamps of the last stroke: the same as its live pieces laid, with one path and one randomizer.
    size_t stampsOfLastStroke() const
    {
        auto whole = std::make_shared<PXPath>();
        whole->setNodes(m_tool->accumulatedStrokePoints());
        whole->setBrush(m_active.brush());
        auto randomizer = whole->newRandomizer();
        whole->layoutStamps(randomizer);
        return whole->stamps().size();
    }

private:
    PXActiveState& m_active;
    std::string m_error;
    std::shared_ptr<PXPainting> m_painting;
    std::unique_ptr<BenchCanvas> m_canvas;
    std::shared_ptr<PXFreehandTool> m_tool;
    std::vector<gfx::Point> m_points;
};

void strokePainting(benchmark::State& state, double width, double height)
{
    StrokeScene scene(width, height);
    if (!scene.error().empty()) {
        state.SkipWithError(scene.error().c_str());
        return;
    }
    size_t stamps = 0;
    for (auto _ : state) {
        scene.paint();
        state.PauseTiming();
        if (stamps == 0)
            stamps = scene.stampsOfLastStroke();
        scene.forgetStroke();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * stamps));
    state.counters["stamps"] = static_cast<double>(stamps);
}

BENCHMARK_CAPTURE(strokePainting, Scratch350x200, 350, 200)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(strokePainting, Large2048x2048, 2048, 2048)->Unit(benchmark::kMillisecond);

// libmypaint's surface hook, wrapped to count the dabs it lays down.
struct CountingSurface {
    MyPaintFixedTiledSurface* tiled = nullptr;
    MyPaintSurfaceDrawDabFunction drawDab = nullptr;
    size_t dabs = 0;
};
CountingSurface* countingSurface = nullptr;

int countDab(MyPaintSurface* surface, float x, float y, float radius, float r, float g, float b, float opaque,
    float hardness, float alphaEraser, float aspectRatio, float angle, float lockAlpha, float colorize)
{
    ++countingSurface->dabs;
    return countingSurface->drawDab(surface, x, y, radius, r, g, b, opaque, hardness, alphaEraser, aspectRatio,
        angle, lockAlpha, colorize);
}

// Paints the stroke with libmypaint and returns the dabs it laid down.
size_t myPaintStroke(MyPaintBrush* brush, CountingSurface& counting, const std::vector<gfx::Point>& points)
{
    auto* surface = mypaint_fixed_tiled_surface_interface(counting.tiled);
    counting.dabs = 0;
    countingSurface = &counting;
    mypaint_brush_reset(brush);
    mypaint_brush_new_stroke(brush);
    constexpr double fingerInterval = 1.0 / 120;
    mypaint_surface_begin_atomic(surface);
    mypaint_brush_stroke_to(brush, surface, float(points.front().x), float(points.front().y), 0, 0, 0, 1);
    mypaint_surface_end_atomic(surface, nullptr);
    for (const auto& point : points) {
        mypaint_surface_begin_atomic(surface);
        mypaint_brush_stroke_to(brush, surface, float(point.x), float(point.y), 1, 0, 0, fingerInterval);
        mypaint_surface_end_atomic(surface, nullptr);
    }
    return counting.dabs;
}

void strokeAgainstMyPaint(benchmark::State& state, double width, double height)
{
    using Clock = std::chrono::steady_clock;
    StrokeScene scene(width, height);
    if (!scene.error().empty()) {
        state.SkipWithError(scene.error().c_str());
        return;
    }
    const auto& points = scene.points();

    MyPaintBrush* brush = mypaint_brush_new();
    mypaint_brush_from_defaults(brush);
    mypaint_brush_set_base_value(brush, MYPAINT_BRUSH_SETTING_RADIUS_LOGARITHMIC, std::log(scene.brush().radius()));
    mypaint_brush_set_base_value(brush, MYPAINT_BRUSH_SETTING_COLOR_V, 0);
    CountingSurface counting;
    counting.tiled = mypaint_fixed_tiled_surface_new(int(width), int(height));
    auto* surface = mypaint_fixed_tiled_surface_interface(counting.tiled);
    counting.drawDab = surface->draw_dab;
    surface->draw_dab = countDab;

    // One stroke each before timing: the painting makes its paint and undo
    // textures on first use, as the peer makes its tiles on creation.
    scene.paint();
    scene.forgetStroke();
    myPaintStroke(brush, counting, points);

    size_t stamps = 0, dabs = 0;
    double ours = 0, peer = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        scene.paint();
        auto middle = Clock::now();
        dabs = myPaintStroke(brush, counting, points);
        auto end = Clock::now();
        ours += std::chrono::duration<double>(middle - start).count();
        peer += std::chrono::duration<double>(end - middle).count();

        state.PauseTiming();
        if (stamps == 0)
            stamps = scene.stampsOfLastStroke();
        scene.forgetStroke();
        state.ResumeTiming();
    }
    double runs = double(state.iterations());
    double ourRate = double(stamps) * runs / ours;
    double peerRate = double(dabs) * runs / peer;
    state.counters["ms_per_stroke"] = ours * 1e3 / runs;
    state.counters["mypaint_ms_per_stroke"] = peer * 1e3 / runs;
    // Above 1 when a whole stroke of ours takes less time than the peer's.
    state.counters["stroke_ratio"] = peer / ours;
    state.counters["stamps_per_s"] = ourRate;
    state.counters["mypaint_dabs_per_s"] = peerRate;
    state.counters["stamp_rate_ratio"] = ourRate / peerRate;
    state.counters["stamps"] = double(stamps);
    state.counters["mypaint_dabs"] = double(dabs);
    surface->draw_dab = counting.drawDab;
    mypaint_surface_unref(surface);
    mypaint_brush_unref(brush);
}

BENCHMARK_CAPTURE(strokeAgainstMyPaint, Scratch350x200, 350, 200)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(strokeAgainstMyPaint, Large2048x2048, 2048, 2048)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3);

}
