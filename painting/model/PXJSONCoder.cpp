// Writes engine objects as JSON with bulk data kept aside as side entries, and reads them back.
#include "painting/model/PXJSONCoder.h"

#include "painting/model/PXCoding.h"
#include "painting/model/PXCodingProgress.h"
#include "painting/model/PXDataAdditions.h"
#include "painting/model/PXDataProvider.h"
#include "painting/model/PXDictionaryDecoder.h"
#include "platform/base/JSON.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace px {

namespace {

struct TypeExtension {
    const char* mediaType;
    const char* extension;
};

// Searched in both directions, by extensionForType when naming a side entry and by
// typeForExtension when reading a name. The first match wins, so a second extension for a type
// would serve only for reading.
constexpr TypeExtension kTypeExtensions[] = {
    { "image/jpeg", ".jpg" },
    { "image/png", ".png" },
    { "image/svg", ".svg" },
    { "application/json", ".json" },
};

// Gives malformed input one exception code. As it never returns, callers can go on to use the
// parsed value right after their check.
[[noreturn]] void failJSON(std::string reason)
{
    throw PXCodingException(PXErrorInJSONData, std::move(reason));
}

// Falls back both when the key is missing and when its value has no float reading, so a malformed
// member does not fail the decoding. A float holds the six significant digits that appendNumber
// writes.
float floatMember(const PXDictionary& members, const char* key, float fallback)
{
    auto found = members.find(key);
    if (found == members.end())
        return fallback;
    return static_cast<float>(found->second.floatReading().value_or(fallback));
}

}

// Wraps providers as values, as the overload below does with plain bytes, so that decodeRoot can
// read from a written package or from tar entries alike. The providers are shared and their bytes
// are not read here.
PXSideEntries PXSideEntriesFrom(const PXPackageContents& contents)
{
    PXSideEntries entries;
    for (auto& [name, provider] : contents)
        entries[name] = PXValue(provider);
    return entries;
}

PXSideEntries PXSideEntriesFrom(const PXTarEntries& contents)
{
    PXSideEntries entries;
    for (auto& [name, bytes] : contents)
        entries[name] = PXValue(bytes);
    return entries;
}

PXJSONCoder::PXJSONCoder(std::shared_ptr<PXCodingProgress> progress)
    : m_progress(std::move(progress))
{
}

// Progress is optional, and without it both counters do nothing. Containers add their size to the
// total before they start and complete one unit per element, so the total grows as nesting is
// discovered.
void PXJSONCoder::growTotal(size_t count)
{
    if (m_progress)
        m_progress->addToTotal(static_cast<int32_t>(count));
}

void PXJSONCoder::growCompleted()
{
    if (m_progress)
        m_progress->addToCompleted(1);
}

void PXJSONCoder::appendText(std::string_view text)
{
    // Escaped, so that no text can break the document; the engine's own
    // texts (identifiers, class names, media types) need none.
    m_json.push_back('"');
    for (char c : text) {
        unsigned char byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            m_json.push_back('\\');
            m_json.push_back(c);
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof(escaped), "\\u%04x", byte);
            m_json += escaped;
        } else {
            m_json.push_back(c);
        }
    }
    m_json.push_back('"');
}

void PXJSONCoder::appendNumber(double value)
{
    // "%g" of a non-finite number is no JSON; null reads back as missing.
    if (!std::isfinite(value)) {
        m_json += "null";
        return;
    }
    char text[32];
    // "%g" keeps six significant digits and drops trailing zeros: 0.5 stays 0.5, while 1234567
    // becomes 1.23457e+06.
    std::snprintf(text, sizeof(text), "%g", value);
    m_json += text;
}

// Decides on the comma from the last character written: right after '{' the key is the first
// member, otherwise a comma goes before it. A '{' inside a text cannot confuse this, since the
// text's closing quote follows it. Without a key nothing is written, as for the root and for array
// elements.
void PXJSONCoder::encodeKey(PXKey key)
{
    if (!key)
        return;
    if (!m_json.empty() && m_json.back() == '{') {
        appendText(*key);
    } else {
        m_json.push_back(',');
        appendText(*key);
    }
    m_json.push_back(':');
}

