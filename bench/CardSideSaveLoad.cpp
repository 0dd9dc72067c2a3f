// Saving and loading a card side of 12 layers (pictures, a wallpaper, text
// labels), beside the cost of encoding the same pictures alone: the ratio of
// the two is what the side's format adds around its pictures.
#include "storage/CardProjectPaths.h"
#include "storage/CardSideFolder.h"
#include "storage/CardSideReader.h"
#include "storage/CardSideSnapshot.h"

#include "platform/base/UUID.h"
#include "platform/gfx/ImageContext.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

using namespace ornivel;

namespace {

// Builds one synthetic card side in memory and times four paths over it: writing it to disk,
// encoding its pictures, reading it back and decoding its pictures. A last benchmark runs the four
// in turn and reports two ratios. The save and load paths share one folder under a temporary home
// that lasts for the whole process. A load needs a saved side in that folder, so LoadSide writes
// one before its timed loop and FormatOverheadRatio saves at the start of each round.
constexpr int kLayerCount = 12;

gfx::Image layerPicture(int index)
{
    // A scale of 1 makes the canvas 300 by 200 real pixels. The index shifts both colour and
    // rectangle, so the layers' pictures differ: index 3 gives red 0.25, blue 0.75 and a left edge
    // at 13.
    gfx::ImageContext context({ 300, 200 }, false, 1);
    context.context().setFillColor(gfx::Color::rgb(index / 12.0, 0.4, 1 - index / 12.0));
    context.context().fillRect({ 10.0 + index, 10, 200, 120 });
    return context.image();
}

CardSideSnapshot twelveLayerSide()
{
    // Taken with i % 6, the six kinds come round twice in 12 layers: wallpapers at 0 and 6, texts
    // at 5 and 11. Text layers get a label and no image, which leaves ten layer pictures, plus the
    // flat one.
    static const char* kinds[] = { "Wallpaper", "Vector", "Brand", "QR", "Extra", "Text" };
    CardSideSnapshot side;
    for (int i = 0; i < kLayerCount; ++i) {
        CardSideSnapshot::Layer layer;
        layer.record = std::make_shared<QVDrawingLayer>();
        layer.record->layerID = base::UUID().uuidString();
        layer.record->layerName = kinds[i % 6];
        layer.record->visible = true;
        layer.attributes = LayerAttributes {};
        layer.attributes->center = { 100.0 + i, 50.0 + i };
        layer.attributes->bounds = { 0, 0, 300, 200 };
        if (layer.record->layerName == "Text") {
            layer.label = TextLabelAttributes {};
            layer.label->text = "Label " + std::to_string(i);
            layer.label->fontName = "Verdana";
            layer.label->font = TextLabelAttributes::FontDescription { "Verdana", 24 };
            layer.label->textShadow = gfx::Shadow {};
        } else {
            layer.image = layerPicture(i);
        }
        side.layers.push_back(std::move(layer));
    }
    side.flatImage = layerPicture(99);
    return side;
}

std::filesystem::path benchSide()
{
    // A home of its own for the run, removed when the program ends.
    struct BenchHome {
        std::filesystem::path path = std::filesystem::temp_directory_path() / ("ornivel-bench-" + base::UUID().uuidString());
        BenchHome() { setenv("ORNIVEL_HOME", path.c_str(), 1); }
        ~BenchHome() { std::filesystem::remove_all(path); }
    };
    // Built on the first call and kept until normal program exit, so later calls reuse the same
    // home. It has to stand before the folder lookup below, because its constructor sets
    // ORNIVEL_HOME. The fixed side id then gives every benchmark the same folder.
    static BenchHome home;
    return cardpaths::cardSideFolder("BENCH000-0000-4000-8000-000000000000", true);
}

// Everything a save does: encoding, archives, the staged write and the swap.
void SaveSide(benchmark::State& state)
{
    auto side = twelveLayerSide();
    auto folder = benchSide();
    for (auto _ : state) {
        // Calling files() inside the loop puts the encoding into the measured time. Building the
        // side and finding the folder stay outside it.
        auto written = CardSideFolder(folder).write(side.files(CardSideSnapshot::Purpose::Save, folder));
        benchmark::DoNotOptimize(written.ok());
    }
}
BENCHMARK(SaveSide)->Unit(benchmark::kMillisecond);

// Only the picture encodings of the same side (PNG, the wallpaper as JPEG, flat.png).
void EncodePicturesAlone(benchmark::State& state)
{
    auto side = twelveLayerSide();
    for (auto _ : state) {
        size_t bytes = 0;
        for (auto& layer : side.layers) {
            if (!layer.image)
                continue;
            // Two wallpapers go to JPEG and the other eight pictures to PNG. Summing the sizes
            // gives the optimizer a result it cannot drop.
            bytes += layer.record->layerName == "Wallpaper" ? layer.image.jpegData(0.5).size() : layer.image.pngData().size();
        }
        bytes += side.flatImage.pngData().size();
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(EncodePicturesAlone)->Unit(benchmark::kMillisecond);

// Reading the side back: list, attributes, labels and decoded pictures.
void LoadSide(benchmark::State& state)
{
    auto folder = benchSide();
    (void)CardSideFolder(folder).write(twelveLayerSide().files(CardSideSnapshot::Purpose::Save, folder));
    for (auto _ : state) {
        auto contents = cardside::read(folder);
        benchmark::DoNotOptimize(contents.layers.size());
    }
}
BENCHMARK(LoadSide)->Unit(benchmark::kMillisecond);

// Only decoding the same pictures.
void DecodePicturesAlone(benchmark::State& state)
{
    std::vector<base::Data> encoded;
    // The range binds to a data member of the returned temporary, which keeps the whole snapshot
    // alive for the loop. A getter returning a reference would not extend its life that way before
    // C++23.
    for (auto& layer : twelveLayerSide().layers) {
        if (layer.image)
            encoded.push_back(layer.record->layerName == "Wallpaper" ? layer.image.jpegData(0.5) : layer.image.pngData());
    }
    for (auto _ : state) {
        int pixels = 0;
        for (auto& data : encoded)
            pixels += gfx::Image::decode(data).pixelWidth();
        benchmark::DoNotOptimize(pixels);
    }
}
BENCHMARK(DecodePicturesAlone)->Unit(benchmark::kMillisecond);

// Save time over encode time and load time over decode time, in one run.
void FormatOverheadRatio(benchmark::State& state)
{
    auto side = twelveLayerSide();
    auto folder = benchSide();
    double save = 0, encode = 0, load = 0, decode = 0;
    auto seconds = [](auto&& work) {
        auto start = std::chrono::steady_clock::now();
        work();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    for (auto _ : state) {
        save += seconds([&] { (void)CardSideFolder(folder).write(side.files(CardSideSnapshot::Purpose::Save, folder)); });
        encode += seconds([&] {
            for (auto& layer : side.layers) {
                if (layer.image)
                    benchmark::DoNotOptimize(layer.record->layerName == "Wallpaper" ? layer.image.jpegData(0.5) : layer.image.pngData());
            }
            benchmark::DoNotOptimize(side.flatImage.pngData());
        });
        // Declared inside the round, so it starts empty and the decode step sees just the bytes
        // this round's load brought back. Collecting them counts as load time.
        std::vector<base::Data> pictures;
        load += seconds([&] {
            auto contents = cardside::read(folder);
            for (auto& layer : contents.layers)
                pictures.push_back(layer.imageData);
        });
        decode += seconds([&] {
            for (auto& data : pictures) {
                if (!data.empty())
                    benchmark::DoNotOptimize(gfx::Image::decode(data));
            }
        });
    }
    // Totals are divided once, not averaged round by round, so one odd round weighs less. Saves of
    // 300 ms against encodes of 200 ms give 1.5: half as much again on top of the pictures. A zero
    // total reports 0 instead of dividing.
    state.counters["save/encode"] = encode > 0 ? save / encode : 0;
    state.counters["load/decode"] = decode > 0 ? load / decode : 0;
}
BENCHMARK(FormatOverheadRatio)->Unit(benchmark::kMillisecond)->Iterations(20);

}
