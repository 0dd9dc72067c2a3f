// HTTP/1.1 GET over GIO sockets, following up to five redirections.
#include "platform/sys/HttpClient.h"

#include "platform/base/AsciiText.h"
#include "platform/base/DispatchQueue.h"
#include "platform/sys/GObjectRef.h"
#include "platform/sys/HttpResponseReader.h"

#include <gio/gio.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace sys {

namespace {

// Fetches an http or https address with GET and returns the final answer or an error. get() parses
// the address, and exchange() opens a new connection for each hop, sends the request head and
// leaves the answer to readHttpResponse(). While the answer is a redirection with a Location, that
// is resolved against the current address and the loop goes round again. Every address passes
// through HttpURL::parse(), whose checks exchange() relies on when it puts host and target into
// the request text. fetch() does the same work on a global queue.
constexpr int kMaximumRedirections = 5;

base::Result<HttpResponse> exchange(const HttpURL& url, const HttpRequest& request)
{
    GObjectRef<GSocketClient> client(g_socket_client_new());
    // GLib takes whole seconds and reads 0 as no timeout at all, so a value such as 0.4, which
    // rounds to 0, is raised to 1.
    g_socket_client_set_timeout(client.get(), std::max(1u, unsigned(std::lround(request.timeout))));
    g_socket_client_set_tls(client.get(), url.scheme == "https");

    GErrorHolder connectFailure;
    // "host:port", bracketed for an IPv6 literal, so GIO never mistakes the address for a port.
    std::string target = (url.host.find(':') != std::string::npos ? "[" + url.host + "]" : url.host) + ":" + std::to_string(url.port);
    GObjectRef<GSocketConnection> connection(g_socket_client_connect_to_host(
        client.get(), target.c_str(), url.port, nullptr, &connectFailure.error));
    if (!connection)
        return httpError(HttpCannotConnect, "Could not connect to " + url.authority() + ": " + connectFailure.message());

    // The reader takes a body of unknown length to run until the connection closes, so closing is
    // asked for. It also stores body bytes as they arrive, without decompressing, hence the
    // identity encoding.
    std::string head = "GET " + url.target + " HTTP/1.1\r\nHost: " + url.authority()
        + "\r\nConnection: close\r\nAccept-Encoding: identity\r\n";
    bool namesUserAgent = false;
    for (auto const& [name, value] : request.headers) {
        // A header line must stay one line whatever the caller passes.
        if (name.find_first_of("\r\n:") != std::string::npos || value.find_first_of("\r\n") != std::string::npos)
            continue;
        // Only headers that are really sent count here, so a User-Agent dropped by the check above
        // still leaves the default one to be added.
        namesUserAgent = namesUserAgent || base::asciiLowercase(name) == "user-agent";
        head += name + ": " + value + "\r\n";
    }
    if (!namesUserAgent)
        head += std::string("User-Agent: ") + HttpClient::userAgent + "\r\n";
    head += "\r\n";

    // The streams belong to the connection and are not referenced here, so the connection must
    // stay alive until the answer has been read.
    GOutputStream* output = g_io_stream_get_output_stream(G_IO_STREAM(connection.get()));
    GErrorHolder writeFailure;
    if (!g_output_stream_write_all(output, head.data(), head.size(), nullptr, nullptr, &writeFailure.error))
        return httpError(HttpConnectionLost, "Could not send the request: " + writeFailure.message());

    return readHttpResponse(g_io_stream_get_input_stream(G_IO_STREAM(connection.get())), request.maximumBodySize,
        url.scheme + "://" + url.authority() + url.target);
}

}

