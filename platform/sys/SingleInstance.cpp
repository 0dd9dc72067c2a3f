// One running program per folder: a lock file, and a socket that hears later starts' messages.
#include "platform/sys/SingleInstance.h"

#include "platform/base/Log.h"
#include "platform/base/RunLoop.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace sys {
namespace {

namespace fs = std::filesystem;

// Lets one process hold a folder and lets later ones pass it a line of text. claim takes a file
// lock that decides who the holder is; the holder then calls listen, which starts a thread running
// serve and answer. A process that finds the folder held calls handOver, which connects, sends its
// message with a newline and waits for this reply. Both sides derive the socket address from the
// folder's path and check that the peer runs as the same user. Accepted messages are run on the
// main loop, not on the listening thread.
constexpr std::string_view kTaken = "ok\n";
// How long one connection may take to say its line or to read the answer.
constexpr int kConnectionSeconds = 2;

std::string errorText(int error)
{
    return std::strerror(error);
}

// The folder exists, is a real folder (no link), is the user's own, and only
// the user may enter it.
bool makePrivateFolder(const fs::path& folder, std::string& why)
{
    // The error is not read: whether creation failed or the folder was there already, the lstat
    // below decides.
    std::error_code error;
    fs::create_directories(folder, error);
    struct stat status {};
    if (::lstat(folder.c_str(), &status) != 0) {
        why = folder.string() + ": " + errorText(errno);
        return false;
    }
    // lstat does not follow links, so a link to a folder fails the S_ISDIR test.
    if (!S_ISDIR(status.st_mode) || status.st_uid != ::geteuid()) {
        why = folder.string() + " is not a folder of this user";
        return false;
    }
    // Any group or other bit triggers the change: 0755 & 077 is 055, so the mode becomes 0700,
    // while 0700 is left alone.
    if ((status.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0) {
        why = folder.string() + " cannot be made private: " + errorText(errno);
        return false;
    }
    return true;
}

// Where the folder's holder listens: the socket file in the folder, or,
// when its path is too long for a socket's address, an abstract socket named
// after the folder (no file; the peer's user is checked all the same).
struct SocketAddress {
    sockaddr_un address {};
    socklen_t size { 0 };
    bool inFolder { true };
};

SocketAddress socketAddressFor(const fs::path& folder, std::string_view socketName)
{
    SocketAddress where;
    where.address.sun_family = AF_UNIX;
    auto text = (folder / socketName).string();
    // Strictly less, because the terminating zero must fit too: with Linux's 108 bytes the longest
    // path has 107 characters.
    if (text.size() < sizeof where.address.sun_path) {
        std::memcpy(where.address.sun_path, text.c_str(), text.size() + 1);
        where.size = sizeof where.address;
        return where;
    }
    // FNV-1a of the folder's path: the same in every start of the program.
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : folder.string())
        hash = (hash ^ c) * 1099511628211ull;
    // The longest name is 8 + 10 + 1 + 16 = 35 characters, so it fits without being cut.
    char name[64];
    int length = std::snprintf(name, sizeof name, "ornivel-%u-%016llx", unsigned(::geteuid()), (unsigned long long)hash);
    where.address.sun_path[0] = '\0';
    // A leading zero byte marks an abstract address. Its name has no terminator and is bounded by
    // the size, so the size must count exactly these bytes or the two sides would use different
    // names.
    std::memcpy(where.address.sun_path + 1, name, size_t(length));
    where.size = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(length));
    where.inFolder = false;
    return where;
}

bool peerIsThisUser(int connection)
{
    // The kernel supplies these credentials, so the peer cannot state a false user. A failed query
    // counts as a stranger.
    ucred peer {};
    socklen_t size = sizeof peer;
    return ::getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid();
}

void limitWaits(int connection)
{
    // A call that runs into the limit fails with EAGAIN, which readLine and writeAll treat as the
    // end of the exchange.
    timeval limit { kConnectionSeconds, 0 };
    ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    ::setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
}

bool writeAll(int connection, std::string_view text)
{
    while (!text.empty()) {
        // MSG_NOSIGNAL turns a closed peer into an error return; otherwise SIGPIPE could end the
        // program.
        auto written = ::send(connection, text.data(), text.size(), MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        // send may take only part of the text, so the loop goes on with the rest.
        text.remove_prefix(size_t(written));
    }
    return true;
}

// One line, newline excluded; none when the peer says more than `limit`
// before a newline, stops early or takes too long.
std::optional<std::string> readLine(int connection, size_t limit)
{
    std::string line;
    char buffer[64];
    // The length is tested between chunks of up to 64 bytes, so a returned line can exceed the
    // limit by up to 63. answer checks the exact bound with isAcceptableMessage.
    while (line.size() <= limit) {
        auto count = ::recv(connection, buffer, sizeof buffer, 0);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return std::nullopt;
        line.append(buffer, size_t(count));
        if (auto end = line.find('\n'); end != std::string::npos) {
            // A connection carries a single line, so bytes after the newline void it.
            if (end + 1 != line.size())
                return std::nullopt;
            line.pop_back();
            return line;
        }
    }
    return std::nullopt;
}

}

