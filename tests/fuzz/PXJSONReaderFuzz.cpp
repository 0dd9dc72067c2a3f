// Feeds arbitrary bytes to the engine's JSON object reader: malformed input
// must end in a named coding error, never a crash.
#include "painting/model/PXCoding.h"
#include "painting/model/PXJSONCoder.h"
#include "painting/render/PXBrush.h"

#include <cstdint>
#include <cstddef>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Brushes and generators must be known to the reader.
    static const bool linked = px::PXStampGenerator::generatorOfKind("PXRoundGenerator") != nullptr;
    (void)linked;
    px::PXBytes bytes(data, data + size);
    try {
        px::PXJSONCoder reader;
        px::PXValue value = reader.decodeJSON(bytes);
        // Drawing a stamp costs far more than reading; the first brush's
        // stamp is enough to try the decoded settings on the generator.
        if (auto array = value.array()) {
            for (auto& element : *array) {
                if (auto brush = element.objectAs<px::PXBrush>(); brush && brush->generator()) {
                    brush->generator()->smallStamp();
                    break;
                }
            }
        }
    } catch (const px::PXCodingException&) {
    }
    return 0;
}