std::optional<HttpURL> HttpURL::parse(std::string_view text)
{
    auto schemeEnd = text.find("://");
    if (schemeEnd == std::string_view::npos)
        return std::nullopt;
    HttpURL url;
    url.scheme = base::asciiLowercase(text.substr(0, schemeEnd));
    if (url.scheme != "http" && url.scheme != "https")
        return std::nullopt;
    // A space or line break would split the request line or add lines to the head built in
    // exchange(). The cast matters where char is signed: bytes from 0x80 up would be negative and
    // be refused too.
    for (char c : text)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f)
            return std::nullopt;
    std::string_view rest = text.substr(schemeEnd + 3);
    auto authorityEnd = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, authorityEnd);
    std::string_view target = authorityEnd == std::string_view::npos ? std::string_view() : rest.substr(authorityEnd);
    target = target.substr(0, target.find('#'));
    if (authority.find('@') != std::string_view::npos)
        return std::nullopt;  // no credentials in addresses

    std::string_view portText;
    // An IPv6 literal has colons of its own, so its port is looked for only after the closing
    // bracket: "[::1]:8080" gives host "::1" and port 8080.
    if (authority.starts_with('[')) {
        auto close = authority.find(']');
        if (close == std::string_view::npos)
            return std::nullopt;
        url.host = std::string(authority.substr(1, close - 1));
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':')
                return std::nullopt;
            portText = after.substr(1);
        }
    } else {
        auto colon = authority.rfind(':');
        url.host = std::string(authority.substr(0, colon));
        if (colon != std::string_view::npos)
            portText = authority.substr(colon + 1);
    }
    if (url.host.empty())
        return std::nullopt;
    url.port = url.scheme == "https" ? 443 : 80;
    // An empty port, as in "host:", keeps the scheme's default. The number is read into a wider
    // type so that 65536 and above are refused rather than wrapped, and "80x" fails because the
    // digits must reach the end.
    if (!portText.empty()) {
        unsigned port = 0;
        auto [end, problem] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
        if (problem != std::errc() || end != portText.data() + portText.size() || port == 0 || port > 65535)
            return std::nullopt;
        url.port = uint16_t(port);
    }
    url.target = target.empty() ? "/" : std::string(target);
    if (url.target.front() == '?')
        url.target.insert(url.target.begin(), '/');
    return url;
}

// The scheme's own port is left out: https on 443 gives "example.com", on 8443 "example.com:8443".
std::string HttpURL::authority() const
{
    std::string name = host.find(':') != std::string::npos ? "[" + host + "]" : host;
    bool defaultPort = (scheme == "http" && port == 80) || (scheme == "https" && port == 443);
    return defaultPort ? name : name + ":" + std::to_string(port);
}

std::optional<HttpURL> HttpURL::resolve(std::string_view reference) const
{
    if (reference.find("://") != std::string_view::npos)
        return parse(reference);
    if (reference.starts_with("//"))
        return parse(scheme + ":" + std::string(reference));
    std::string base = scheme + "://" + authority();
    if (reference.starts_with('/'))
        return parse(base + std::string(reference));
    // The query is cut first, since a slash inside it would pass for the path's last one. From
    // "/a/b?u=x/y" the folder is "/a/", so the reference "c" leads to "/a/c".
    std::string path = target.substr(0, target.find('?'));
    path = path.substr(0, path.rfind('/') + 1);
    return parse(base + path + std::string(reference));
}

// Only the wanted name is lowered here, because the reader stores names in lower case. When a
// header is repeated, the first one is returned.
std::optional<std::string> HttpResponse::header(std::string_view name) const
{
    auto wanted = base::asciiLowercase(name);
    for (auto const& [key, value] : headers)
        if (key == wanted)
            return value;
    return std::nullopt;
}

base::Result<HttpResponse> HttpClient::get(const HttpRequest& request)
{
    auto url = HttpURL::parse(request.url);
    if (!url) {
        bool otherScheme = request.url.find("://") != std::string::npos;
        return httpError(otherScheme ? HttpUnsupportedScheme : HttpBadURL,
            "Not an http or https address: " + request.url);
    }
    for (int redirections = 0;; ++redirections) {
        auto response = exchange(*url, request);
        if (!response)
            return response;
        int status = response->statusCode;
        bool redirect = status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
        auto location = response->header("location");
        // A redirection status without a Location cannot be followed and is handed to the caller
        // as the answer.
        if (!redirect || !location)
            return response;
        // Compared before following, so five redirections are followed, at most six requests are
        // made, and a sixth redirection is an error.
        if (redirections == kMaximumRedirections)
            return httpError(HttpTooManyRedirects, "The server redirected too many times.");
        // A relative Location builds on the address that sent it, not on the one first requested.
        auto next = url->resolve(*location);
        if (!next)
            return httpError(HttpBadURL, "The server redirected to an address that is not http or https.");
        url = std::move(next);
    }
}

void HttpClient::fetch(HttpRequest request, std::function<void(base::Result<HttpResponse>)> completion)
{
    base::DispatchQueue::global(base::QoS::UserInitiated).async(
        [request = std::move(request), completion = std::move(completion)]() mutable {
            // Held through a shared pointer so that the lambda on the main queue, whose own
            // captures are const, can still move the result out.
            auto result = std::make_shared<base::Result<HttpResponse>>(get(request));
            base::DispatchQueue::main().async([result, completion = std::move(completion)] {
                completion(std::move(*result));
            });
        });
}

std::string HttpClient::percentEncode(std::string_view text) { return base::percentEncode(text); }

}
