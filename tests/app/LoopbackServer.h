#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A small HTTP server on 127.0.0.1 for pages the tests load: it serves fixed
// bodies by path (404 otherwise), one request per connection, and stops with
// the test.
class LoopbackServer {
public:
    LoopbackServer();
    ~LoopbackServer();

    void serve(const std::string& path, std::string html);
    // "http://127.0.0.1:PORT" followed by `path`; empty when the server could not start.
    std::string address(const std::string& path) const;
    int port() const { return m_port; }
    std::vector<std::string> requestedPaths() const;

private:
    void run();
    void answer(int connection);

    int m_socket { -1 };
    int m_port { 0 };
    std::atomic<bool> m_stopping { false };
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::map<std::string, std::string> m_pages;
    std::vector<std::string> m_requested;
};
