// Tests of HTTP addresses, redirects and percent-encoding.
#include "platform/base/RunLoop.h"
#include "platform/sys/HttpClient.h"
#include "tests/support/LoopbackHttpServer.h"

#include <gio/gio.h>
#include <gtest/gtest.h>

using namespace sys;
using Server = testsupport::LoopbackHttpServer;

namespace {

std::string text(const base::Data& data)
{
    return std::string(data.begin(), data.end());
}

Server::Response serveEcho(const Server::Request& request)
{
    if (request.target == "/old")
        return { 302, "text/plain", "", { { "Location", "/new?from=old" } } };
    if (request.target == "/loop")
        return { 302, "text/plain", "", { { "Location", "/loop" } } };
    if (request.target == "/chunked")
        return { 200, "text/plain", "one two three four five", {}, 4 };
    if (request.target == "/missing")
        return { 404, "text/plain", "nothing here" };
    return { 200, "text/plain", "target=" + request.target };
}

}

struct URLCase {
    const char* text;
    bool valid;
    const char* host;
    uint16_t port;
    const char* target;
};

class HttpURLParse : public ::testing::TestWithParam<URLCase> { };

TEST_P(HttpURLParse, SplitsSchemeHostPortAndTarget)
{
    auto const& c = GetParam();
    auto url = HttpURL::parse(c.text);
    ASSERT_EQ(url.has_value(), c.valid) << c.text;
    if (!c.valid)
        return;
    EXPECT_EQ(url->host, c.host);
    EXPECT_EQ(url->port, c.port);
    EXPECT_EQ(url->target, c.target);
}

INSTANTIATE_TEST_SUITE_P(Table, HttpURLParse, ::testing::Values(
    URLCase { "http://example.org", true, "example.org", 80, "/" },
    URLCase { "https://tile.example.org/3/4/5.png", true, "tile.example.org", 443, "/3/4/5.png" },
    URLCase { "http://127.0.0.1:8080/search?q=a%20b#top", true, "127.0.0.1", 8080, "/search?q=a%20b" },
    URLCase { "http://[::1]:9000/x", true, "::1", 9000, "/x" },
    URLCase { "HTTP://host?x=1", true, "host", 80, "/?x=1" },
    URLCase { "ftp://example.org/file", false, "", 0, "" },
    URLCase { "http://user:secret@example.org/", false, "", 0, "" },
    URLCase { "http://example.org/a b", false, "", 0, "" },
    URLCase { "http://example.org:0/", false, "", 0, "" },
    URLCase { "http://example.org:70000/", false, "", 0, "" },
    URLCase { "http:///path", false, "", 0, "" },
    URLCase { "example.org/path", false, "", 0, "" }));

TEST(HttpURL, ResolvesRedirectLocations)
{
    auto base = *HttpURL::parse("http://host:81/a/b?c=d");
    EXPECT_EQ(base.resolve("/x")->target, "/x");
    EXPECT_EQ(base.resolve("y")->target, "/a/y");
    EXPECT_EQ(base.resolve("https://other/z")->authority(), "other");
    EXPECT_EQ(base.resolve("//third:90/w")->authority(), "third:90");
}

TEST(HttpClient, PercentEncodingKeepsTypedTextInsideOneQueryValue)
{
    EXPECT_EQ(HttpClient::percentEncode("Main St 1&format=xml/../"), "Main%20St%201%26format%3Dxml%2F..%2F");
    EXPECT_EQ(HttpClient::percentEncode("Zürich"), "Z%C3%BCrich");
    EXPECT_EQ(HttpClient::percentEncode("a-b_c.d~"), "a-b_c.d~");
}

TEST(HttpClient, GetsABodyWithContentLength)
{
    Server server(serveEcho);
    auto response = HttpClient::get({ server.baseURL() + "/tiles/1/2/3.png" });
    ASSERT_TRUE(response) << response.error().localizedDescription();
    EXPECT_EQ(response->statusCode, 200);
    EXPECT_EQ(text(response->body), "target=/tiles/1/2/3.png");
    EXPECT_EQ(response->header("Content-Type"), "text/plain");
    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].headers["host"], "127.0.0.1:" + std::to_string(server.port()));
    EXPECT_EQ(requests[0].headers["user-agent"], HttpClient::userAgent);
}