// The type name goes first, then the object adds its own members through this same coder, between
// the braces opened and closed here. reconstructDictionary uses that name to find the class again.
// A null object is written as null, keeping its key.
void PXJSONCoder::encodeObject(const PXCoding* object, PXKey key, bool deep)
{
    encodeKey(key);
    if (!object) {
        m_json += "null";
        return;
    }
    m_json.push_back('{');
    encodeString(object->codingTypeName(), "type");
    object->encodeWithPXCoder(*this, deep);
    m_json.push_back('}');
}

void PXJSONCoder::encodeArray(const PXArray* array, PXKey key)
{
    encodeKey(key);
    if (!array) {
        m_json += "null";
        return;
    }
    growTotal(array->size());
    m_json.push_back('[');
    // Elements have no key, so encodeKey puts no comma between them and the loop has to.
    bool first = true;
    for (auto& element : *array) {
        if (!first)
            m_json.push_back(',');
        first = false;
        encodeUnknown(element, std::nullopt);
        growCompleted();
    }
    m_json.push_back(']');
}

// Flattens the set into one array of alternating objects and counts: A twice and B three times
// become [A, 2, B, 3]. reconstructDictionary recognises the type name and reads the pairs back in
// that order.
void PXJSONCoder::encodeCountedSet(const PXCountedSet* set, PXKey key)
{
    encodeKey(key);
    if (!set) {
        m_json += "null";
        return;
    }
    m_json.push_back('{');
    PXArray pairs;
    for (auto& [object, count] : set->entries()) {
        pairs.push_back(object);
        pairs.push_back(PXValue(int64_t(count)));
    }
    encodeString(std::string("NSCountedSet"), "type");
    encodeArray(&pairs, "objects");
    m_json.push_back('}');
}

// Unlike the other braces written here, a plain dictionary gets no added "type" member, and its
// absence is how reconstructDictionary knows to return the members as they are.
void PXJSONCoder::encodeDictionary(const PXDictionary* dictionary, PXKey key)
{
    encodeKey(key);
    if (!dictionary) {
        m_json += "null";
        return;
    }
    growTotal(dictionary->size());
    m_json.push_back('{');
    for (auto& [entryKey, value] : *dictionary) {
        encodeUnknown(value, entryKey);
        growCompleted();
    }
    m_json.push_back('}');
}

void PXJSONCoder::encodeString(const std::string* text, PXKey key)
{
    encodeKey(key);
    if (!text) {
        m_json += "null";
        return;
    }
    appendText(*text);
}

// Data up to kInlineDataLimit bytes is written into the JSON as base64; larger data goes into
// m_binary and the JSON keeps only its entry name under "src". The reader tells the two apart by
// whether "data" is present, not by "encoding".
void PXJSONCoder::encodeData(const PXBytes* data, PXKey key, std::optional<std::string_view> mediaType)
{
    encodeKey(key);
    if (!data) {
        m_json += "null";
        return;
    }
    m_json.push_back('{');
    encodeString(std::string("data"), "type");
    if (data->size() <= kInlineDataLimit) {
        encodeString(std::string("base64"), "encoding");
        if (mediaType)
            encodeString(std::string(*mediaType), "content-type");
        PXArray lines;
        std::istringstream text(base64EncodedString(*data));
        std::string line;
        // The base64 text is split at its line breaks, one array element per line, so no break
        // needs escaping; the reader joins the lines with '\n' again.
        while (std::getline(text, line))
            lines.push_back(PXValue(line));
        // Empty data yields no line at all, so one empty string stands for it.
        if (lines.empty())
            lines.push_back(PXValue(std::string()));
        encodeArray(&lines, "data");
    } else {
        // The name has to be chosen before the entry is added, because uniqueFilename looks for
        // names already present in m_binary.
        std::string name = uniqueFilename(key, extensionForType(mediaType));
        m_binary[name] = PXTypedData::data(*data, mediaType ? std::optional<std::string>(*mediaType) : std::nullopt);
        encodeString(std::string("binary"), "encoding");
        if (mediaType)
            encodeString(std::string(*mediaType), "content-type");
        encodeString(name, "src");
    }
    m_json.push_back('}');
}

