#pragma once

#include "painting/model/PXValue.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace px {

// The reading side: one object's rebuilt members. A missing member, a null
// member or one of the wrong kind gives the default; reading never fails.
class PXDecoder {
public:
    virtual ~PXDecoder() = default;

    virtual const PXValue& objectForKey(std::string_view key) const = 0;

    // Each decode...ForKey takes its `defaultTo:` value as `fallback`.

    std::shared_ptr<PXArray> decodeArrayForKey(std::string_view key, std::shared_ptr<PXArray> fallback = nullptr) const;
    bool decodeBooleanForKey(std::string_view key, bool fallback = false) const;
    std::optional<PXRGBAColor> decodeColorForKey(std::string_view key, std::optional<PXRGBAColor> fallback = std::nullopt) const;
    // A data provider's bytes, or bytes as they are.
    std::optional<PXBytes> decodeDataForKey(std::string_view key, std::optional<PXBytes> fallback = std::nullopt) const;
    PXValue decodeDataProviderForKey(std::string_view key, PXValue fallback = {}) const;
    std::shared_ptr<PXDictionary> decodeDictionaryForKey(std::string_view key, std::shared_ptr<PXDictionary> fallback = nullptr) const;
    float decodeFloatForKey(std::string_view key, float fallback = 0) const;
    int32_t decodeIntegerForKey(std::string_view key, int32_t fallback = 0) const;
    PXValue decodeObjectForKey(std::string_view key, PXValue fallback = {}) const;
    gfx::Point decodePointForKey(std::string_view key, gfx::Point fallback = {}) const;
    gfx::Rect decodeRectForKey(std::string_view key, gfx::Rect fallback = {}) const;
    gfx::Size decodeSizeForKey(std::string_view key, gfx::Size fallback = {}) const;
    gfx::AffineTransform decodeTransformForKey(std::string_view key, gfx::AffineTransform fallback = {}) const;
    std::optional<std::string> decodeStringForKey(std::string_view key, std::optional<std::string> fallback = std::nullopt) const;
    template<typename T>
    std::shared_ptr<T> decodeObjectForKey(std::string_view key) const { return decodeObjectForKey(key).objectAs<T>(); }

    virtual PXCodingProgress* progress() const = 0;
    virtual void dispatch(std::function<void()>) = 0;
    virtual void waitForQueue() = 0;
};

}
