#pragma once

#include "painting/model/Forward.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace px {

// An engine object that writes itself to the JSON object form and reads
// itself back. Its type name is written as the first member "type".
class PXCoding {
public:
    virtual ~PXCoding() = default;

    virtual std::string codingTypeName() const = 0;
    virtual void updateWithPXDecoder(PXDecoder&, bool deep) = 0;
    virtual void encodeWithPXCoder(PXCoder&, bool deep) const = 0;
    // Content equality where the class defines it; identity otherwise.
    virtual bool isEqualToObject(const PXCoding& other) const { return this == &other; }
    // Called once on an instance the reader made empty, before it is updated:
    // where an object that lives in a shared_ptr links its parts to itself.
    virtual void awakeAfterCreation() { }
};

// Type names to factories of empty instances: how the reader rebuilds objects.
// Classes register themselves once (see PXCodingRegistration).
class PXCodingRegistry {
public:
    using Factory = std::function<std::shared_ptr<PXCoding>()>;

    static PXCodingRegistry& shared();

    void registerClass(std::string typeName, Factory);
    bool contains(std::string_view typeName) const;
    // An empty instance, or null for an unknown type name.
    std::shared_ptr<PXCoding> create(std::string_view typeName) const;

private:
    mutable std::mutex m_mutex;
    std::map<std::string, Factory, std::less<>> m_factories;
};

template<typename T>
struct PXCodingRegistration {
    explicit PXCodingRegistration(const char* typeName)
    {
        PXCodingRegistry::shared().registerClass(typeName, [] {
            auto object = std::make_shared<T>();
            object->awakeAfterCreation();
            return object;
        });
    }
};

// Raised by the reader, as named exceptions: "Error in JSON data" and
// "Unknown Class". Callers that load outside data catch them.
class PXCodingException : public std::exception {
public:
    PXCodingException(std::string name, std::string reason)
        : m_name(std::move(name))
        , m_reason(std::move(reason))
    {
    }
    const std::string& name() const { return m_name; }
    const std::string& reason() const { return m_reason; }
    const char* what() const noexcept override { return m_reason.c_str(); }

private:
    std::string m_name;
    std::string m_reason;
};

inline constexpr const char* PXErrorInJSONData = "Error in JSON data";
inline constexpr const char* PXUnknownClass = "Unknown Class";

}
