// The registry of coded type names to factories, by which the reader rebuilds objects.
#include "painting/model/PXCoding.h"

namespace px {

PXCodingRegistry& PXCodingRegistry::shared()
{
    // Created on first use, so registrations that run during static initialization in other source
    // files find it ready whatever their order.
    static PXCodingRegistry registry;
    return registry;
}

void PXCodingRegistry::registerClass(std::string typeName, Factory factory)
{
    std::lock_guard lock(m_mutex);
    // Registering a name again replaces its earlier factory.
    m_factories[std::move(typeName)] = std::move(factory);
}

bool PXCodingRegistry::contains(std::string_view typeName) const
{
    std::lock_guard lock(m_mutex);
    return m_factories.find(typeName) != m_factories.end();
}

std::shared_ptr<PXCoding> PXCodingRegistry::create(std::string_view typeName) const
{
    Factory factory;
    {
        std::lock_guard lock(m_mutex);
        auto found = m_factories.find(typeName);
        if (found == m_factories.end())
            return nullptr;
        // Copied so that it can run after the lock is released. A factory that used the registry
        // itself would otherwise block on the mutex, which is not recursive.
        factory = found->second;
    }
    return factory();
}

}