// Bulk data behind a provider goes aside whatever its size, and the provider itself is stored, so
// its bytes are not read here.
void PXJSONCoder::encodeDataProvider(const std::shared_ptr<PXDataProvider>& provider, PXKey key)
{
    encodeKey(key);
    if (!provider) {
        m_json += "null";
        return;
    }
    auto mediaType = provider->mediaType();
    std::string extension = extensionForType(mediaType);
    auto uuid = provider->uuid();
    // A provider with a uuid keeps the same name each time, so one that is referred to repeatedly
    // ends up as a single entry. Others get a name made from the key.
    std::string name = uuid ? *uuid + extension : uniqueFilename(key, extension);
    m_binary[name] = provider;
    m_json.push_back('{');
    encodeString(std::string("data"), "type");
    encodeString(std::string("binary"), "encoding");
    if (mediaType)
        encodeString(*mediaType, "content-type");
    encodeString(name, "src");
    m_json.push_back('}');
}

void PXJSONCoder::encodeBoolean(bool value, PXKey key)
{
    encodeKey(key);
    m_json += value ? "true" : "false";
}

void PXJSONCoder::encodeFloat(float value, PXKey key)
{
    encodeKey(key);
    appendNumber(double(value));
}

void PXJSONCoder::encodeInteger(int32_t value, PXKey key)
{
    encodeKey(key);
    m_json += std::to_string(value);
}

// Leaves out components at their defaults, which the reader fills in as 0 for red, green and blue
// and 1 for alpha. Opaque red is just {"type":"color","r":1}, and opaque black has no member but
// its type. Values below 0, or an alpha above 1, are left out too and so read back as the default.
void PXJSONCoder::encodeColor(const std::optional<PXRGBAColor>& color, PXKey key)
{
    encodeKey(key);
    if (!color) {
        m_json += "null";
        return;
    }
    m_json.push_back('{');
    encodeString(std::string("color"), "type");
    auto member = [&](const char* name, double value) {
        encodeKey(name);
        appendNumber(value);
    };
    if (color->red > 0)
        member("r", color->red);
    if (color->green > 0)
        member("g", color->green);
    if (color->blue > 0)
        member("b", color->blue);
    if (color->alpha < 1)
        member("a", color->alpha);
    m_json.push_back('}');
}

void PXJSONCoder::encodeSize(gfx::Size size, PXKey key)
{
    encodeKey(key);
    m_json.push_back('{');
    encodeString(std::string("size"), "type");
    encodeKey("w");
    appendNumber(size.width);
    encodeKey("h");
    appendNumber(size.height);
    m_json.push_back('}');
}

void PXJSONCoder::encodePoint(gfx::Point point, PXKey key)
{
    encodeKey(key);
    m_json.push_back('{');
    encodeString(std::string("point"), "type");
    encodeKey("x");
    appendNumber(point.x);
    encodeKey("y");
    appendNumber(point.y);
    m_json.push_back('}');
}

void PXJSONCoder::encodeRect(const gfx::Rect& rect, PXKey key)
{
    encodeKey(key);
    m_json.push_back('{');
    encodeString(std::string("rect"), "type");
    const std::pair<const char*, double> members[] = {
        { "x", rect.origin.x }, { "y", rect.origin.y }, { "w", rect.size.width }, { "h", rect.size.height }
    };
    for (auto& [name, value] : members) {
        encodeKey(name);
        appendNumber(value);
    }
    m_json.push_back('}');
}

// All six members are written, zeros and ones included, because the reader takes 0 for a missing
// one, even for a and d.
void PXJSONCoder::encodeTransform(const gfx::AffineTransform& transform, PXKey key)
{
    encodeKey(key);
    m_json.push_back('{');
    encodeString(std::string("transform"), "type");
    const std::pair<const char*, double> members[] = {
        { "a", transform.a }, { "b", transform.b }, { "c", transform.c },
        { "d", transform.d }, { "tx", transform.tx }, { "ty", transform.ty }
    };
    for (auto& [name, value] : members) {
        encodeKey(name);
        appendNumber(value);
    }
    m_json.push_back('}');
}

void PXJSONCoder::encodeUnknown(const PXValue& value, PXKey key)
{
    using Kind = PXValue::Kind;
    switch (value.kind()) {
    case Kind::String:
        encodeString(value.string(), key);
        return;
    case Kind::Array:
        encodeArray(value.array().get(), key);
        return;
    case Kind::Dictionary:
        encodeDictionary(value.dictionary().get(), key);
        return;
    case Kind::Object:
        // Objects inside containers are always coded deep, since arrays and dictionaries take no
        // such flag.
        encodeObject(value.object().get(), key, true);
        return;
    case Kind::Boolean:
    case Kind::Integer:
    case Kind::Float: {
        // Numbers equal to 1 or 0 become true or false whatever their kind, so a float 1.0 is
        // written as true, 0.5 as 0.5 and an integer 7 as 7. This reading serves only that test
        // for integers; others are written from integerReading and so keep their digits.
        double number = *value.floatReading();
        if (number == 1) {
            encodeBoolean(true, key);
        } else if (number == 0) {
            encodeBoolean(false, key);
        } else if (value.kind() == Kind::Float) {
            encodeKey(key);
            appendNumber(number);
        } else {
            encodeInteger(*value.integerReading(), key);
        }
        return;
    }
    case Kind::Data:
        encodeData(value.data().get(), key, std::nullopt);
        return;
    case Kind::Provider:
        encodeDataProvider(value.provider(), key);
        return;
    default:
        return;
    }
}

