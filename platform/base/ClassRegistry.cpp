// Class names to factories of empty instances for archive coding; a documented singleton.
#include "platform/base/ClassRegistry.h"

namespace base {

ClassRegistry& ClassRegistry::shared()
{
    static ClassRegistry registry;
    return registry;
}

void ClassRegistry::registerClass(std::string className, Factory factory)
{
    std::lock_guard lock(m_mutex);
    // Registering a name again replaces its earlier factory.
    m_factories[std::move(className)] = std::move(factory);
}

void ClassRegistry::unregisterClass(std::string_view className)
{
    std::lock_guard lock(m_mutex);
    // Found first and erased by iterator, because the map's transparent comparison lets find()
    // take a string_view without building a std::string.
    if (auto it = m_factories.find(className); it != m_factories.end())
        m_factories.erase(it);
}

bool ClassRegistry::contains(std::string_view className) const
{
    std::lock_guard lock(m_mutex);
    return m_factories.find(className) != m_factories.end();
}

std::shared_ptr<Coding> ClassRegistry::create(std::string_view className) const
{
    // Copied out so that it runs with the mutex released: a factory that used the registry would
    // otherwise deadlock, and the copy outlives an unregisterClass() on another thread.
    Factory factory;
    {
        std::lock_guard lock(m_mutex);
        auto it = m_factories.find(className);
        if (it == m_factories.end())
            return nullptr;
        factory = it->second;
    }
    // An empty factory can be registered; contains() then says true while this gives null.
    return factory ? factory() : nullptr;
}

void ClassRegistry::reset()
{
    std::lock_guard lock(m_mutex);
    m_factories.clear();
}

}
