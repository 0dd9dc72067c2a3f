// Feeds arbitrary bytes to the engine's JSON object reader: malformed input
// must end in a named coding error, never a crash.
#include "painting/model/PXCoding.h"
#include "painting/model/PXJSONCoder.h"
#include "painting/render/PXBrush.h"
#include "painting/render/PXProperty.h"
#include "painting/render/PXStampGenerator.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_set>

namespace {

// The largest stamp side the generator draws at; larger sizes fall back to 512.
constexpr double kMaximumStampSide = 2048;

// What a stamp is drawn from: kind, seed, size, blur and property values.
// Drawing is deterministic in these, so equal settings draw equal stamps.
// A stamp larger than the usual 512 × 512 costs up to sixteen times as much
// and takes the same paths, scaled: each such size is drawn once, with the
// first settings that declare it.
std::string stampSettings(const px::PXStampGenerator& generator)
{
    std::string key;
    auto append = [&key](const auto& value) {
        key.append(reinterpret_cast<const char*>(&value), sizeof value);
    };
    gfx::Size size = generator.size();
    append(size.width);
    append(size.height);
    bool large = (size.width > generator.baseDimension() || size.height > generator.baseDimension())
        && size.width <= kMaximumStampSide && size.height <= kMaximumStampSide;
    if (large)
        return key;
    key += generator.kindName();
    append(generator.seed());
    append(generator.blurRadius());
    for (auto& [name, property] : generator.rawProperties()) {
        key += name;
        append(property->value());
    }
    return key;
}

// Drawing a stamp costs a hundred times what reading the file does, and most
// mutations leave the first brush's generator as it was: each distinct setting
// is drawn once. The set is bounded so a long run does not grow without end.
bool firstTimeSeen(const std::string& settings)
{
    static std::unordered_set<std::string> drawn;
    if (drawn.size() > 200000)
        drawn.clear();
    return drawn.insert(settings).second;
}

}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Brushes and generators must be known to the reader.
    return px::PXStampGenerator::generatorOfKind("PXRoundGenerator") != nullptr ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    px::PXBytes bytes(data, data + size);
    try {
        px::PXJSONCoder reader;
        px::PXValue value = reader.decodeJSON(bytes);
        // The first brush's stamp is enough to try the decoded settings on the generator.
        if (auto array = value.array()) {
            for (auto& element : *array) {
                if (auto brush = element.objectAs<px::PXBrush>(); brush && brush->generator()) {
                    if (firstTimeSeen(stampSettings(*brush->generator())))
                        brush->generator()->smallStamp();
                    break;
                }
            }
        }
    } catch (const px::PXCodingException&) {
    }
    return 0;
}
