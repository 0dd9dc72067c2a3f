// Feeds arbitrary bytes to the gallery's look into card archives: the first
// layer's ID in a layer list and the background colour text of its attributes.
#include "app/ArchivePeek.h"

#include <cstdint>

using namespace ornivel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    base::Data data(bytes, bytes + size);
    (void)archivepeek::firstRecordText(data, "layerID");
    (void)archivepeek::dictionaryText(data, "layerBackgroundColor");
    return 0;
}
