// A tiny HTTP/1.1 server on 127.0.0.1 answering tests' GETs from handlers.
#include "tests/support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace testsupport {

namespace {

// Answers HTTP requests on a background thread that the constructor starts and the destructor
// joins. The thread polls the listening socket, accepts a connection, reads the request head,
// records it, asks the handler for a response, sends that and closes. The handler therefore runs
// on the server's thread, while the recorded requests are shared with callers under a mutex.
void sendAll(int socket, const std::string& text)
{
    size_t sent = 0;
    while (sent < text.size()) {
        // One send may take only part of the text, hence the loop; MSG_NOSIGNAL turns a client
        // that hung up into an error return instead of a SIGPIPE that would end the process.
        ssize_t n = ::send(socket, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        sent += size_t(n);
    }
}

const char* reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

}

LoopbackHttpServer::LoopbackHttpServer(Handler handler)
    : m_handler(std::move(handler))
{
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listener < 0)
        std::abort();
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(m_listener, 16) != 0)
        std::abort();
    // Binding to port 0 let the system choose a free port, so the real number has to be read back.
    socklen_t length = sizeof address;
    ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    // Started last, since serve() uses the listener at once.
    m_thread = std::thread([this] { serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    // The flag must be set before the join, or serve() would not end; the listener is closed only
    // once the thread has stopped polling it.
    m_stopping = true;
    m_thread.join();
    ::close(m_listener);
}

std::string LoopbackHttpServer::baseURL() const
{
    return "http://127.0.0.1:" + std::to_string(m_port);
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

size_t LoopbackHttpServer::requestCount() const
{
    std::lock_guard lock(m_mutex);
    return m_requests.size();
}

void LoopbackHttpServer::serve()
{
    while (!m_stopping) {
        pollfd waiting { m_listener, POLLIN, 0 };
        // Short waits so that the destructor is never kept long.
        if (::poll(&waiting, 1, 20) <= 0)
            continue;
        int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        answer(connection);
        ::close(connection);
    }
}

void LoopbackHttpServer::answer(int connection)
{
    std::string head;
    char buffer[4096];
    // The head can arrive in pieces, and its closing blank line can straddle two reads, so the
    // whole text is searched each time.
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 64 * 1024) {
        pollfd readable { connection, POLLIN, 0 };
        // A client silent for two seconds is dropped without a reply or a record.
        if (::poll(&readable, 1, 2000) <= 0)
            return;
        ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0)
            return;
        head.append(buffer, size_t(n));
    }
    Request request;
    std::istringstream lines(head.substr(0, head.find("\r\n\r\n")));
    std::string line;
    std::getline(lines, line);
    std::istringstream requestLine(line);
    requestLine >> request.method >> request.target;
    while (std::getline(lines, line)) {
        // Splitting at the newline leaves the carriage return on the line.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        auto colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::string name = line.substr(0, colon);
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        std::string value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(' '));
        // "Accept: text/html" is stored as "accept" with "text/html"; a repeated header keeps its
        // last value.
        request.headers[name] = value;
    }
    {
        // The lock is released before the handler runs, so a handler may call requests() without
        // deadlock.
        std::lock_guard lock(m_mutex);
        m_requests.push_back(request);
    }
    Response response = m_handler(request);
    std::string out = "HTTP/1.1 " + std::to_string(response.status) + " " + reasonPhrase(response.status) + "\r\n";
    out += "Content-Type: " + response.contentType + "\r\nConnection: close\r\n";
    for (auto const& [name, value] : response.extraHeaders)
        out += name + ": " + value + "\r\n";
    if (response.chunkSize == 0) {
        out += "Content-Length: " + std::to_string(response.body.size()) + "\r\n\r\n" + response.body;
    } else {
        out += "Transfer-Encoding: chunked\r\n\r\n";
        // Ten bytes in chunks of 4 go out as 4, 4 and 2, each size in hexadecimal; an empty body
        // sends only the closing zero chunk.
        for (size_t at = 0; at < response.body.size(); at += response.chunkSize) {
            auto piece = response.body.substr(at, response.chunkSize);
            char size[32];
            std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
            out += size + piece + "\r\n";
        }
        out += "0\r\n\r\n";
    }
    sendAll(connection, out);
}

}
