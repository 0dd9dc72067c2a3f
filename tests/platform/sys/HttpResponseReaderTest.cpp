// The answer reader on canned bytes: heads and bodies within their limits
// read, anything past them is an error, not memory held without bound.
#include "platform/sys/HttpResponseReader.h"

#include <gtest/gtest.h>

namespace {

base::Result<sys::HttpResponse> readAnswer(const std::string& bytes, size_t maximumBodySize = 1024)
{
    GInputStream* input = g_memory_input_stream_new_from_data(bytes.data(), static_cast<gssize>(bytes.size()), nullptr);
    auto response = sys::readHttpResponse(input, maximumBodySize, "http://127.0.0.1/");
    g_object_unref(input);
    return response;
}

struct AnswerCase {
    const char* name;
    std::string bytes;
    std::optional<std::string> body;  // none: an error of `code`
    int64_t code { 0 };
};

TEST(HttpResponseReader, ReadsFramedBodiesAndRefusesWhatPassesTheLimits)
{
    const AnswerCase cases[] = {
        { "content length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", "hello" },
        { "chunks", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n1;x\r\n!\r\n0\r\n\r\n", "hello!" },
        { "to the end, bare line breaks", "HTTP/1.0 200 OK\nServer: x\n\nuntil the end", "until the end" },
        { "a header line of a megabyte", "HTTP/1.1 200 OK\r\nX-Long: " + std::string(1 << 20, 'a') + "\r\n\r\n", std::nullopt,
            sys::HttpMalformedResponse },
        { "a status line of a megabyte", "HTTP/1.1 200 " + std::string(1 << 20, 'a'), std::nullopt, sys::HttpMalformedResponse },
        { "a body past the limit", "HTTP/1.1 200 OK\r\n\r\n" + std::string(1025, 'b'), std::nullopt, sys::HttpBodyTooLarge },
        { "chunks past the limit", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n400\r\n" + std::string(1024, 'c') + "\r\n1\r\nc\r\n0\r\n\r\n",
            std::nullopt, sys::HttpBodyTooLarge },
        { "a chunk size line without end", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + std::string(1 << 20, '0'),
            std::nullopt, sys::HttpMalformedResponse },
        { "a length it does not send", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nshort", std::nullopt, sys::HttpConnectionLost },
    };
    for (auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        auto response = readAnswer(entry.bytes);
        if (entry.body) {
            ASSERT_TRUE(response.ok()) << response.error().localizedDescription();
            EXPECT_EQ(std::string(response->body.begin(), response->body.end()), *entry.body);
        } else {
            ASSERT_FALSE(response.ok());
            EXPECT_EQ(response.error().code(), entry.code) << response.error().localizedDescription();
        }
    }
}

}
