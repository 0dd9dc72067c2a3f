// Reading an HTTP/1.1 answer (status line, head and body) from a stream.
#include "platform/sys/HttpResponseReader.h"

#include "platform/base/AsciiText.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace sys {

namespace {

// Reads one HTTP/1.1 answer from a GIO input stream into an HttpResponse, within limits on line
// length, header lines and body size. AnswerStream keeps one buffer for head and body, so body
// bytes that arrive together with the head are not lost. readHttpResponse() takes the status line,
// then headers up to the empty line, and from these picks how the body is read: not at all, in
// chunks, by its stated length, or until the connection closes. An error replaces the whole
// response, so callers are not handed a partial body.
constexpr size_t kMaximumHeaderLines = 200;
// Longer than any sound status, header or chunk-size line.
constexpr size_t kMaximumLineLength = 64 * 1024;

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// The server's bytes through a buffer of our own, so lines are cut at the
// limit and the body reads on from where the head ended.
class AnswerStream {
public:
    // The stream is borrowed, neither referenced nor released here, so it must outlive this
    // object.
    explicit AnswerStream(GInputStream* input)
        : m_input(input)
    {
    }

    // One line without its line break ("\n" or "\r\n"); nothing at the end of
    // the stream or past the length limit.
    std::optional<std::string> readLine(bool& tooLong)
    {
        std::string line;
        tooLong = false;
        for (;;) {
            // A line may span several refills; what has been gathered so far stays in `line` while
            // the buffer is replaced.
            if (m_position == m_buffer.size() && !fill()) {
                // The stream's last line may go without a line break.
                if (line.empty())
                    return std::nullopt;
                break;
            }
            auto begin = m_buffer.begin() + static_cast<std::ptrdiff_t>(m_position);
            auto newline = std::find(begin, m_buffer.end(), '\n');
            size_t taken = static_cast<size_t>(newline - begin);
            // Checked before the append, so a server that sends no line break cannot make the line
            // grow without bound. The flag lets callers tell this case from the end of the stream,
            // since both return nothing.
            if (line.size() + taken > kMaximumLineLength) {
                tooLong = true;
                return std::nullopt;
            }
            line.append(begin, newline);
            m_position += taken;
            if (newline != m_buffer.end()) {
                ++m_position;
                break;
            }
        }
        // Done on the finished line because "\r" and "\n" may arrive in different buffers. An
        // empty line is returned as an empty string, not as nothing; callers take it as the end of
        // the head.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        return line;
    }

    // Appends to `into`, using buffered bytes before reading more. A count of 0 returns without
    // touching the stream; after a failure, the bytes taken so far remain in `into`.
    base::Result<void> readExactly(size_t count, base::Data& into)
    {
        while (count > 0) {
            if (m_position == m_buffer.size() && !fill()) {
                // fill() returns false both at the end of the stream and on a read error; the
                // stored error tells them apart.
                if (m_failure.error)
                    return lost();
                return httpError(HttpConnectionLost, "The connection closed before the whole answer arrived.");
            }
            size_t taken = std::min(count, m_buffer.size() - m_position);
            into.insert(into.end(), m_buffer.begin() + static_cast<std::ptrdiff_t>(m_position),
                m_buffer.begin() + static_cast<std::ptrdiff_t>(m_position + taken));
            m_position += taken;
            count -= taken;
        }
        return {};
    }

    base::Result<void> readToEnd(size_t limit, base::Data& into)
    {
        for (;;) {
            // Here the end of the stream is the proper end of the body, so only a read error
            // counts as a failure.
            if (m_position == m_buffer.size() && !fill())
                return m_failure.error ? lost() : base::Result<void>();
            // The limit is tested before the bytes are appended, so `into` does not grow past it.
            // Asking readExactly() for just what is buffered means it copies without another read.
            size_t available = m_buffer.size() - m_position;
            if (into.size() + available > limit)
                return httpError(HttpBodyTooLarge, "The answer is larger than allowed.");
            if (auto read = readExactly(available, into); !read)
                return read;
        }
    }

private:
    // Replaces the whole buffer, so it may be called only once m_position has reached the end;
    // unread bytes would be lost. End and failure both leave the buffer empty.
    bool fill()
    {
        m_buffer.resize(16 * 1024);
        m_position = 0;
        gssize read = g_input_stream_read(m_input, m_buffer.data(), m_buffer.size(), nullptr, &m_failure.error);
        m_buffer.resize(read > 0 ? static_cast<size_t>(read) : 0);
        return read > 0;
    }

    base::Error lost() const { return httpError(HttpConnectionLost, "The connection was lost: " + m_failure.message()); }

