// Time to draw one 512 × 512 stamp of each generator kind.
#include "painting/render/PXStampGenerator.h"
#include "painting/render/PXStampGeneratorKinds.h"

#include <benchmark/benchmark.h>

namespace {

// Each entry of PXStampKinds becomes its own benchmark, which times generateStamp() alone: the
// generator is created, seeded and configured before the loop starts.
void generateStamp(benchmark::State& state, const char* kind)
{
    auto generator = px::PXStampGenerator::generatorOfKind(kind);
    generator->setSeed(1234);
    // Midpoint values, such as 5 for a range of 0 to 10.
    for (auto& property : generator->properties())
        property->setValue((property->minimumValue() + property->maximumValue()) / 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(generator->generateStamp());
}

const bool registered = [] {
    for (auto& kind : px::PXStampKinds())
        benchmark::RegisterBenchmark(kind.name, generateStamp, kind.name)->Unit(benchmark::kMillisecond);
    return true;
}();

}