// Numbering starts at 2: for the key "image" and ".png" the names are image.png, image2.png,
// image3.png. It reserves nothing, so the caller must add the entry before asking again. Without a
// key the base is "(null)".
std::string PXJSONCoder::uniqueFilename(std::optional<std::string_view> prefix, std::string_view extension) const
{
    std::string base = prefix ? std::string(*prefix) : std::string("(null)");
    std::string candidate = base + std::string(extension);
    for (int counter = 2; m_binary.contains(candidate); ++counter)
        candidate = base + std::to_string(counter) + std::string(extension);
    return candidate;
}

// Work queued here may still be adding to the output when this returns, which is why the accessors
// below wait for the queue before they read.
void PXJSONCoder::dispatch(std::function<void()> work)
{
    m_queue.dispatch(std::move(work));
}

PXBytes PXJSONCoder::jsonData()
{
    waitForQueue();
    return PXBytes(m_json.begin(), m_json.end());
}

// Returns a reference to the coder's own entries, so encoding more data afterwards changes what
// the caller sees.
const PXPackageContents& PXJSONCoder::binaryData()
{
    waitForQueue();
    return m_binary;
}

PXPackageContents PXJSONCoder::dataWithRootNamed(const std::string& name)
{
    PXPackageContents contents = binaryData();
    // Works on a copy and assigns the root last, so the given name surely leads to the JSON and
    // m_binary itself stays without it.
    contents[name] = PXTypedData::data(jsonData(), std::string("application/json"));
    return contents;
}

// An unlisted type gives no extension, so the entry's name ends without one; the type is still
// recorded under "content-type".
std::string PXJSONCoder::extensionForType(std::optional<std::string_view> mediaType)
{
    if (!mediaType)
        return {};
    for (auto& entry : kTypeExtensions) {
        if (*mediaType == entry.mediaType)
            return entry.extension;
    }
    return {};
}

std::optional<std::string> PXJSONCoder::typeForExtension(std::string_view fileName)
{
    for (auto& entry : kTypeExtensions) {
        std::string_view extension = entry.extension;
        // The length test must come first: for a shorter name the subtraction would wrap around
        // and substr would throw. Letter case matters, so ".PNG" is not found.
        if (fileName.size() >= extension.size() && fileName.substr(fileName.size() - extension.size()) == extension)
            return std::string(entry.mediaType);
    }
    return std::nullopt;
}

// Accepts both forms a side entry can have, raw bytes or a provider. A provider without bytes
// counts as no data.
std::optional<PXBytes> PXJSONCoder::dataFrom(const PXValue& value)
{
    if (auto bytes = value.data())
        return *bytes;
    if (auto provider = value.provider()) {
        auto provided = provider->data();
        if (provided.hasBytes())
            return std::move(provided.bytes);
    }
    return std::nullopt;
}

// For JSON that stands alone. With no side entries to look in, a data object that names one under
// "src" comes back as an empty provider.
PXValue PXJSONCoder::decodeJSON(const PXBytes& bytes)
{
    auto parsed = base::JSON::parse(bytes);
    if (!parsed)
        failJSON(parsed.error().localizedDescription());
    const base::Value& root = parsed.value();
    if (!root.isArray() && !root.isDictionary())
        failJSON("The top level is neither an array nor an object");
    return reconstruct(root, nullptr);
}

PXValue PXJSONCoder::decodeRoot(const std::string& name, const PXSideEntries& from)
{
    auto found = from.find(name);
    // A missing entry and one without bytes end in the same exception, as neither leaves anything
    // to parse.
    std::optional<PXBytes> bytes = found == from.end() ? std::nullopt : dataFrom(found->second);
    if (!bytes)
        failJSON("No data for " + name);
    auto parsed = base::JSON::parse(*bytes);
    if (!parsed)
        failJSON(parsed.error().localizedDescription());
    const base::Value& root = parsed.value();
    if (!root.isArray() && !root.isDictionary())
        failJSON("The top level is neither an array nor an object");
    return reconstruct(root, &from);
}

