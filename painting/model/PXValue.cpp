// The JSON object form's values: maps, arrays, numbers, texts, colours, data and the null marker.
#include "painting/model/PXValue.h"

#include "painting/model/PXCoding.h"
#include "painting/model/PXDataProvider.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace px {

namespace {

template<typename T>
std::optional<T> getCopy(const auto& storage)
{
    if (auto value = std::get_if<T>(&storage))
        return *value;
    return std::nullopt;
}

// For shared pointers only: a value of another kind gives null, and a match gives a further owner
// of the same object.
template<typename T>
T getShared(const auto& storage)
{
    if (auto value = std::get_if<T>(&storage))
        return *value;
    return nullptr;
}

// A leading number of a text, the way the platform's text readings take it.
std::optional<double> parseLeadingNumber(const std::string& text)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtod skips leading white space and stops at the first character that does not fit: "12px"
    // gives 12, while "px" leaves `end` at `begin` and gives nothing.
    double value = std::strtod(begin, &end);
    if (end == begin)
        return std::nullopt;
    return value;
}

// Casting an out-of-range double to an integer is undefined in C++, so the limits are applied
// first: 3e9 gives 2147483647, -2.7 gives -2 and NaN gives 0.
int32_t truncateToInt32(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (value <= double(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

}

void PXCountedSet::add(const PXValue& value, unsigned times)
{
    // Returning early keeps entries with a count of zero out of the set.
    if (times == 0)
        return;
    // A linear search with PXValue's own equality, so 1, 1.0 and true share one entry, which keeps
    // the value added first.
    for (auto& [existing, count] : m_entries) {
        if (existing == value) {
            count += times;
            return;
        }
    }
    m_entries.emplace_back(value, times);
}

size_t PXCountedSet::size() const
{
    // Counts distinct values, not the sum of their counts.
    return m_entries.size();
}

unsigned PXCountedSet::countFor(const PXValue& value) const
{
    for (auto& [existing, count] : m_entries) {
        if (existing == value)
            return count;
    }
    return 0;
}

PXValue::PXValue(std::shared_ptr<PXDataProvider> value)
{
    // A null pointer leaves the value Absent instead of a Provider that holds null.
    if (value)
        m_storage = std::move(value);
}

PXValue::PXValue(std::shared_ptr<PXCoding> value)
{
    // Null becomes Absent here too; operator== relies on this when it calls through the object
    // pointer.
    if (value)
        m_storage = std::move(value);
}

std::optional<double> PXValue::floatReading() const
{
    // kind() is the variant's index cast to Kind, so the enum and the variant's type list must
    // stay in the same order or std::get will throw.
    switch (kind()) {
    case Kind::Boolean: return std::get<bool>(m_storage) ? 1.0 : 0.0;
    case Kind::Integer: return double(std::get<int64_t>(m_storage));
    case Kind::Float: return std::get<double>(m_storage);
    case Kind::String: return parseLeadingNumber(std::get<std::string>(m_storage));
    default: return std::nullopt;
    }
}

std::optional<int32_t> PXValue::integerReading() const
{
    switch (kind()) {
    case Kind::Boolean:
    case Kind::Float:
    case Kind::String: {
        auto reading = floatReading();
        if (!reading)
            return std::nullopt;
        return truncateToInt32(*reading);
    }
    case Kind::Integer: {
        int64_t value = std::get<int64_t>(m_storage);
        // Double is exact up to 2^53, far beyond the 32-bit limits, so any rounding affects only
        // values that are clamped anyway.
        return truncateToInt32(double(value));
    }
    default: return std::nullopt;
    }
}

std::optional<bool> PXValue::booleanReading() const
{
    // Texts are judged by their characters, not as numbers. "-05" skips the sign and the zero and
    // is true at 5; "0.5" stops at the point and is false, though the number 0.5 reads as true. An
    // empty text is false, not missing.
    if (auto text = string()) {
        // The platform's text-to-bool: a leading Y, y, T, t or a non-zero digit.
        for (char c : *text) {
            if (c == ' ' || c == '\t' || c == '\n' || c == '+' || c == '-' || c == '0')
                continue;
            return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
        }
        return false;
    }
    auto reading = floatReading();
    if (!reading)
        return std::nullopt;
    return *reading != 0;
}

std::shared_ptr<PXArray> PXValue::array() const { return getShared<std::shared_ptr<PXArray>>(m_storage); }
std::shared_ptr<PXDictionary> PXValue::dictionary() const { return getShared<std::shared_ptr<PXDictionary>>(m_storage); }
std::shared_ptr<PXCountedSet> PXValue::countedSet() const { return getShared<std::shared_ptr<PXCountedSet>>(m_storage); }
std::optional<PXRGBAColor> PXValue::color() const { return getCopy<PXRGBAColor>(m_storage); }
std::optional<gfx::Point> PXValue::point() const { return getCopy<gfx::Point>(m_storage); }
std::optional<gfx::Size> PXValue::size() const { return getCopy<gfx::Size>(m_storage); }
std::optional<gfx::Rect> PXValue::rect() const { return getCopy<gfx::Rect>(m_storage); }
std::optional<gfx::AffineTransform> PXValue::transform() const { return getCopy<gfx::AffineTransform>(m_storage); }
std::shared_ptr<const PXBytes> PXValue::data() const { return getShared<std::shared_ptr<const PXBytes>>(m_storage); }
std::shared_ptr<PXDataProvider> PXValue::provider() const { return getShared<std::shared_ptr<PXDataProvider>>(m_storage); }
std::shared_ptr<PXCoding> PXValue::object() const { return getShared<std::shared_ptr<PXCoding>>(m_storage); }

bool PXValue::operator==(const PXValue& other) const
{
    // Numbers compare across kinds, so true equals 1 and 1.0; this must come before the kind test,
    // which would tell them apart.
    if (isNumber() && other.isNumber())
        return floatReading() == other.floatReading();
    if (kind() != other.kind())
        return false;
    switch (kind()) {
    case Kind::Array: {
        auto a = array(), b = other.array();
        // The same array is equal at once; otherwise the elements are compared in order, coming
        // back here for nested values.
        return a == b || *a == *b;
    }
    case Kind::Dictionary: {
        auto a = dictionary(), b = other.dictionary();
        return a == b || *a == *b;
    }
    case Kind::CountedSet:
        // Compared by identity: two sets with the same entries are still different.
        return countedSet() == other.countedSet();
    case Kind::Data: {
        auto a = data(), b = other.data();
        return a == b || *a == *b;
    }
    case Kind::Object: {
        auto a = object(), b = other.object();
        return a == b || a->isEqualToObject(*b);
    }
    default:
        // Scalars compare by value, two Absent values are equal, and providers compare by pointer.
        return m_storage == other.m_storage;
    }
}

}
