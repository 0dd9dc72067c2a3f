#pragma once

#include "painting/model/Forward.h"
#include "platform/gfx/AffineTransform.h"
#include "platform/gfx/Point.h"
#include "platform/gfx/Rect.h"
#include "platform/gfx/Size.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace px {

using PXArray = std::vector<PXValue>;
// Maps are written in key order, so the text of a map is stable.
using PXDictionary = std::map<std::string, PXValue>;

// The null marker: a member written as JSON null.
struct PXNull {
    bool operator==(const PXNull&) const = default;
};

// A platform colour as the coder writes it: red, green, blue and alpha.
struct PXRGBAColor {
    double red { 0 };
    double green { 0 };
    double blue { 0 };
    double alpha { 1 };
    bool operator==(const PXRGBAColor&) const = default;
};

// Distinct objects, each with a count; enumerated in insertion order.
class PXCountedSet {
public:
    void add(const PXValue&, unsigned times = 1);
    unsigned countFor(const PXValue&) const;
    // Out of line: PXValue is still incomplete here.
    size_t size() const;
    const std::vector<std::pair<PXValue, unsigned>>& entries() const { return m_entries; }

private:
    std::vector<std::pair<PXValue, unsigned>> m_entries;
};

// A value of the JSON object form as the reader rebuilds it and the writer's
// `encodeUnknown` takes it. Arrays, maps, sets and objects are shared by
// reference, like the platform's mutable collections.
class PXValue {
public:
    enum class Kind {
        Absent, Null, Boolean, Integer, Float, String, Array, Dictionary, CountedSet,
        Color, Point, Size, Rect, Transform, Data, Provider, Object
    };

    PXValue() = default;
    PXValue(PXNull) : m_storage(PXNull {}) { }
    PXValue(bool value) : m_storage(value) { }
    PXValue(int value) : m_storage(int64_t(value)) { }
    PXValue(int64_t value) : m_storage(value) { }
    PXValue(unsigned value) : m_storage(int64_t(value)) { }
    PXValue(double value) : m_storage(value) { }
    PXValue(float value) : m_storage(double(value)) { }
    PXValue(std::string value) : m_storage(std::move(value)) { }
    PXValue(const char* value) : m_storage(std::string(value)) { }
    PXValue(std::shared_ptr<PXArray> value) : m_storage(std::move(value)) { }
    PXValue(std::shared_ptr<PXDictionary> value) : m_storage(std::move(value)) { }
    PXValue(std::shared_ptr<PXCountedSet> value) : m_storage(std::move(value)) { }
    PXValue(PXRGBAColor value) : m_storage(value) { }
    PXValue(gfx::Point value) : m_storage(value) { }
    PXValue(gfx::Size value) : m_storage(value) { }
    PXValue(gfx::Rect value) : m_storage(value) { }
    PXValue(gfx::AffineTransform value) : m_storage(value) { }
    PXValue(PXBytes value) : m_storage(std::make_shared<const PXBytes>(std::move(value))) { }
    PXValue(std::shared_ptr<PXDataProvider> value);
    PXValue(std::shared_ptr<PXCoding> value);
    template<typename T>
        requires std::is_base_of_v<PXCoding, T>
    PXValue(std::shared_ptr<T> value) : PXValue(std::static_pointer_cast<PXCoding>(std::move(value))) { }

    static PXValue makeArray(PXArray elements = {}) { return PXValue(std::make_shared<PXArray>(std::move(elements))); }
    static PXValue makeDictionary(PXDictionary entries = {}) { return PXValue(std::make_shared<PXDictionary>(std::move(entries))); }

    Kind kind() const { return static_cast<Kind>(m_storage.index()); }
    bool isAbsent() const { return kind() == Kind::Absent; }
    bool isNull() const { return kind() == Kind::Null; }
    // Present and not the null marker.
    bool isPresent() const { return !isAbsent() && !isNull(); }
    bool isNumber() const { return kind() == Kind::Boolean || kind() == Kind::Integer || kind() == Kind::Float; }

    // Readings used by the decoder: numbers, and texts holding a number.
    std::optional<double> floatReading() const;
    std::optional<int32_t> integerReading() const;
    std::optional<bool> booleanReading() const;

    const std::string* string() const { return std::get_if<std::string>(&m_storage); }
    std::shared_ptr<PXArray> array() const;
    std::shared_ptr<PXDictionary> dictionary() const;
    std::shared_ptr<PXCountedSet> countedSet() const;
    std::optional<PXRGBAColor> color() const;
    std::optional<gfx::Point> point() const;
    std::optional<gfx::Size> size() const;
    std::optional<gfx::Rect> rect() const;
    std::optional<gfx::AffineTransform> transform() const;
    std::shared_ptr<const PXBytes> data() const;
    std::shared_ptr<PXDataProvider> provider() const;
    std::shared_ptr<PXCoding> object() const;
    template<typename T>
    std::shared_ptr<T> objectAs() const { return std::dynamic_pointer_cast<T>(object()); }

    // Value equality for scalars; collections and objects compare by content
    // where the engine's classes define it, else by identity.
    bool operator==(const PXValue&) const;

private:
    std::variant<std::monostate, PXNull, bool, int64_t, double, std::string,
        std::shared_ptr<PXArray>, std::shared_ptr<PXDictionary>, std::shared_ptr<PXCountedSet>,
        PXRGBAColor, gfx::Point, gfx::Size, gfx::Rect, gfx::AffineTransform,
        std::shared_ptr<const PXBytes>, std::shared_ptr<PXDataProvider>, std::shared_ptr<PXCoding>>
        m_storage;
};

}
