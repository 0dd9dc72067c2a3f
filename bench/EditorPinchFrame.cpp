// One editor frame while pinch-zooming a card side of 12 layers (pictures,
// text with stroke and shadow, a QR code), against copying the same number
// of pixels: how far a frame is from a plain blit of the screen.
#include "bench/EditorOpener.h"
#include "editor/EditorPanels.h"
#include "editor/QVDrawingViewController.h"
#include "editor/LayerFrame.h"
#include "editor/EditorQRPanel.h"
#include "storage/QVDrawingLayer.h"

#include "platform/base/UserDefaults.h"
#include "storage/CardContact.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/ImageContext.h"
#include "platform/ui/HeadlessHost.h"
#include "platform/ui/ImageView.h"
#include "platform/gfx/Context.h"
#include "platform/ui/RenderTracker.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScreenRenderer.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

using namespace ornivel;

namespace {

using Clock = std::chrono::steady_clock;

using benchsupport::pictureOf;

void BM_EditorPinchFrameAgainstPixelCopy(benchmark::State& state)
{
    benchsupport::EditorWindow editorWindow("pinch");
    auto& host = editorWindow.host;
    auto root = editorWindow.root;

    auto opener = std::make_shared<benchsupport::CardOpener>();
    auto editor = QVDrawingViewController::create();
    editor->sideState().isNewProject = false;
    editor->sideState().isFrontCardProject = true;
    editor->delegate = opener;
    auto bounds = root->view()->bounds();
    editor->view()->setFrame({ 0, 0, bounds.width(), bounds.height() });
    root->view()->addSubview(editor->view());
    host.advance(3.5);

    // Nine pictures, two text labels with stroke and shadow, one QR code.
    const gfx::Color colors[] = { gfx::Color::red(), gfx::Color::green(), gfx::Color::blue() };
    for (int i = 0; i < 9; ++i) {
        editor->addLayerRecord();
        auto record = editor->layerStack().layers[0];
        double size = 700 + 60 * i;
        record->imageView->setTransform(gfx::AffineTransform::identity());
        record->imageView->setFrame({ 0, 0, size, size });
        record->imageView->setImage(pictureOf(colors[i % 3], size));
        record->imageView->setCenter({ 600.0 + 560 * (i % 9), 700.0 + 240 * (i % 4) });
        editor->layerFrame().dismissResizeBorder();
        host.advance(0.5);
    }
    for (int i = 0; i < 2; ++i) {
        editor->textButtonAddAction();
        host.advance(0.5);
        if (auto label = editor->layerStack().currentlyEditingLabel) {
            label->labelTextView->setStrokeWidth(-3);
            label->labelTextView->setTextShadowOffset(gfx::Size { 2, 3 });
            label->labelTextView->setTextShadowColor(gfx::Color::black());
            label->labelTextView->setTextShadowBlur(4.0);
        }
        editor->layerFrame().dismissResizeBorder();
        host.advance(0.5);
    }
    (void)cardcontact::write(editor->sideState().drawingID, "BEGIN:VCARD\nFN:Pinch\nEND:VCARD");
    editor->qrPanel().showQRTemplateOptions();
    host.advance(0.5);
    editor->qrPanel().didSelectDefaultQRStyle();
    host.advance(1);
    editor->qrPanel().showQRTemplateOptions();
    host.advance(1);

    // Two fingers on the card, spreading and closing as the frames go.
    auto card = editor->panels().layerContainerView();
    auto center = card ? card->convertPoint(card->bounds().center(), nullptr) : bounds.center();
    auto fingers = [&](double spread) {
        return std::vector<ui::TouchInput::Contact> { { 1, { center.x - spread / 2, center.y } },
            { 2, { center.x + spread / 2, center.y } } };
    };
    // A window on screen draws each frame into the same pixels (the SDL
    // host's streaming texture): so does the benchmark.
    ui::RenderTracker::shared().setDrawsLiveFrames(true);
    double scale = ui::Screen::main().scale();
    auto size = ui::Screen::main().bounds().size;
    int pixelWidth = static_cast<int>(std::ceil(size.width * scale));
    int pixelHeight = static_cast<int>(std::ceil(size.height * scale));
    cairo_surface_t* screen = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelWidth, pixelHeight);
    auto drawFrame = [&] {
        gfx::Context context(screen, gfx::AffineTransform::scale(scale, scale));
        ui::ScreenRenderer::render(context);
        context.flush();
        cairo_surface_flush(screen);
    };
    // The editor on screen before the fingers land: the window has drawn
    // the frames of its last change (the QR panel closing) and rests.
    for (int frame = 0; frame < 30; ++frame) {
        drawFrame();
        host.advance(1.0 / 60);
    }
    drawFrame();

    // The frames drawn while fingers move.
    host.touchesDown(fingers(60));
    host.advance(0.02);
    size_t bytes = static_cast<size_t>(cairo_image_surface_get_stride(screen)) * static_cast<size_t>(pixelHeight);
    std::vector<uint8_t> source(bytes, 0x5a), target(bytes);
    double frames = 0, copies = 0;
    std::vector<double> frameTimes;
    int step = 0;
    for (auto _ : state) {
        double spread = 60 + 80 * (1 + std::sin(step++ * 0.3));
        host.touchesMove(fingers(spread));
        host.advance(1.0 / 60);
        auto start = Clock::now();
        drawFrame();
        auto middle = Clock::now();
        std::memcpy(target.data(), source.data(), bytes);
        benchmark::DoNotOptimize(target.data());
        auto end = Clock::now();
        benchmark::DoNotOptimize(cairo_image_surface_get_data(screen));
        frames += std::chrono::duration<double, std::milli>(middle - start).count();
        frameTimes.push_back(std::chrono::duration<double, std::milli>(middle - start).count());
        copies += std::chrono::duration<double, std::milli>(end - middle).count();
    }
    cairo_surface_destroy(screen);
    host.touchesUp(fingers(60));
    host.advance(0.5);

    double runs = double(state.iterations());
    state.counters["layers"] = double(editor->layerStack().layers.size());
    state.counters["frame_ms"] = frames / runs;
    state.counters["pixel_copy_ms"] = copies / runs;
    state.counters["ratio"] = frames / copies;
    // The slowest frame, for the first frames of a gesture.
    state.counters["slowest_frame_ms"] = frameTimes.empty() ? 0 : *std::max_element(frameTimes.begin(), frameTimes.end());

    editor->cleanEditView();
    editor.reset();
    host.advance(1);
}
BENCHMARK(BM_EditorPinchFrameAgainstPixelCopy)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(60);

}
