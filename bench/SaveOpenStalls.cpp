// The longest main-thread turn while the editor saves a card side and while
// it opens it again: 20 layers, one of them a 4000 × 3000 photo. Saving runs
// as the Save button runs it (finishEditing in a turn of the run loop) and
// opening as the gallery opens a side (the editor's view joins the window in
// a turn); the benchmark then turns the loop itself until the work settles,
// timing every turn. A turn over the 50 ms budget is a stall a person feels
// as a frozen window.
#include "bench/EditorOpener.h"
#include "editor/QVDrawingViewController.h"
#include "editor/LayerFrame.h"
#include "storage/QVDrawingLayer.h"

#include "platform/base/RunLoop.h"
#include "platform/base/VirtualClock.h"
#include "platform/base/WorkerPool.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScreenRenderer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

using namespace ornivel;

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kStallBudgetMs = 50;
constexpr int kLayerCount = 20;

// A photo-like picture: smooth colour with fine texture, opaque.
gfx::Image photo(int width, int height)
{
    std::vector<uint32_t> pixels(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint32_t r = uint32_t((x / 16 + y / 24) & 0xFF);
            uint32_t g = uint32_t((y / 12) & 0xFF);
            uint32_t b = uint32_t((x * 7 + y * 13) & 0xFF);
            pixels[size_t(y) * size_t(width) + size_t(x)] = 0xFF000000u | r << 16 | g << 8 | b;
        }
    }
    return gfx::Image::fromARGB32(width, height, reinterpret_cast<const uint8_t*>(pixels.data()), size_t(width) * 4,
        gfx::AlphaInfo::NoneSkipFirst);
}

// Turns the main run loop as the program's loop does, for `seconds` of
// virtual time or until nothing is left to do, and answers the longest turn
// in milliseconds. A turn is the loop's own work (timers, posted tasks,
// end-of-turn observers) and the window layout that follows it. Waiting for
// background work is not a turn: the main thread is free meanwhile.
double longestTurnMs(double seconds)
{
    auto clock = base::VirtualClock::current();
    auto& loop = base::RunLoop::main();
    auto target = clock->nowTicks() + base::Clock::toTicks(seconds);
    double longest = 0;
    int quietTurns = 0;
    while (true) {
        auto start = Clock::now();
        bool ran = loop.runOnce();
        ui::ScreenRenderer::layoutWindows();
        longest = std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        // A timer that fell due posts its work for the next turn.
        quietTurns = ran ? 0 : quietTurns + 1;
        if (quietTurns < 2)
            continue;
        if (base::WorkerPool::shared().inFlight() > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        auto next = clock->nextDeadline();
        if (!next || *next > target)
            break;
        clock->moveTo(*next);
        quietTurns = 0;
    }
    clock->moveTo(std::max(clock->nowTicks(), target));
    return longest;
}

class EditorScene {
public:
    ~EditorScene() { closeEditor(); }

    // A new card side of 20 layers: the photo at the bottom, pictures above.
    void makeCard()
    {
        openEditor({});
        const gfx::Color colors[] = { gfx::Color::red(), gfx::Color::green(), gfx::Color::blue() };
        for (int i = 1; i < kLayerCount; ++i) {
            m_editor->addLayerRecord();
            auto record = m_editor->layerStack().layers[0];
            double size = 300 + 20 * i;
            record->imageView->setTransform(gfx::AffineTransform::identity());
            record->imageView->setFrame({ 0, 0, size, size });
            record->imageView->setImage(benchsupport::pictureOf(colors[i % 3], size));
            record->imageView->setCenter({ 400.0 + 250 * (i % 20), 500.0 + 200 * (i % 10) });
            m_editor->layerFrame().dismissResizeBorder();
            m_screen.host.advance(0.2);
        }
        auto bottom = m_editor->layerStack().layers.back();
        bottom->imageView->setTransform(gfx::AffineTransform::identity());
        bottom->imageView->setFrame({ 0, 0, 4533, 3400 });
        bottom->imageView->setImage(photo(4000, 3000));
        bottom->imageView->setCenter({ 2975, 1700 });
        m_editor->sideState().didUserMakeChanges = true;
        m_screen.host.advance(0.5);
        m_drawingID = m_editor->sideState().drawingID;
    }

    // Saves as the Save button does, with a change to save (each reopened
    // editor starts unchanged); the longest turn until the save settles.
    double save()
    {
        m_editor->sideState().didUserMakeChanges = true;
        base::RunLoop::main().post([editor = m_editor] { editor->finishEditing(); });
        return longestTurnMs(2);
    }

    // Closes the editor and opens the saved side in a new one, as the
    // gallery does; the longest turn until it has settled.
    double reopen()
    {
        closeEditor();
        m_screen.host.advance(1);
        auto editor = makeEditor(m_drawingID);
        base::RunLoop::main().post([this, editor] { attach(editor); });
        double longest = longestTurnMs(3.5);
        m_editor = editor;
        return longest;
    }

    // The layers the open editor shows: the saved side's, once reopened.
    size_t layerCount() const { return m_editor ? m_editor->layerStack().layers.size() : 0; }

private:
    std::shared_ptr<QVDrawingViewController> makeEditor(const std::string& drawingID)
    {
        auto editor = QVDrawingViewController::create();
        editor->sideState().drawingID = drawingID;
        editor->sideState().isNewProject = false;
        editor->sideState().isFrontCardProject = true;
        editor->delegate = m_opener;
        return editor;
    }

    void attach(const std::shared_ptr<QVDrawingViewController>& editor)
    {
        auto bounds = m_screen.root->view()->bounds();
        editor->view()->setFrame({ 0, 0, bounds.width(), bounds.height() });
        m_screen.root->view()->addSubview(editor->view());
    }

    void openEditor(const std::string& drawingID)
    {
        m_editor = makeEditor(drawingID);
        attach(m_editor);
        m_screen.host.advance(3.5);
    }

    void closeEditor()
    {
        if (!m_editor)
            return;
        m_editor->cleanEditView();
        m_editor->view()->removeFromSuperview();
        m_editor.reset();
        m_screen.host.advance(1);
    }

    benchsupport::EditorWindow m_screen { "stalls" };
    std::shared_ptr<benchsupport::CardOpener> m_opener = std::make_shared<benchsupport::CardOpener>();
    std::shared_ptr<QVDrawingViewController> m_editor;
    std::string m_drawingID;
};

void BM_SaveAndOpenLongestStall(benchmark::State& state)
{
    EditorScene scene;
    scene.makeCard();
    double saving = 0, opening = 0;
    for (auto _ : state) {
        saving = std::max(saving, scene.save());
        opening = std::max(opening, scene.reopen());
    }
    state.counters["layers_reopened"] = double(scene.layerCount());
    state.counters["save_longest_stall_ms"] = saving;
    state.counters["open_longest_stall_ms"] = opening;
    state.counters["longest_stall_ms"] = std::max(saving, opening);
    state.counters["budget_ms"] = kStallBudgetMs;
    state.counters["within_budget"] = std::max(saving, opening) <= kStallBudgetMs ? 1 : 0;
}
BENCHMARK(BM_SaveAndOpenLongestStall)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}