PXValue PXJSONCoder::reconstruct(const base::Value& value, const PXSideEntries* binary)
{
    return reconstruct(value, binary, 0);
}

PXValue PXJSONCoder::reconstruct(const base::Value& value, const PXSideEntries* binary, int depth)
{
    // Each array or object passes depth + 1 to its contents, so this limits the recursion and
    // deeply nested input throws before it can exhaust the stack. The root starts at 0.
    if (depth > kMaximumDepth)
        failJSON("Nesting too deep");
    switch (value.kind()) {
    case base::Value::Kind::Dictionary: return reconstructDictionary(value, binary, depth + 1);
    case base::Value::Kind::Array: return reconstructArray(value, binary, depth + 1);
    case base::Value::Kind::Null: return PXValue(PXNull {});
    case base::Value::Kind::Bool: return PXValue(value.boolValue());
    case base::Value::Kind::Integer: return PXValue(value.integerValue());
    case base::Value::Kind::Float:
    case base::Value::Kind::Double: return PXValue(value.doubleValue());
    case base::Value::Kind::String: return PXValue(*value.string());
    default: return {};
    }
}

PXValue PXJSONCoder::reconstructArray(const base::Value& value, const PXSideEntries* binary, int depth)
{
    const base::Array& elements = *value.array();
    growTotal(elements.size());
    auto array = std::make_shared<PXArray>();
    array->reserve(elements.size());
    for (auto& element : elements) {
        PXValue rebuilt = reconstruct(element, binary, depth);
        // A value with no counterpart is dropped, so the result can be shorter than the input;
        // progress still counts it, to match the total added above.
        if (!rebuilt.isAbsent())
            array->push_back(std::move(rebuilt));
        growCompleted();
    }
    return PXValue(array);
}

// Rebuilds the members before the object that contains them, so by the time a class decodes itself
// its nested objects are complete. "type" is left out of the result but still counted, since
// reconstructDictionary adds the size of the whole object to the total.
std::shared_ptr<PXDictionary> PXJSONCoder::reconstructMembers(const base::Value& value, const PXSideEntries* binary, int depth)
{
    auto members = std::make_shared<PXDictionary>();
    for (auto& entry : *value.dictionary()) {
        if (entry.key != "type") {
            PXValue rebuilt = reconstruct(entry.value, binary, depth);
            if (!rebuilt.isAbsent())
                (*members)[entry.key] = std::move(rebuilt);
        }
        growCompleted();
    }
    return members;
}

