#pragma once

#include "platform/base/Notification.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace base {

// Delivers notifications synchronously on the posting thread, to observers in
// the order they were added. An observer matches by name (empty: every name)
// and by sender (null: every sender). Senders and observers are identities
// only: the centre never keeps them alive or touches them.
class NotificationCenter {
public:
    using ObserverId = std::uint64_t;
    using Handler = std::function<void(const Notification&)>;

    static NotificationCenter& defaultCenter();

    // Observer form: removed later with removeObserver(observer).
    ObserverId addObserver(const void* observer, std::string name, const void* sender, Handler);
    template<typename T>
    ObserverId addObserver(const std::shared_ptr<T>& observer, std::string name, const void* sender, Handler handler)
    {
        return addObserver(static_cast<const void*>(observer.get()), std::move(name), sender, std::move(handler));
    }
    // Block form: removed with removeObserver(id).
    ObserverId addObserver(std::string name, const void* sender, Handler handler)
    {
        return addObserver(nullptr, std::move(name), sender, std::move(handler));
    }

    void removeObserver(ObserverId);
    // Every registration made for `observer`.
    void removeObserver(const void* observer);
    // The registrations of `observer` for this name (empty: any) and sender (null: any).
    void removeObserver(const void* observer, std::string_view name, const void* sender);

    void post(const Notification&);
    void post(std::string name, const void* sender = nullptr, Dictionary userInfo = {});

    size_t observerCount() const;
    void resetForTesting();

    NotificationCenter() = default;
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

private:
    struct Registration;

    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<Registration>> m_registrations;
    ObserverId m_nextId { 1 };
};

}
