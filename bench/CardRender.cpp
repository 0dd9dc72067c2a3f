// A business card at export size (1050 × 600): a photo background, two
// pictures and ten outlined, shadowed text runs, rendered with Cairo and
// encoded as PNG and as JPEG; and every premade layout's front and back at
// the same size, each exported against Cairo's PNG writer.
#include "platform/base/VirtualClock.h"
#include "platform/gfx/AttributedString.h"
#include "platform/gfx/Context.h"
#include "platform/gfx/ExportedPng.h"
#include "platform/gfx/ImageContext.h"
#include "platform/ui/Application.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "templates/PremadeLayoutTable.h"
#include "templates/TemplatePreview.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <chrono>
#include <ctime>

#include <cmath>
#include <string>
#include <vector>

using namespace ornivel;

using namespace gfx;

namespace {

constexpr Size kCardSize { 1050, 600 };

// A photo-like picture: smooth colour with some texture, opaque.
Image makePhoto(int width, int height)
{
    std::vector<uint32_t> pixels(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint32_t r = uint32_t(127 + 120 * std::sin(x * 0.011 + y * 0.003));
            uint32_t g = uint32_t(127 + 120 * std::sin(y * 0.017));
            uint32_t b = uint32_t((x * 7 + y * 13) & 0xFF);
            pixels[size_t(y) * size_t(width) + size_t(x)] = 0xFF000000u | r << 16 | g << 8 | b;
        }
    }
    return Image::fromARGB32(width, height, reinterpret_cast<const uint8_t*>(pixels.data()), size_t(width) * 4,
        AlphaInfo::NoneSkipFirst);
}

// A round logo with a transparent surround.
Image makeLogo(double size)
{
    ImageContext logo({ size, size }, false, 1);
    Context& context = logo.context();
    Gradient gradient({ Color::rgb(0.9, 0.3, 0.1), Color::rgb(0.2, 0.1, 0.6) });
    context.addEllipse({ 0, 0, size, size });
    context.clip();
    context.drawLinearGradient(gradient, { 0, 0 }, { size, size });
    return logo.image();
}

struct Scene {
    Image background = makePhoto(1400, 800);
    Image photo = makePhoto(400, 400);
    Image logo = makeLogo(180);
    std::vector<AttributedString> texts;

    Scene()
    {
        const char* lines[10] = { "Ornivel Studio", "Design that stays", "Jane Example", "Art Director",
            "+1 555 0100", "1 Example Street, Springfield", "jane@example.com", "example.com", "Since 2024",
            "Cards · Logos · Print" };
        for (int i = 0; i < 10; ++i) {
            TextAttributes attributes;
            attributes.font = Font::named(i == 0 ? "AvenirNext-Medium" : "HelveticaNeue-Light", i == 0 ? 56 : 26);
            attributes.foregroundColor = Color::white();
            attributes.strokeColor = Color::rgb(0.1, 0.1, 0.3);
            attributes.strokeWidth = -3;
            attributes.shadow = Shadow { { 0, 2 }, 4, Color::black().withAlpha(0.5) };
            texts.emplace_back(lines[i], attributes);
        }
    }
};

Image renderCard(const Scene& scene)
{
    ImageContext card(kCardSize, false, 1);
    Context& context = card.context();
    context.setInterpolationQuality(InterpolationQuality::High);
    // Background covering the card.
    double cover = std::max(kCardSize.width / scene.background.size().width, kCardSize.height / scene.background.size().height);
    Size drawn = scene.background.size() * cover;
    context.drawImage(scene.background,
        Rect { (kCardSize.width - drawn.width) / 2, (kCardSize.height - drawn.height) / 2, drawn.width, drawn.height });
    context.save();
    context.clipToPath(Path::roundedRect({ 700, 120, 280, 280 }, 24));
    context.drawImage(scene.photo, Rect { 700, 120, 280, 280 });
    context.restore();
    context.save();
    context.setShadow({ 0, 3 }, 6, Color::black().withAlpha(0.4));
    context.drawImage(scene.logo, Rect { 60, 40, 120, 120 });
    context.restore();
    for (size_t i = 0; i < scene.texts.size(); ++i)
        scene.texts[i].draw(context, Point { 220.0 + (i % 2) * 10, 40.0 + double(i) * 54 });
    return card.image();
}

