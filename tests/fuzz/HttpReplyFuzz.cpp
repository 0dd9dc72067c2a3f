// Feeds arbitrary bytes to the HTTP client's answer reader as the server's
// side of the connection, with a small body limit so the limits are reached.
#include "platform/sys/HttpResponseReader.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    GInputStream* input = g_memory_input_stream_new_from_data(bytes, static_cast<gssize>(size), nullptr);
    auto response = sys::readHttpResponse(input, 4096, "http://127.0.0.1/");
    g_object_unref(input);
    if (response.ok() && response->body.size() > 4096)
        std::abort();
    return 0;
}
