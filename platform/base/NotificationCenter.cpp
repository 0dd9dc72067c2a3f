// Synchronous notifications to observers by name and sender; a documented singleton.
#include "platform/base/NotificationCenter.h"

#include "platform/base/NoDestructor.h"

#include <algorithm>
#include <atomic>

namespace base {

// Keeps shared registrations in one list under a mutex and calls the matching handlers on the
// thread that posts. post() copies the matches while locked and runs them unlocked, so a handler
// may itself add, remove or post without deadlocking. Removal erases the entry and also clears its
// active flag, which is how a post already holding a copy learns of it.
struct NotificationCenter::Registration {
    ObserverId id;
    const void* observer;
    std::string name;
    const void* sender;
    Handler handler;
    // Cleared on removal, so a post already under way skips it.
    std::atomic<bool> active { true };

    bool matches(const Notification& notification) const
    {
        return (name.empty() || name == notification.name) && (!sender || sender == notification.object);
    }
};

NotificationCenter& NotificationCenter::defaultCenter()
{
    static NoDestructor<NotificationCenter> center;
    return *center;
}

NotificationCenter::ObserverId NotificationCenter::addObserver(const void* observer, std::string name,
    const void* sender, Handler handler)
{
    auto registration = std::make_shared<Registration>();
    registration->observer = observer;
    registration->name = std::move(name);
    registration->sender = sender;
    registration->handler = std::move(handler);
    std::lock_guard lock(m_mutex);
    // Taken under the same lock as the append, so ids rise in the order of the list that post()
    // walks.
    registration->id = m_nextId++;
    m_registrations.push_back(registration);
    return registration->id;
}

void NotificationCenter::removeObserver(ObserverId id)
{
    std::lock_guard lock(m_mutex);
    std::erase_if(m_registrations, [&](auto& registration) {
        if (registration->id != id)
            return false;
        registration->active = false;
        return true;
    });
}

void NotificationCenter::removeObserver(const void* observer)
{
    // Registrations made in the block form have a null observer, so a null argument would
    // otherwise remove all of them.
    if (!observer)
        return;
    std::lock_guard lock(m_mutex);
    std::erase_if(m_registrations, [&](auto& registration) {
        if (registration->observer != observer)
            return false;
        registration->active = false;
        return true;
    });
}

void NotificationCenter::removeObserver(const void* observer, std::string_view name, const void* sender)
{
    if (!observer)
        return;
    std::lock_guard lock(m_mutex);
    std::erase_if(m_registrations, [&](auto& registration) {
        if (registration->observer != observer)
            return false;
        // An empty argument matches any name, but a registration for every name is not matched by
        // a specific one: asking for "A" leaves it in place.
        if (!name.empty() && registration->name != name)
            return false;
        if (sender && registration->sender != sender)
            return false;
        registration->active = false;
        return true;
    });
}

void NotificationCenter::post(const Notification& notification)
{
    std::vector<std::shared_ptr<Registration>> matching;
    {
        std::lock_guard lock(m_mutex);
        for (auto& registration : m_registrations) {
            if (registration->matches(notification))
                matching.push_back(registration);
        }
    }
    // The flag is read just before each call: if the first handler removes the second observer,
    // the second is skipped. An observer added by a handler is not in this copy and first hears
    // the next post.
    for (auto& registration : matching) {
        if (registration->active)
            registration->handler(notification);
    }
}

void NotificationCenter::post(std::string name, const void* sender, Dictionary userInfo)
{
    post(Notification { std::move(name), sender, std::move(userInfo) });
}

size_t NotificationCenter::observerCount() const
{
    std::lock_guard lock(m_mutex);
    return m_registrations.size();
}

void NotificationCenter::resetForTesting()
{
    // Declared outside the locked block so that handlers, and whatever they captured, are
    // destroyed after the mutex is released.
    std::vector<std::shared_ptr<Registration>> removed;
    {
        std::lock_guard lock(m_mutex);
        removed.swap(m_registrations);
        for (auto& registration : removed)
            registration->active = false;
    }
}

}