void BM_RenderCard(benchmark::State& state)
{
    Scene scene;
    for (auto _ : state)
        benchmark::DoNotOptimize(renderCard(scene));
}
BENCHMARK(BM_RenderCard)->Unit(benchmark::kMillisecond);

// Argument 0: the fast stream of layer saves and autosaves; 1: an export's.
void BM_EncodeCardPng(benchmark::State& state)
{
    Image card = renderCard(Scene {});
    bool exported = state.range(0) != 0;
    size_t bytes = 0;
    for (auto _ : state)
        bytes = (exported ? exportedPngData(card) : card.pngData()).size();
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_EncodeCardPng)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_EncodeCardJpeg(benchmark::State& state)
{
    Image card = renderCard(Scene {});
    double quality = double(state.range(0)) / 100;
    size_t bytes = 0;
    for (auto _ : state)
        bytes = card.jpegData(quality).size();
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_EncodeCardJpeg)->Arg(0)->Arg(90)->Unit(benchmark::kMillisecond);

void BM_DecodeCardPng(benchmark::State& state)
{
    auto png = renderCard(Scene {}).pngData();
    for (auto _ : state)
        benchmark::DoNotOptimize(Image::decode(png));
}
BENCHMARK(BM_DecodeCardPng)->Unit(benchmark::kMillisecond);

// The export against its peer, in one run: rendering the card and writing our
// PNG, then Cairo's own PNG writer alone on the same pixels. The ratio is what
// the export costs per unit of Cairo's writer; files are compared by size.
size_t cairoPngSize(cairo_surface_t* surface)
{
    size_t bytes = 0;
    cairo_surface_write_to_png_stream(surface, [](void* closure, const unsigned char*, unsigned int length) {
        *static_cast<size_t*>(closure) += length;
        return CAIRO_STATUS_SUCCESS;
    }, &bytes);
    return bytes;
}

// CPU time of the whole process, every thread included: our PNG writer
// filters and deflates bands on several threads, so on a busy machine its
// wall time depends on the free cores while its work does not.
double processCpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

void BM_CardExportAgainstCairoPng(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    Scene scene;
    double render = 0, ours = 0, cairo = 0, oursCpu = 0, cairoCpu = 0;
    size_t ourBytes = 0, cairoBytes = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        double startCpu = processCpuMs();
        Image card = renderCard(scene);
        auto rendered = Clock::now();
        ourBytes = exportedPngData(card).size();
        auto middle = Clock::now();
        double middleCpu = processCpuMs();
        cairoBytes = cairoPngSize(card.cairoSurface().get());
        auto end = Clock::now();
        double endCpu = processCpuMs();
        render += std::chrono::duration<double, std::milli>(rendered - start).count();
        ours += std::chrono::duration<double, std::milli>(middle - start).count();
        cairo += std::chrono::duration<double, std::milli>(end - middle).count();
        oursCpu += middleCpu - startCpu;
        cairoCpu += endCpu - middleCpu;
    }
    double runs = double(state.iterations());
    state.counters["render_and_png_ms"] = ours / runs;
    state.counters["render_ms"] = render / runs;
    state.counters["cairo_png_ms"] = cairo / runs;
    state.counters["ratio"] = ours / cairo;
    state.counters["cpu_ratio"] = oursCpu / cairoCpu;
    state.counters["png_bytes"] = double(ourBytes);
    state.counters["cairo_bytes"] = double(cairoBytes);
}
BENCHMARK(BM_CardExportAgainstCairoPng)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every premade layout's front and back, laid out as the template picker
// lays them (sample contact texts, a QR code on the back) and drawn at the
// export size: our render and PNG against Cairo's PNG writer on the same
// pixels, card by card. Our file must never be the larger one.
struct LayoutCard {
    std::string name;
    std::shared_ptr<ui::CollectionViewCell> cell;
    templates::PreviewGeometry geometry;
};

