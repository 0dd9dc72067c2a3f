#pragma once

#include "platform/base/Result.h"
#include "platform/base/Value.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sys {

// The parts of an http:// or https:// address that a request needs.
struct HttpURL {
    std::string scheme;      // "http" or "https", lower case
    std::string host;        // without brackets for an IPv6 literal
    uint16_t port { 0 };     // the scheme's default when the address names none
    std::string target;      // path and query, at least "/"

    static std::optional<HttpURL> parse(std::string_view);
    // "host" or "host:port" as the Host header and the connection want it.
    std::string authority() const;
    // A Location header's value, absolute or relative to this address.
    std::optional<HttpURL> resolve(std::string_view reference) const;
};

struct HttpRequest {
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    // Seconds allowed for connecting and for each read or write.
    double timeout { 20 };
    // Larger answers are refused rather than held in memory.
    size_t maximumBodySize { 16 * 1024 * 1024 };
};

struct HttpResponse {
    int statusCode { 0 };
    std::vector<std::pair<std::string, std::string>> headers;  // names in lower case
    base::Data body;
    // The URL that answered, after redirections.
    std::string url;

    std::optional<std::string> header(std::string_view name) const;
    bool isSuccess() const { return statusCode >= 200 && statusCode < 300; }
};

inline constexpr const char* kHttpErrorDomain = "OrnivelHTTPErrorDomain";
enum HttpErrorCode : int64_t {
    HttpBadURL = 1,
    HttpUnsupportedScheme = 2,
    HttpCannotConnect = 3,
    HttpConnectionLost = 4,
    HttpMalformedResponse = 5,
    HttpTooManyRedirects = 6,
    HttpBodyTooLarge = 7,
};

// HTTP/1.1 GET over the desktop's sockets (GIO), following up to five
// redirections. https needs GIO's TLS backend (glib-networking); without it
// the request fails with HttpCannotConnect and says so.
class HttpClient {
public:
    // Blocks until the answer or an error: call it on a background queue.
    static base::Result<HttpResponse> get(const HttpRequest&);
    // Runs get() on a global queue and hands the result to `completion` on
    // the main queue, so callers on the main thread never wait for the network.
    static void fetch(HttpRequest, std::function<void(base::Result<HttpResponse>)> completion);

    // Text as one value of a query string: everything but the unreserved
    // characters (letters, digits, "-", ".", "_", "~") is percent-encoded, so
    // typed text can never add parameters or change the path.
    static std::string percentEncode(std::string_view);

    static constexpr const char* userAgent = "Ornivel/0.1 (business card designer)";
};

}
