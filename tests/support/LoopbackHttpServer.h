#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// A tiny HTTP/1.1 server on 127.0.0.1 and a free port, for tests of code that
// talks to web services: it answers each GET from a handler, one connection
// at a time, and stops when destroyed. It never leaves the loopback address.
class LoopbackHttpServer {
public:
    struct Request {
        std::string method;
        std::string target;  // path and query as sent
        std::map<std::string, std::string> headers;  // names in lower case
    };
    struct Response {
        int status { 200 };
        std::string contentType { "text/plain" };
        std::string body;
        std::vector<std::pair<std::string, std::string>> extraHeaders;
        // Sends the body in chunks of this size with chunked transfer coding (0: Content-Length).
        size_t chunkSize { 0 };
    };
    using Handler = std::function<Response(const Request&)>;

    explicit LoopbackHttpServer(Handler);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    uint16_t port() const { return m_port; }
    // "http://127.0.0.1:<port>"
    std::string baseURL() const;
    // Every request served so far, in order.
    std::vector<Request> requests() const;
    size_t requestCount() const;

private:
    void serve();
    void answer(int connection);

    Handler m_handler;
    int m_listener { -1 };
    uint16_t m_port { 0 };
    std::atomic<bool> m_stopping { false };
    mutable std::mutex m_mutex;
    std::vector<Request> m_requests;
    std::thread m_thread;
};

}
