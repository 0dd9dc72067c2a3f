#pragma once

#include "platform/base/Coding.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace base {

// Class name -> factory of empty instances, for the coding classes that
// archives and JSON coders name. A documented singleton; tests can reset it.
class ClassRegistry {
public:
    using Factory = std::function<std::shared_ptr<Coding>()>;

    static ClassRegistry& shared();

    void registerClass(std::string className, Factory);
    template<typename T>
    void registerClass(std::string className)
    {
        registerClass(std::move(className), [] { return std::static_pointer_cast<Coding>(std::make_shared<T>()); });
    }

    void unregisterClass(std::string_view className);
    bool contains(std::string_view className) const;
    // An empty instance of the class, or null when the name is unknown.
    std::shared_ptr<Coding> create(std::string_view className) const;
    void reset();

private:
    mutable std::mutex m_mutex;
    std::map<std::string, Factory, std::less<>> m_factories;
};

}