bool SingleInstance::isAcceptableMessage(std::string_view message)
{
    // Only printable ASCII passes. That rules out the newline, which marks the end of a message on
    // the socket.
    return !message.empty() && message.size() <= kMaximumMessage
        && std::all_of(message.begin(), message.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

SingleInstance::SingleInstance(fs::path folder, int lock)
    : m_folder(std::move(folder))
    , m_lock(lock)
{
}

// The outcome starts as Unavailable, so the early returns need only fill in the reason.
// HeldElsewhere is an expected answer and leaves the reason untouched.
std::unique_ptr<SingleInstance> SingleInstance::claim(const fs::path& folder, Claim& outcome, std::string& why)
{
    outcome = Claim::Unavailable;
    if (!makePrivateFolder(folder, why))
        return nullptr;
    auto path = folder / kLockName;
    // O_CLOEXEC keeps programs started later from inheriting the descriptor and holding the lock
    // beyond this process's life. O_NOFOLLOW refuses a link in place of the lock file.
    int lock = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lock < 0) {
        why = path.string() + ": " + errorText(errno);
        return nullptr;
    }
    // The lock belongs to the open descriptor and the kernel drops it when the process ends, so a
    // lock file left on disk does not block the next start.
    if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, because close may change errno.
        int error = errno;
        ::close(lock);
        if (error == EWOULDBLOCK) {
            outcome = Claim::HeldElsewhere;
            return nullptr;
        }
        why = path.string() + ": " + errorText(error);
        return nullptr;
    }
    outcome = Claim::Holder;
    return std::unique_ptr<SingleInstance>(new SingleInstance(folder, lock));
}

SingleInstance::~SingleInstance()
{
    // The byte wakes the thread from poll. It must be joined before the descriptors it uses are
    // closed.
    if (m_listener.joinable()) {
        (void)!::write(m_stop[1], "x", 1);
        m_listener.join();
    }
    for (int fd : m_stop)
        if (fd >= 0)
            ::close(fd);
    if (m_socket >= 0) {
        ::close(m_socket);
        // Still the holder: the socket file is this process's own.
        if (m_socketInFolder)
            ::unlink((m_folder / kSocketName).c_str());
    }
    // The lock goes last: released earlier, a new holder could bind its socket and have the file
    // removed by the unlink above.
    if (m_lock >= 0)
        ::close(m_lock);
}

bool SingleInstance::listen(std::function<void(const std::string&)> heard, std::string& why)
{
    auto path = m_folder / kSocketName;
    auto where = socketAddressFor(m_folder, kSocketName);
    int listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listening < 0) {
        why = "no socket: " + errorText(errno);
        return false;
    }
    // A socket file left by a holder that ended without removing it.
    if (where.inFolder)
        ::unlink(path.c_str());
    // The steps stop at the first failure, so errno belongs to that step. The mode is set before
    // listen, so nobody can connect while it is still wider, and the pipe comes last so that a
    // failure leaves none to close.
    if (::bind(listening, reinterpret_cast<sockaddr*>(&where.address), where.size) != 0
        || (where.inFolder && ::chmod(path.c_str(), 0600) != 0) || ::listen(listening, 8) != 0
        || ::pipe2(m_stop, O_CLOEXEC) != 0) {
        why = path.string() + ": " + errorText(errno);
        ::close(listening);
        if (where.inFolder)
            ::unlink(path.c_str());
        return false;
    }
    m_socket = listening;
    m_socketInFolder = where.inFolder;
    // Started last, because serve reads m_socket and m_stop from the new thread.
    m_listener = std::thread([this, heard = std::move(heard)] { serve(heard); });
    return true;
}

void SingleInstance::serve(std::function<void(const std::string&)> heard)
{
    for (;;) {
        pollfd watched[2] { { m_socket, POLLIN, 0 }, { m_stop[0], POLLIN, 0 } };
        if (::poll(watched, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            base::log("The single-instance socket stopped listening: " + errorText(errno));
            return;
        }
        // The stop pipe is looked at first, so a shutdown wins over a waiting connection.
        if (watched[1].revents != 0)
            return;
        int connection = ::accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        // Connections are served one at a time; others wait in the listen queue.
        answer(connection, heard);
        ::close(connection);
    }
}

void SingleInstance::answer(int connection, const std::function<void(const std::string&)>& heard) const
{
    // The user is checked before any byte is read.
    if (!peerIsThisUser(connection)) {
        base::log("A connection from another user to the single-instance socket was refused");
        return;
    }
    limitWaits(connection);
    auto message = readLine(connection, kMaximumMessage);
    if (!message || !isAcceptableMessage(*message)) {
        base::log("A malformed message on the single-instance socket was ignored");
        return;
    }
    // The closure holds copies of the callback and the text, so it needs neither this thread's
    // stack nor the instance when it runs. The reply follows the posting, so "ok" means the
    // message was queued, not that it was handled.
    base::RunLoop::main().post([heard, message = *message] { heard(message); });
    (void)writeAll(connection, kTaken);
}

bool SingleInstance::handOver(const fs::path& folder, std::string_view message, double patience)
{
    if (!isAcceptableMessage(message))
        return false;
    auto where = socketAddressFor(folder, kSocketName);
    // The patience is in seconds. Even with 0 one attempt is made, because the deadline is tested
    // after a failed connect.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(patience);
    for (;;) {
        // Each attempt uses a fresh socket, as the one from a failed connect is closed below.
        int connection = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (connection < 0)
            return false;
        if (::connect(connection, reinterpret_cast<sockaddr*>(&where.address), where.size) == 0) {
            bool taken = false;
            if (peerIsThisUser(connection)) {
                limitWaits(connection);
                // readLine drops the newline, so the answer is compared with "ok" alone.
                taken = writeAll(connection, std::string(message) + "\n")
                    && readLine(connection, kTaken.size()) == std::string(kTaken.substr(0, kTaken.size() - 1));
            }
            ::close(connection);
            // Once connected there is no second attempt, even without an answer, so a message is
            // not delivered twice.
            return taken;
        }
        int error = errno;
        ::close(connection);
        // Not listening yet (or a socket file its holder left behind).
        if ((error != ENOENT && error != ECONNREFUSED) || std::chrono::steady_clock::now() >= deadline)
            return false;
        // With a patience of 1 second this makes for about 20 attempts.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

}
