// Reading an HTTP/1.1 answer (status line, head and body) from a stream.
#pragma once

#include "platform/sys/HttpClient.h"

#include <gio/gio.h>

#include <string>

namespace sys {

// Holds the GError a GIO call may set, and frees it.
struct GErrorHolder {
    GError* error { nullptr };
    GErrorHolder() = default;
    GErrorHolder(const GErrorHolder&) = delete;
    GErrorHolder& operator=(const GErrorHolder&) = delete;
    ~GErrorHolder()
    {
        if (error)
            g_error_free(error);
    }
    std::string message() const { return error && error->message ? error->message : "unknown error"; }
};

base::Error httpError(HttpErrorCode, std::string description);

// The answer the server sends on `input`, which stands for `url`. Its input
// is the server's: the head is held to a number of lines of a bounded length
// and the body to `maximumBodySize` bytes, however it is framed (length,
// chunks or the end of the stream); anything else is an error that says so.
base::Result<HttpResponse> readHttpResponse(GInputStream* input, size_t maximumBodySize, std::string url);

}
