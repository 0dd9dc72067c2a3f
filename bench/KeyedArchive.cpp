// Writing and reading back a card side's layer list: 100 layer records as
// "layers.txt" holds them, each with an id, a name, a hidden flag, an alpha
// and a frame text.
#include "platform/base/Coding.h"
#include "platform/base/KeyedArchiver.h"
#include "platform/base/KeyedUnarchiver.h"
#include "platform/base/UUID.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// Measures a keyed archive round trip on a list of small records, as writing, reading and both
// together. The record type names its fields by string key when encoding and asks for the same
// keys when decoding. One builder supplies the list to the three benchmarks. Each unarchiver must
// be told which C++ type answers to the archived class name before it decodes the top object.
class LayerRecord : public base::Coding {
public:
    std::string layerID;
    std::string layerName;
    bool hidden { false };
    float alpha { 1 };
    std::string frame;

    // Has to match the name given to setClass in the benchmarks below, which ties archived records
    // back to this type.
    std::string className() const override { return "QVDrawingLayer"; }
    void encodeWithCoder(base::KeyedArchiver& coder) const override
    {
        coder.encodeObject(layerID, "layerID");
        coder.encodeObject(layerName, "layerName");
        coder.encodeBool(hidden, "hidden");
        coder.encodeFloat(alpha, "alpha");
        coder.encodeObject(frame, "frame");
    }
    // Keys and value kinds mirror encodeWithCoder one for one; a key renamed on one side alone
    // would no longer find its value.
    void initWithCoder(base::KeyedUnarchiver& coder) override
    {
        layerID = coder.decodeObject("layerID").stringValue();
        layerName = coder.decodeObject("layerName").stringValue();
        hidden = coder.decodeBool("hidden");
        alpha = coder.decodeFloat("alpha");
        frame = coder.decodeObject("frame").stringValue();
    }
};

base::Value layerList()
{
    static const char* kinds[] = { "Text", "Wallpaper", "Brand", "Vector", "QR", "Extra" };
    base::Array layers;
    for (int i = 0; i < 100; ++i) {
        auto record = std::make_shared<LayerRecord>();
        record->layerID = base::UUID().uuidString();
        record->layerName = kinds[i % 6];
        // True for 0, 7, 14 and so on up to 98, which hides 15 of the 100 records.
        record->hidden = i % 7 == 0;
        record->alpha = 0.01f * static_cast<float>(i);
        char frame[64];
        // Record 2 becomes "{{6, 10}, {202, 122}}". The longest text, at 99, has 24 characters,
        // well inside the buffer.
        std::snprintf(frame, sizeof frame, "{{%d, %d}, {%d, %d}}", i * 3, i * 5, 200 + i, 120 + i);
        record->frame = frame;
        layers.push_back(record);
    }
    return layers;
}

void ArchiveLayerList(benchmark::State& state)
{
    auto layers = layerList();
    for (auto _ : state) {
        auto data = base::KeyedArchiver::archivedData(layers);
        benchmark::DoNotOptimize(data);
    }
}
BENCHMARK(ArchiveLayerList);

void UnarchiveLayerList(benchmark::State& state)
{
    auto data = base::KeyedArchiver::archivedData(layerList());
    for (auto _ : state) {
        base::KeyedUnarchiver unarchiver(*data);
        unarchiver.setClass<LayerRecord>("QVDrawingLayer");
        auto layers = unarchiver.decodeTopLevelObject();
        benchmark::DoNotOptimize(layers);
    }
    state.counters["bytes"] = static_cast<double>(data->size());
}
BENCHMARK(UnarchiveLayerList);

void ArchiveAndUnarchiveLayerList(benchmark::State& state)
{
    auto layers = layerList();
    for (auto _ : state) {
        auto data = base::KeyedArchiver::archivedData(layers);
        base::KeyedUnarchiver unarchiver(*data);
        unarchiver.setClass<LayerRecord>("QVDrawingLayer");
        auto decoded = unarchiver.decodeTopLevelObject();
        // The result is checked before array() is reached. The 100 must follow the loop count in
        // layerList.
        if (!decoded.ok() || decoded->array()->size() != 100)
            state.SkipWithError("the layer list did not come back");
        benchmark::DoNotOptimize(decoded);
    }
}
BENCHMARK(ArchiveAndUnarchiveLayerList);

}
