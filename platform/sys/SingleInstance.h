#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace sys {

// One running program per folder. The first start holds a lock file in the
// folder (flock: it goes with the process, so a crash leaves no stale claim)
// and listens on a Unix socket beside it (an abstract socket named after the
// folder when its path is too long for one); a later start finds the lock held
// and hands a short message over the socket instead of running. The folder
// is made private to the user; only a peer of the same user is heard, and a
// message is one line of at most kMaximumMessage printable characters:
// anything else is dropped unanswered.
class SingleInstance {
public:
    static constexpr size_t kMaximumMessage = 200;
    static constexpr std::string_view kLockName = "instance.lock";
    static constexpr std::string_view kSocketName = "instance.sock";

    enum class Claim {
        Holder, // this process holds the folder
        HeldElsewhere, // a live process holds it
        Unavailable, // no lock can be taken there (`why` says why)
    };

    // Takes the folder's lock; null unless the outcome is Holder.
    static std::unique_ptr<SingleInstance> claim(const std::filesystem::path& folder, Claim& outcome, std::string& why);
    // Stops listening, removes the socket, then lets the lock go.
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Hears later starts: each message runs `heard` on the main thread, in
    // a later turn of its run loop. False (and `why`) when no socket can be made.
    bool listen(std::function<void(const std::string&)> heard, std::string& why);

    // Hands `message` to the holder of the folder's lock; true once it said
    // it took it. A holder still starting may not listen yet: tries again
    // for up to `patience` seconds.
    static bool handOver(const std::filesystem::path& folder, std::string_view message, double patience);

    // One line's worth of printable ASCII, not empty, at most kMaximumMessage.
    static bool isAcceptableMessage(std::string_view);

private:
    SingleInstance(std::filesystem::path folder, int lock);
    void serve(std::function<void(const std::string&)> heard);
    void answer(int connection, const std::function<void(const std::string&)>& heard) const;

    std::filesystem::path m_folder;
    int m_lock { -1 };
    int m_socket { -1 };
    // The socket is a file in the folder (else an abstract one: a long path).
    bool m_socketInFolder { true };
    // Written to stop the listening thread.
    int m_stop[2] { -1, -1 };
    std::thread m_listener;
};

}
