// Stamps per second of a long freehand stroke with the default brush: from
// touch-down through every painted piece to the commit into the layer, on the
// card editor's scratch painting (350 × 200) and on a large one (2048 × 2048).
#include "painting/model/PXLayer.h"
#include "painting/model/PXPainting.h"
#include "painting/render/PXActiveState.h"
#include "painting/render/PXFreehandTool.h"
#include "painting/render/PXPath.h"
#include "platform/base/RunLoop.h"
#include "platform/base/UndoManager.h"
#include "platform/gl/Context.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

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

void strokePainting(benchmark::State& state, double width, double height)
{
    auto& active = PXActiveState::sharedInstance();
    base::RunLoop::main().runUntilIdle();
    if (!active.brush()) {
        state.SkipWithError("no default brush");
        return;
    }
    auto painting = PXPainting::initWithSize({ width, height });
    if (!painting->context()) {
        state.SkipWithError("no OpenGL ES 2 context");
        return;
    }
    auto layer = PXLayer::layer();
    painting->addLayer(layer);
    painting->setActiveLayer(layer);
    BenchCanvas canvas(painting);
    auto tool = PXFreehandTool::tool();
    auto points = longStroke(painting->dimensions());

    size_t stamps = 0;
    for (auto _ : state) {
        tool->gestureBegan(at(canvas, points.front()));
        for (size_t i = 1; i < points.size(); ++i)
            tool->gestureMoved(at(canvas, points[i]));
        tool->gestureEnded(at(canvas, points.back()));
        painting->makeContextCurrent();
        glFinish();

        state.PauseTiming();
        if (stamps == 0) {
            // The same stamps as the live pieces: one path, one randomizer.
            auto whole = std::make_shared<PXPath>();
            whole->setNodes(tool->accumulatedStrokePoints());
            whole->setBrush(active.brush());
            auto randomizer = whole->newRandomizer();
            whole->layoutStamps(randomizer);
            stamps = whole->stamps().size();
        }
        painting->undoManager()->removeAllActions();
        base::RunLoop::main().runUntilIdle();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * stamps));
    state.counters["stamps"] = static_cast<double>(stamps);
}

BENCHMARK_CAPTURE(strokePainting, Scratch350x200, 350, 200)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(strokePainting, Large2048x2048, 2048, 2048)->Unit(benchmark::kMillisecond);

}
