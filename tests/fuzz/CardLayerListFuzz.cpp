// Feeds arbitrary bytes to the card's layer list reader ("layers.txt"): the
// layer records and any object of a class the card archives know.
#include "storage/CardArchives.h"
#include "storage/QVDrawingLayer.h"

#include <cstdint>
#include <cstdlib>

using namespace ornivel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    base::Data data(bytes, bytes + size);
    auto list = cardarchives::unarchiveLayerList(data);
    if (list.ok()) {
        std::vector<std::shared_ptr<QVDrawingLayer>> records;
        for (auto& element : *list) {
            if (auto record = element.objectAs<QVDrawingLayer>())
                records.push_back(record);
        }
        // Whatever records a list gives must archive again and read back as many.
        auto again = cardarchives::archiveLayerList(records);
        if (!again.ok())
            std::abort();
        auto reread = cardarchives::unarchiveLayerList(*again);
        if (!reread.ok() || reread->size() != records.size())
            std::abort();
    }
    (void)cardarchives::unarchive(data);
    return 0;
}
