// Feeds arbitrary bytes to the tar reader: a damaged archive must give the
// "PXTar" error, never a crash or a read outside the buffer.
#include "painting/model/PXTar.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    px::PXError error;
    auto entries = px::PXTar::readTar(in, size, &error);
    if (entries) {
        for (auto& [name, bytes] : *entries) {
            if (!px::PXTar::isSafeEntryName(name))
                __builtin_trap();
        }
    }
    return 0;
}
