#pragma once

#include <memory>
#include <new>
#include <utility>

namespace base {

// Holds a process-wide singleton that is never destroyed, so objects torn
// down at exit (windows, undo managers, observers) can still reach it, and
// threads still running at exit never see it destroyed.
template<typename T>
class NoDestructor {
public:
    template<typename... Args>
    explicit NoDestructor(Args&&... args)
    {
        std::construct_at(reinterpret_cast<T*>(m_storage), std::forward<Args>(args)...);
    }
    NoDestructor(const NoDestructor&) = delete;
    NoDestructor& operator=(const NoDestructor&) = delete;

    T& operator*() { return *get(); }
    T* operator->() { return get(); }
    T* get() { return std::launder(reinterpret_cast<T*>(m_storage)); }

private:
    alignas(T) unsigned char m_storage[sizeof(T)];
};

}
