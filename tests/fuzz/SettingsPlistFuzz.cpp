// Feeds arbitrary bytes to the settings file's reader: binary lists through
// our own reader, XML ones through libplist, as Defaults.plist is read.
#include "platform/base/PropertyList.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    base::Data data(bytes, bytes + size);
    auto parsed = base::PropertyList::parse(data);
    if (parsed.ok()) {
        // What writes again (a null, which a binary list can hold, can't be
        // written) must read back.
        auto binary = base::PropertyList::serialize(*parsed, base::PropertyList::Format::Binary);
        if (binary.ok() && !base::PropertyList::parse(*binary).ok())
            std::abort();
        (void)base::PropertyList::serialize(*parsed, base::PropertyList::Format::XML);
    }
    return 0;
}
