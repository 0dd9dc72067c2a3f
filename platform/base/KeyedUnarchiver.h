#pragma once

#include "platform/base/ClassRegistry.h"
#include "platform/base/Result.h"
#include "platform/base/Value.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace base {

struct ArchiveReaderState;

// Reads a keyed archive written by KeyedArchiver or by any NSKeyedArchiver.
// Input is untrusted: bad UIDs, wrong types, reference cycles through
// non-objects, truncation and unknown classes give an Error, never a crash.
//
// Classes are found first in the unarchiver's own mappings (setClass), then
// in ClassRegistry::shared(). With secure coding on, a custom class must be
// in the allowed set and support secure coding; the plain property-list
// classes (NSString, NSNumber, NSData, NSDate, NSArray, NSDictionary, NSNull
// and their mutable forms) are always allowed.
class KeyedUnarchiver {
public:
    using ClassSet = std::set<std::string, std::less<>>;

    explicit KeyedUnarchiver(const Data& archive);
    ~KeyedUnarchiver();
    KeyedUnarchiver(const KeyedUnarchiver&) = delete;
    KeyedUnarchiver& operator=(const KeyedUnarchiver&) = delete;

    // The "root" object of a non-secure archive (unarchiveObject(with:)).
    static Result<Value> unarchiveObject(const Data&);
    // The "root" object, decoded securely with the given custom classes allowed.
    static Result<Value> unarchivedObject(const Data&, ClassSet allowedClasses);

    void setRequiresSecureCoding(bool value) { m_requiresSecureCoding = value; }
    bool requiresSecureCoding() const { return m_requiresSecureCoding; }
    void setAllowedClasses(ClassSet classes) { m_allowedClasses = std::move(classes); }
    // Decodes objects archived as `className` with this factory.
    void setClass(std::string className, ClassRegistry::Factory);
    template<typename T>
    void setClass(std::string className)
    {
        setClass(std::move(className), [] { return std::static_pointer_cast<Coding>(std::make_shared<T>()); });
    }

    // A top-level object ("root" for archivedData) or the archive's first error.
    Result<Value> decodeTopLevelObject(std::string_view key = "root");

    // Outside initWithCoder these read "$top"; inside, the object being decoded.
    bool containsValue(std::string_view key) const;
    Value decodeObject(std::string_view key);
    bool decodeBool(std::string_view key);
    int32_t decodeInt32(std::string_view key);
    int64_t decodeInt64(std::string_view key);
    int64_t decodeInteger(std::string_view key) { return decodeInt64(key); }
    float decodeFloat(std::string_view key);
    double decodeDouble(std::string_view key);
    // Bytes another writer stored inline with encodeBytes (a colour's "NSRGB"
    // and kin), or the data or string a reference leads to; nullopt when the
    // key is absent or nil. Any other kind fails the archive, as for the others.
    std::optional<Data> decodeBytes(std::string_view key);

    // Marks the archive as unreadable; the first error is kept.
    void failWithError(Error);
    bool failed() const;
    const Error& error() const;

private:
    std::unique_ptr<ArchiveReaderState> m_state;
    std::map<std::string, ClassRegistry::Factory, std::less<>> m_classMappings;
    ClassSet m_allowedClasses;
    bool m_requiresSecureCoding { false };
};

}
