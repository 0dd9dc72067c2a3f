/*
 * Defines the interface through which engine objects write their members, leaving the output
 * itself to a subclass. An object's encodeWithPXCoder calls one operation for each member with its
 * key, and encodeObject takes nested objects along with the deep flag. The matching reads in
 * updateWithPXDecoder must use the same keys.
 */
#pragma once

#include "painting/model/PXValue.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace px {

// A member key; no key (for array elements and roots) writes no prefix.
using PXKey = std::optional<std::string_view>;

// The writing side of the JSON object form. Each operation writes one member
// of the object being written.
class PXCoder {
public:
    // Lets an implementation be destroyed through a pointer to this base.
    virtual ~PXCoder() = default;

    virtual void encodeArray(const PXArray*, PXKey) = 0;
    virtual void encodeBoolean(bool, PXKey) = 0;
    virtual void encodeColor(const std::optional<PXRGBAColor>&, PXKey) = 0;
    virtual void encodeCountedSet(const PXCountedSet*, PXKey) = 0;
    virtual void encodeData(const PXBytes*, PXKey, std::optional<std::string_view> mediaType) = 0;
    virtual void encodeDataProvider(const std::shared_ptr<PXDataProvider>&, PXKey) = 0;
    virtual void encodeDictionary(const PXDictionary*, PXKey) = 0;
    virtual void encodeFloat(float, PXKey) = 0;
    virtual void encodeInteger(int32_t, PXKey) = 0;
    virtual void encodeObject(const PXCoding*, PXKey, bool deep) = 0;
    virtual void encodePoint(gfx::Point, PXKey) = 0;
    virtual void encodeRect(const gfx::Rect&, PXKey) = 0;
    virtual void encodeSize(gfx::Size, PXKey) = 0;
    virtual void encodeString(const std::string*, PXKey) = 0;
    virtual void encodeTransform(const gfx::AffineTransform&, PXKey) = 0;
    virtual void encodeUnknown(const PXValue&, PXKey) = 0;
    virtual PXCodingProgress* progress() const = 0;
    virtual void dispatch(std::function<void()>) = 0;
    virtual std::shared_ptr<PXCoding> copy(const PXCoding&, bool deep) = 0;
    virtual void update(PXCoding& target, const PXCoding& source) = 0;

    // Forwards to the pointer form, so an implementation overrides only that one. An override in a
    // subclass hides this overload for calls made on the subclass type, though not for calls
    // through PXCoder.
    void encodeString(const std::string& text, PXKey key) { encodeString(&text, key); }
    // An empty shared_ptr arrives at the virtual form as a null pointer.
    void encodeObject(const std::shared_ptr<PXCoding>& object, PXKey key, bool deep) { encodeObject(object.get(), key, deep); }
};

}