std::vector<LayoutCard> layoutCards()
{
    base::VirtualClock::install();
    ui::Application::shared().resetForTesting();
    ui::Screen::main().resetForTesting();
    const templates::PreviewTexts texts { "Lumen Studio", "Design that speaks", "Jana Horvat", "Art Director",
        "+386 1 234 5678", "Trubarjeva 12, Ljubljana", "jana@lumenstudio.com", "www.lumenstudio.com",
        "Mon–Fri 9–17" };
    std::vector<LayoutCard> cards;
    templates::PreviewGeometry geometry;
    for (const auto& layout : templates::premadeLayouts()) {
        for (bool back : { false, true }) {
            LayoutCard card;
            card.name = std::to_string(layout.place.value_or(0)) + (back ? " back" : " front");
            card.cell = ui::CollectionViewCell::create("Cell");
            card.cell->setFrame({ 0, 0, kCardSize.width, kCardSize.height });
            templates::renderLayoutPreview(layout, back, texts, {}, geometry, *card.cell);
            card.cell->layoutIfNeeded();
            card.geometry = geometry;
            cards.push_back(std::move(card));
        }
    }
    return cards;
}

// The card of a cell, drawn to fill the export size.
Image renderLayoutCard(const LayoutCard& card)
{
    ImageContext image(kCardSize, false, 1);
    const auto& geometry = card.geometry;
    if (geometry.premadeLogoSize && geometry.premadeLogoSize->width > 0 && geometry.premadeLogoSize->height > 0) {
        image.context().scale(kCardSize.width / geometry.premadeLogoSize->width,
            kCardSize.height / geometry.premadeLogoSize->height);
        image.context().translate(-geometry.premadeLogoXOffset.value_or(0), 0);
    }
    card.cell->layer()->renderInContext(image.context());
    return image.image();
}

void BM_LayoutExportsAgainstCairoPng(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    auto cards = layoutCards();
    if (cards.empty()) {
        state.SkipWithError("no premade layouts");
        return;
    }
    // Without the generated artwork (the empty card that sizes the preview,
    // the backgrounds) every card would be one flat colour.
    if (!cards.front().geometry.premadeLogoSize) {
        state.SkipWithError("no premade layout artwork: build ornivel_resources");
        return;
    }
    double ours = 0, render = 0, cairo = 0, oursCpu = 0, cairoCpu = 0, worstSizeRatio = 0;
    size_t larger = 0, ourBytes = 0, cairoBytes = 0;
    std::string worst;
    for (auto _ : state) {
        larger = ourBytes = cairoBytes = 0;
        worstSizeRatio = 0;
        for (const auto& card : cards) {
            auto start = Clock::now();
            double startCpu = processCpuMs();
            Image image = renderLayoutCard(card);
            auto rendered = Clock::now();
            size_t mine = exportedPngData(image).size();
            auto middle = Clock::now();
            double middleCpu = processCpuMs();
            size_t theirs = cairoPngSize(image.cairoSurface().get());
            auto end = Clock::now();
            oursCpu += middleCpu - startCpu;
            cairoCpu += processCpuMs() - middleCpu;
            ours += std::chrono::duration<double, std::milli>(middle - start).count();
            render += std::chrono::duration<double, std::milli>(rendered - start).count();
            cairo += std::chrono::duration<double, std::milli>(end - middle).count();
            ourBytes += mine;
            cairoBytes += theirs;
            double sizeRatio = double(mine) / double(theirs);
            if (mine > theirs)
                ++larger;
            if (sizeRatio > worstSizeRatio) {
                worstSizeRatio = sizeRatio;
                worst = card.name;
            }
        }
    }
    state.counters["cards"] = double(cards.size());
    state.counters["ratio"] = ours / cairo;
    state.counters["render_ratio"] = render / cairo;
    state.counters["cpu_ratio"] = oursCpu / cairoCpu;
    state.counters["larger_than_cairo"] = double(larger);
    state.counters["worst_size_ratio"] = worstSizeRatio;
    state.counters["bytes_ratio"] = double(ourBytes) / double(cairoBytes);
    state.SetLabel("largest against Cairo's: layout " + worst);
}
BENCHMARK(BM_LayoutExportsAgainstCairoPng)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}
