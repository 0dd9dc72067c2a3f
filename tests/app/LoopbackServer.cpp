/*
 * Answers HTTP requests on the loopback address from one background thread, using pages a test
 * registers by path. The constructor opens the listening socket and starts the thread, which takes
 * connections one after another and closes each once it is answered. Pages and the record of
 * requested paths are shared between the test and that thread, so both are touched only under the
 * mutex. If the socket cannot be set up, no thread starts and address() gives an empty string.
 */
#include "LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

LoopbackServer::LoopbackServer()
{
    m_socket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_socket < 0)
        return;
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port; getsockname below reads back which one it was.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(m_socket, 16) != 0
        || getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(m_socket);
        m_socket = -1;
        return;
    }
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { run(); });
}

// The thread is joined before the socket is closed, so it never polls a descriptor that is gone or
// reused.
LoopbackServer::~LoopbackServer()
{
    m_stopping = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_socket >= 0)
        close(m_socket);
}

void LoopbackServer::serve(const std::string& path, std::string html)
{
    std::lock_guard lock(m_mutex);
    m_pages[path] = std::move(html);
}

std::string LoopbackServer::address(const std::string& path) const
{
    return m_port ? "http://127.0.0.1:" + std::to_string(m_port) + path : std::string();
}

std::vector<std::string> LoopbackServer::requestedPaths() const
{
    std::lock_guard lock(m_mutex);
    return m_requested;
}

void LoopbackServer::run()
{
    while (!m_stopping) {
        pollfd waiting { m_socket, POLLIN, 0 };
        // The 50 millisecond limit is what lets the loop notice m_stopping when no one connects.
        if (poll(&waiting, 1, 50) <= 0)
            continue;
        int connection = accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        answer(connection);
        close(connection);
    }
}

void LoopbackServer::answer(int connection)
{
    std::string request;
    char buffer[4096];
    // The head of the request, read for at most two seconds.
    for (int rounds = 0; rounds < 40 && request.find("\r\n\r\n") == std::string::npos; ++rounds) {
        pollfd readable { connection, POLLIN, 0 };
        if (poll(&readable, 1, 50) <= 0)
            continue;
        ssize_t n = read(connection, buffer, sizeof buffer);
        if (n <= 0)
            break;
        request.append(buffer, static_cast<size_t>(n));
    }
    // For "GET /a HTTP/1.1" the path is what stands between the two spaces, "/a". A request line
    // lacking either space gives an empty path.
    auto firstSpace = request.find(' ');
    auto secondSpace = request.find(' ', firstSpace + 1);
    std::string path = firstSpace == std::string::npos || secondSpace == std::string::npos
        ? std::string()
        : request.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    std::string body;
    // Kept apart from the body so that a page registered with empty text is still answered with
    // 200.
    bool found = false;
    {
        // Held only while recording and copying, so a slow client cannot block serve() or
        // requestedPaths().
        std::lock_guard lock(m_mutex);
        m_requested.push_back(path);
        if (auto page = m_pages.find(path); page != m_pages.end()) {
            body = page->second;
            found = true;
        }
    }
    std::string response = std::string(found ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n")
        + "Content-Type: text/html; charset=utf-8\r\nContent-Length: " + std::to_string(body.size())
        + "\r\nConnection: close\r\nCache-Control: no-store\r\n\r\n" + body;
    size_t sent = 0;
    // write may take only part of the response, so it is repeated from where it stopped.
    while (sent < response.size()) {
        ssize_t n = write(connection, response.data() + sent, response.size() - sent);
        if (n <= 0)
            break;
        sent += static_cast<size_t>(n);
    }
}