// The "type" member decides what the rebuilt members turn into: none gives a plain dictionary, the
// names tested below give built-in values, and any other name must be a registered class. The
// built-in names are tested first, so a class registered under one of them would not be reached.
PXValue PXJSONCoder::reconstructDictionary(const base::Value& value, const PXSideEntries* binary, int depth)
{
    const base::Dictionary& object = *value.dictionary();
    growTotal(object.size());
    auto members = reconstructMembers(value, binary, depth);

    const base::Value* typeValue = object.find("type");
    if (!typeValue)
        return PXValue(members);
    if (!typeValue->isString())
        throw PXCodingException(PXUnknownClass, "Type is not supported: (null)");
    const std::string& type = *typeValue->string();

    if (type == "NSCountedSet") {
        auto set = std::make_shared<PXCountedSet>();
        if (auto objects = (*members)["objects"].array()) {
            // Reads pairs, so a last object without a count is ignored.
            for (size_t i = 0; i + 1 < objects->size(); i += 2) {
                int32_t count = (*objects)[i + 1].integerReading().value_or(0);
                // Tested before the cast to unsigned, which would turn a count of -1 into a huge
                // number.
                if (count > 0)
                    set->add((*objects)[i], static_cast<unsigned>(count));
            }
        }
        return PXValue(set);
    }
    if (type == "color") {
        return PXValue(PXRGBAColor { floatMember(*members, "r", 0), floatMember(*members, "g", 0),
            floatMember(*members, "b", 0), floatMember(*members, "a", 1) });
    }
    if (type == "data") {
        auto mediaType = [&]() -> std::optional<std::string> {
            auto found = members->find("content-type");
            if (found != members->end() && found->second.string())
                return *found->second.string();
            return std::nullopt;
        };
        // Inline data wins over "src" and comes back as plain bytes, without its media type. It
        // may be an array of lines, as encodeData writes it, or a single string.
        auto inlineData = members->find("data");
        if (inlineData != members->end()) {
            std::string text;
            if (auto lines = inlineData->second.array()) {
                for (size_t i = 0; i < lines->size(); ++i) {
                    if (i > 0)
                        text.push_back('\n');
                    if (auto line = (*lines)[i].string())
                        text += *line;
                }
            } else if (auto line = inlineData->second.string()) {
                text = *line;
            }
            return PXValue(dataFromBase64String(text));
        }
        // An entry that is already a provider is handed on as it is, keeping its own media type;
        // raw bytes are wrapped with the type from the JSON.
        if (binary) {
            auto source = members->find("src");
            if (source != members->end() && source->second.string()) {
                auto entry = binary->find(*source->second.string());
                if (entry != binary->end()) {
                    if (auto provider = entry->second.provider())
                        return PXValue(provider);
                    if (auto bytes = entry->second.data())
                        return PXValue(std::static_pointer_cast<PXDataProvider>(PXTypedData::data(*bytes, mediaType())));
                }
            }
        }
        // A side entry that cannot be found gives an empty provider with the recorded media type
        // instead of failing the whole document.
        return PXValue(std::static_pointer_cast<PXDataProvider>(PXTypedData::data(PXBytes {}, mediaType())));
    }
    if (type == "point")
        return PXValue(gfx::Point(floatMember(*members, "x", 0), floatMember(*members, "y", 0)));
    if (type == "size")
        return PXValue(gfx::Size(floatMember(*members, "w", 0), floatMember(*members, "h", 0)));
    if (type == "rect") {
        return PXValue(gfx::Rect(floatMember(*members, "x", 0), floatMember(*members, "y", 0),
            floatMember(*members, "w", 0), floatMember(*members, "h", 0)));
    }
    if (type == "transform") {
        return PXValue(gfx::AffineTransform(floatMember(*members, "a", 0), floatMember(*members, "b", 0),
            floatMember(*members, "c", 0), floatMember(*members, "d", 0),
            floatMember(*members, "tx", 0), floatMember(*members, "ty", 0)));
    }

    // The registry creates an empty instance, which then fills itself from the members by key. An
    // unregistered name throws, which abandons the whole decoding.
    auto instance = PXCodingRegistry::shared().create(type);
    if (!instance)
        throw PXCodingException(PXUnknownClass, "Type is not supported: " + type);
    PXDictionaryDecoder decoder(members, m_progress);
    instance->updateWithPXDecoder(decoder, true);
    // Waits for work the instance has queued on the decoder, so the object is complete when
    // returned and nothing still uses the local decoder.
    decoder.waitForQueue();
    return PXValue(instance);
}

// Copies by writing the object and reading it back, so the copy has just what the class encodes,
// with numbers rounded as appendNumber writes them. Providers are not duplicated: the reader gets
// the same provider objects that the writer put aside.
std::shared_ptr<PXCoding> PXJSONCoder::copy(const PXCoding& object, bool deep)
{
    PXJSONCoder writer;
    writer.encodeObject(&object, std::nullopt, deep);
    PXSideEntries contents = PXSideEntriesFrom(writer.dataWithRootNamed("root.json"));
    return writer.decodeRoot("root.json", contents).object();
}

// Writes the source shallowly and lets the existing target read the result, so the target keeps
// its identity and no new instance is made for it. The source's type name is dropped with the
// "type" member, and the target takes whichever keys it knows.
void PXJSONCoder::update(PXCoding& target, const PXCoding& source)
{
    PXJSONCoder writer;
    writer.encodeObject(&source, std::nullopt, false);
    auto parsed = base::JSON::parse(writer.jsonData());
    if (!parsed)
        failJSON(parsed.error().localizedDescription());
    if (!parsed.value().isDictionary())
        failJSON("The top level is not an object");
    // Starts at depth 1 because these members already lie one level inside the root, as they would
    // when reached through reconstruct.
    auto members = reconstructMembers(parsed.value(), nullptr, 1);
    PXDictionaryDecoder decoder(members, m_progress);
    target.updateWithPXDecoder(decoder, false);
    decoder.waitForQueue();
}

}
