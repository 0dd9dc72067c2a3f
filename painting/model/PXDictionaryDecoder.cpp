// A decoder over one object's rebuilt members, read by key.
#include "painting/model/PXDictionaryDecoder.h"

#include "painting/model/PXCoding.h"
#include "painting/model/PXDataProvider.h"

#include <cmath>

namespace px {

namespace {

// objectForKey() returns a reference, so it needs a null value that outlives the call to stand for
// every absent member.
const PXValue kAbsent;

}

// Null members are replaced by an empty dictionary, which lets objectForKey() use m_members
// without checking it.
PXDictionaryDecoder::PXDictionaryDecoder(std::shared_ptr<PXDictionary> members, std::shared_ptr<PXCodingProgress> progress)
    : m_members(members ? std::move(members) : std::make_shared<PXDictionary>())
    , m_progress(std::move(progress))
{
}

// A stored null is reported exactly like a missing key, so callers have one case to test. The
// returned reference points into the member dictionary or at kAbsent, and is good only while that
// entry stays in place.
const PXValue& PXDictionaryDecoder::objectForKey(std::string_view key) const
{
    auto found = m_members->find(std::string(key));
    if (found == m_members->end() || found->second.isNull())
        return kAbsent;
    return found->second;
}

// The queue belongs to this decoder, so waitForQueue() concerns only work handed to this same
// object.
void PXDictionaryDecoder::dispatch(std::function<void()> work)
{
    m_queue.dispatch(std::move(work));
}

void PXDictionaryDecoder::waitForQueue()
{
    m_queue.wait();
}

std::shared_ptr<PXArray> PXDecoder::decodeArrayForKey(std::string_view key, std::shared_ptr<PXArray> fallback) const
{
    auto array = objectForKey(key).array();
    // The test is on the pointer and not on the length, so an empty array that was stored is
    // returned as it is and does not give way to the fallback.
    return array ? array : fallback;
}

bool PXDecoder::decodeBooleanForKey(std::string_view key, bool fallback) const
{
    // value_or() replaces only a missing reading: a stored false stays false even when the
    // fallback is true.
    return objectForKey(key).booleanReading().value_or(fallback);
}

std::optional<PXRGBAColor> PXDecoder::decodeColorForKey(std::string_view key, std::optional<PXRGBAColor> fallback) const
{
    auto color = objectForKey(key).color();
    return color ? color : fallback;
}

std::optional<PXBytes> PXDecoder::decodeDataForKey(std::string_view key, std::optional<PXBytes> fallback) const
{
    const PXValue& value = objectForKey(key);
    // A provider is asked first and its answer is final: when it has no bytes the result is
    // nullopt, and the fallback is used only for a value that is neither a provider nor bytes.
    if (auto provider = value.provider()) {
        auto provided = provider->data();
        if (provided.hasBytes())
            return std::move(provided.bytes);
        return std::nullopt;
    }
    if (auto bytes = value.data())
        return *bytes;
    return fallback;
}

PXValue PXDecoder::decodeDataProviderForKey(std::string_view key, PXValue fallback) const
{
    const PXValue& value = objectForKey(key);
    // The kind is not checked here. Any present value is passed on, whether or not it holds a
    // provider.
    return value.isPresent() ? value : fallback;
}

std::shared_ptr<PXDictionary> PXDecoder::decodeDictionaryForKey(std::string_view key, std::shared_ptr<PXDictionary> fallback) const
{
    auto dictionary = objectForKey(key).dictionary();
    return dictionary ? dictionary : fallback;
}

float PXDecoder::decodeFloatForKey(std::string_view key, float fallback) const
{
    auto reading = objectForKey(key).floatReading();
    return reading ? static_cast<float>(*reading) : fallback;
}

int32_t PXDecoder::decodeIntegerForKey(std::string_view key, int32_t fallback) const
{
    return objectForKey(key).integerReading().value_or(fallback);
}

PXValue PXDecoder::decodeObjectForKey(std::string_view key, PXValue fallback) const
{
    const PXValue& value = objectForKey(key);
    return value.isPresent() ? value : fallback;
}

gfx::Point PXDecoder::decodePointForKey(std::string_view key, gfx::Point fallback) const
{
    return objectForKey(key).point().value_or(fallback);
}

gfx::Rect PXDecoder::decodeRectForKey(std::string_view key, gfx::Rect fallback) const
{
    return objectForKey(key).rect().value_or(fallback);
}

gfx::Size PXDecoder::decodeSizeForKey(std::string_view key, gfx::Size fallback) const
{
    return objectForKey(key).size().value_or(fallback);
}

gfx::AffineTransform PXDecoder::decodeTransformForKey(std::string_view key, gfx::AffineTransform fallback) const
{
    return objectForKey(key).transform().value_or(fallback);
}

std::optional<std::string> PXDecoder::decodeStringForKey(std::string_view key, std::optional<std::string> fallback) const
{
    if (auto text = objectForKey(key).string())
        return *text;
    return fallback;
}

}
