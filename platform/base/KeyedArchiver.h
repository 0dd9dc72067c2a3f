#pragma once

#include "platform/base/Result.h"
#include "platform/base/Value.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace base {

struct ArchiveWriterState;

// Writes a keyed archive in the NSKeyedArchiver structure ("$archiver",
// "$version" 100000, "$top", "$objects" with "$null" first, UID references,
// "$class" dictionaries) as a binary property list.
//
// Value kinds become NSNull, NSNumber (bool, integer, 32-bit and 64-bit real
// keep their kind), NSString, NSData, NSDate, NSArray, NSDictionary; objects
// are written through Coding::encodeWithCoder. An object reached twice is
// written once and referenced, so shared objects and cycles survive.
class KeyedArchiver {
public:
    explicit KeyedArchiver(bool requiresSecureCoding = false);
    ~KeyedArchiver();
    KeyedArchiver(const KeyedArchiver&) = delete;
    KeyedArchiver& operator=(const KeyedArchiver&) = delete;

    // The archive of `root` under the "root" key, as NSKeyedArchiver's
    // archivedData(withRootObject:requiringSecureCoding:) makes it.
    static Result<Data> archivedData(const Value& root, bool requiresSecureCoding = false);

    bool requiresSecureCoding() const { return m_requiresSecureCoding; }

    // Outside encodeWithCoder these write to "$top"; inside, to the object being encoded.
    void encodeObject(const Value&, std::string_view key);
    void encodeBool(bool, std::string_view key);
    void encodeInt32(int32_t, std::string_view key);
    void encodeInt64(int64_t, std::string_view key);
    void encodeInteger(int64_t value, std::string_view key) { encodeInt64(value, key); }
    void encodeFloat(float, std::string_view key);
    void encodeDouble(double, std::string_view key);

    // Stops the archive with an error (e.g. a class that can't be archived securely).
    void failWithError(Error);

    // Finishes the archive. Encoding after this is an error.
    Result<Data> encodedData();

private:
    std::unique_ptr<ArchiveWriterState> m_state;
    bool m_requiresSecureCoding { false };
};

}