TEST(HttpClient, ReassemblesAChunkedBody)
{
    Server server(serveEcho);
    auto response = HttpClient::get({ server.baseURL() + "/chunked" });
    ASSERT_TRUE(response) << response.error().localizedDescription();
    EXPECT_EQ(text(response->body), "one two three four five");
}

TEST(HttpClient, FollowsRedirectsAndReportsTheFinalAddress)
{
    Server server(serveEcho);
    auto response = HttpClient::get({ server.baseURL() + "/old" });
    ASSERT_TRUE(response);
    EXPECT_EQ(text(response->body), "target=/new?from=old");
    EXPECT_EQ(response->url, server.baseURL() + "/new?from=old");
}

TEST(HttpClient, GivesUpOnARedirectLoop)
{
    Server server(serveEcho);
    auto response = HttpClient::get({ server.baseURL() + "/loop" });
    ASSERT_FALSE(response);
    EXPECT_EQ(response.error().code(), HttpTooManyRedirects);
    EXPECT_EQ(server.requestCount(), 6u);
}

TEST(HttpClient, ReturnsErrorStatusesAsAnswers)
{
    Server server(serveEcho);
    auto response = HttpClient::get({ server.baseURL() + "/missing" });
    ASSERT_TRUE(response);
    EXPECT_EQ(response->statusCode, 404);
    EXPECT_FALSE(response->isSuccess());
}

TEST(HttpClient, RefusesABodyLargerThanAllowed)
{
    Server server([](const Server::Request&) { return Server::Response { 200, "text/plain", std::string(5000, 'x') }; });
    HttpRequest request { server.baseURL() + "/" };
    request.maximumBodySize = 1000;
    auto response = HttpClient::get(request);
    ASSERT_FALSE(response);
    EXPECT_EQ(response.error().code(), HttpBodyTooLarge);
}

TEST(HttpClient, ReportsAClosedPortAsCannotConnect)
{
    uint16_t port;
    {
        Server server(serveEcho);
        port = server.port();
    }
    auto response = HttpClient::get({ "http://127.0.0.1:" + std::to_string(port) + "/" });
    ASSERT_FALSE(response);
    EXPECT_EQ(response.error().code(), HttpCannotConnect);
}

TEST(HttpClient, RejectsOtherSchemes)
{
    auto response = HttpClient::get({ "file:///etc/passwd" });
    ASSERT_FALSE(response);
    EXPECT_EQ(response.error().code(), HttpUnsupportedScheme);
}

TEST(HttpClient, DropsHeaderValuesThatWouldSplitTheRequest)
{
    Server server(serveEcho);
    HttpRequest request { server.baseURL() + "/" };
    request.headers = { { "X-Note", "a\r\nX-Injected: 1" }, { "X-Fine", "yes" } };
    ASSERT_TRUE(HttpClient::get(request));
    auto headers = server.requests().at(0).headers;
    EXPECT_EQ(headers.count("x-injected"), 0u);
    EXPECT_EQ(headers.count("x-note"), 0u);
    EXPECT_EQ(headers["x-fine"], "yes");
}

TEST(HttpClient, FetchAnswersOnTheMainThreadWithoutBlockingIt)
{
    Server server(serveEcho);
    bool answered = false;
    bool onMain = false;
    HttpClient::fetch({ server.baseURL() + "/async" }, [&](base::Result<HttpResponse> response) {
        answered = true;
        onMain = base::RunLoop::isMainThread();
        EXPECT_TRUE(response);
        EXPECT_EQ(text(response->body), "target=/async");
    });
    EXPECT_FALSE(answered);
    base::RunLoop::main().runUntilIdle();
    EXPECT_TRUE(answered);
    EXPECT_TRUE(onMain);
}

TEST(HttpClient, HttpsHasATlsBackendToConnectWith)
{
    // GIO leaves TLS to a loadable module; without one every https fetch
    // fails at the handshake.
    EXPECT_TRUE(g_tls_backend_supports_tls(g_tls_backend_get_default()))
        << "no GIO TLS backend: scripts/install-deps installs glib-networking";
}