    GInputStream* m_input;
    std::vector<uint8_t> m_buffer;
    size_t m_position { 0 };
    GErrorHolder m_failure;
};

base::Result<void> readChunked(AnswerStream& stream, size_t limit, base::Data& into)
{
    for (;;) {
        bool tooLong = false;
        auto sizeLine = stream.readLine(tooLong);
        if (tooLong)
            return httpError(HttpMalformedResponse, "The server sent a malformed chunk size.");
        if (!sizeLine)
            return httpError(HttpConnectionLost, "The connection closed inside a chunked answer.");
        // The size is hexadecimal and may be followed by an extension: "1a;name=x" leaves "1a", a
        // chunk of 26 bytes. Digits that do not parse to the end are refused.
        std::string_view digits = trimmed(*sizeLine);
        digits = digits.substr(0, digits.find(';'));
        size_t chunk = 0;
        auto [end, problem] = std::from_chars(digits.data(), digits.data() + digits.size(), chunk, 16);
        if (problem != std::errc() || end != digits.data() + digits.size() || digits.empty())
            return httpError(HttpMalformedResponse, "The server sent a malformed chunk size.");
        // A chunk of size 0 ends the body. Trailer lines are read and dropped, and their number is
        // capped so that they cannot go on endlessly.
        if (chunk == 0) {
            // Trailer lines up to the empty one.
            for (size_t lines = 0; lines < kMaximumHeaderLines; ++lines) {
                auto trailer = stream.readLine(tooLong);
                if (!trailer || trailer->empty())
                    break;
            }
            return {};
        }
        // Comparing the chunk alone first keeps limit - chunk from wrapping around. With a limit
        // of 100 and 80 bytes held, a chunk of 30 is refused because 80 > 70, while one of 20 just
        // fits.
        if (chunk > limit || into.size() > limit - chunk)
            return httpError(HttpBodyTooLarge, "The answer is larger than allowed.");
        // The line break after the data must be taken as well, or the next round would read it as
        // an empty size line and refuse the answer.
        if (auto read = stream.readExactly(chunk, into); !read)
            return read;
        (void)stream.readLine(tooLong);  // the chunk's closing line break
    }
}

}

base::Error httpError(HttpErrorCode code, std::string description)
{
    return base::Error::withDescription(kHttpErrorDomain, code, std::move(description));
}

base::Result<HttpResponse> readHttpResponse(GInputStream* input, size_t maximumBodySize, std::string url)
{
    AnswerStream stream(input);
    bool tooLong = false;
    auto statusLine = stream.readLine(tooLong);
    if (tooLong)
        return httpError(HttpMalformedResponse, "The server's answer is not HTTP.");
    if (!statusLine)
        return httpError(HttpConnectionLost, "The server closed the connection without answering.");
    // "HTTP/1.1 200 OK"
    HttpResponse response;
    response.url = std::move(url);
    // The code below reads fixed positions: the space at index 8 and the status at 9 to 11. The
    // length test comes first, so the indexing stays inside the line.
    if (statusLine->rfind("HTTP/", 0) != 0 || statusLine->size() < 12 || (*statusLine)[8] != ' ')
        return httpError(HttpMalformedResponse, "The server's answer is not HTTP.");
    auto [end, problem] = std::from_chars(statusLine->data() + 9, statusLine->data() + 12, response.statusCode);
    // Parsing stops at the first character that is not a digit, so "20x" ends early and is
    // refused.
    if (problem != std::errc() || end != statusLine->data() + 12)
        return httpError(HttpMalformedResponse, "The server's answer has no status code.");

    for (size_t lines = 0;; ++lines) {
        // Tested before the read, so the closing empty line counts too: 199 headers and that line
        // fit.
        if (lines == kMaximumHeaderLines)
            return httpError(HttpMalformedResponse, "The server's answer has too many header lines.");
        auto line = stream.readLine(tooLong);
        if (tooLong)
            return httpError(HttpMalformedResponse, "The server sent a header line longer than allowed.");
        if (!line)
            return httpError(HttpConnectionLost, "The connection closed inside the answer's head.");
        if (line->empty())
            break;
        auto colon = line->find(':');
        if (colon == std::string::npos)
            return httpError(HttpMalformedResponse, "The server sent a malformed header line.");
        response.headers.emplace_back(base::asciiLowercase(trimmed(std::string_view(*line).substr(0, colon))),
            std::string(trimmed(std::string_view(*line).substr(colon + 1))));
    }

    // These statuses have no body. Without this return, an answer that names no length would be
    // read until the connection closes.
    bool bodyless = response.statusCode == 204 || response.statusCode == 304 || response.statusCode / 100 == 1;
    if (bodyless)
        return response;
    // Tested before the length, so a Content-Length sent along with chunks is ignored; it would
    // not account for the size lines between them.
    if (auto encoding = response.header("transfer-encoding"); encoding && base::asciiLowercase(*encoding).find("chunked") != std::string::npos) {
        if (auto read = readChunked(stream, maximumBodySize, response.body); !read)
            return read.error();
    } else if (auto length = response.header("content-length")) {
        size_t count = 0;
        auto [lengthEnd, lengthProblem] = std::from_chars(length->data(), length->data() + length->size(), count);
        // The whole value must be one number: a sign, an overflow or a list such as "12, 12" is
        // refused. The limit is then checked before any of the body is taken.
        if (lengthProblem != std::errc() || lengthEnd != length->data() + length->size())
            return httpError(HttpMalformedResponse, "The server sent a malformed content length.");
        if (count > maximumBodySize)
            return httpError(HttpBodyTooLarge, "The answer is larger than allowed.");
        if (auto read = stream.readExactly(count, response.body); !read)
            return read.error();
    } else if (auto read = stream.readToEnd(maximumBodySize, response.body); !read) {
        return read.error();
    }
    return response;
}

}
