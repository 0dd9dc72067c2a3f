// Reads and writes property lists of Values: binary coded here, XML through libplist.
#include "platform/base/PropertyList.h"

#include "platform/base/BinaryPlist.h"
#include "platform/base/PlistConversion.h"
#include "platform/base/XmlPlistShape.h"

#include <plist/plist.h>

#include <cmath>
#include <memory>

namespace base {

namespace {

// plist_free releases a node together with its children, so a handle is needed for the root alone
// and must not be made for a child.
struct PlistFree {
    void operator()(plist_t node) const { plist_free(node); }
};
using PlistHandle = std::unique_ptr<void, PlistFree>;

// As deep as the binary reader goes; the elements of a 16 MB file at most.
constexpr size_t kMaximumDepth = 512;
constexpr size_t kMaximumElements = 4'000'000;

Error readError(std::string reason)
{
    return Error::withDescription(kCocoaErrorDomain, PropertyListReadCorruptError,
        "The data couldn\u2019t be read because it isn\u2019t in the correct format (" + reason + ").");
}

// Builds a new libplist tree and hands its root to the caller, who must free it. Children are
// built first and then given to their array or dictionary, which owns them from then on.
plist_t toLibplist(const PlistNode& node)
{
    return std::visit(
        [](auto& value) -> plist_t {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                // serialize doesn't get here with a null, because plistNodeFromValue has already
                // refused it.
                return plist_new_string("");
            } else if constexpr (std::is_same_v<T, bool>) {
                return plist_new_bool(value ? 1 : 0);
            } else if constexpr (std::is_same_v<T, int64_t>) {
                return plist_new_uint(static_cast<uint64_t>(value));
            } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
                return plist_new_real(value);
            } else if constexpr (std::is_same_v<T, std::string>) {
                return plist_new_string(value.c_str());
            } else if constexpr (std::is_same_v<T, Data>) {
                return plist_new_data(reinterpret_cast<const char*>(value.data()), value.size());
            } else if constexpr (std::is_same_v<T, Date>) {
                // Rounding down rather than towards zero keeps the microseconds from being
                // negative: -1.25 seconds splits into -2 and 750000, which fromLibplist adds up to
                // -1.25 again.
                double seconds = std::floor(value.timeIntervalSinceReferenceDate());
                double micro = std::round((value.timeIntervalSinceReferenceDate() - seconds) * 1e6);
                return plist_new_date(static_cast<int32_t>(seconds), static_cast<int32_t>(micro));
            } else if constexpr (std::is_same_v<T, PlistUid>) {
                return plist_new_uid(value.index);
            } else if constexpr (std::is_same_v<T, PlistNode::Array>) {
                plist_t array = plist_new_array();
                for (auto& item : value)
                    plist_array_append_item(array, toLibplist(item));
                return array;
            } else {
                plist_t dict = plist_new_dict();
                for (auto& [key, item] : value)
                    plist_dict_set_item(dict, key.c_str(), toLibplist(item));
                return dict;
            }
        },
        node.value);
}

// Copies a libplist tree into nodes that no longer depend on it. A null node, an unknown type or a
// depth above kMaximumDepth gives nullopt, and one such node anywhere fails the whole tree. The
// root has depth 0.
std::optional<PlistNode> fromLibplist(plist_t node, int depth)
{
    if (!node || depth > static_cast<int>(kMaximumDepth))
        return std::nullopt;
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return PlistNode(value != 0);
    }
    case PLIST_UINT: {
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        return PlistNode(static_cast<int64_t>(value));
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return PlistNode(value);
    }
    case PLIST_STRING:
    case PLIST_KEY: {
        uint64_t length = 0;
        // The pointer belongs to the node, so the text is copied out by its length and not freed
        // here. A null pointer gives an empty string.
        const char* text = plist_get_string_ptr(node, &length);
        return PlistNode(std::string(text ? text : "", text ? length : 0));
    }
    case PLIST_DATA: {
        uint64_t length = 0;
        // Borrowed from the node like the string pointer above, and copied before the tree goes
        // away.
        auto* bytes = reinterpret_cast<const uint8_t*>(plist_get_data_ptr(node, &length));
        return PlistNode(bytes ? Data(bytes, bytes + length) : Data());
    }
    case PLIST_DATE: {
        int32_t seconds = 0;
        int32_t micro = 0;
        plist_get_date_val(node, &seconds, &micro);
        return PlistNode(Date::fromTimeIntervalSinceReferenceDate(seconds + micro / 1e6));
    }
    case PLIST_UID: {
        uint64_t value = 0;
        plist_get_uid_val(node, &value);
        return PlistNode(PlistUid { value });
    }
    case PLIST_ARRAY: {
        PlistNode::Array items;
        uint32_t count = plist_array_get_size(node);
        for (uint32_t i = 0; i < count; ++i) {
            auto item = fromLibplist(plist_array_get_item(node, i), depth + 1);
            if (!item)
                return std::nullopt;
            items.push_back(std::move(*item));
        }
        return PlistNode(std::move(items));
    }
    case PLIST_DICT: {
        PlistNode::Dictionary members;
        plist_dict_iter iter = nullptr;
        // libplist allocates the iterator and leaves it to the caller, so both ways out of this
        // case free it. The items it yields still belong to the dictionary.
        plist_dict_new_iter(node, &iter);
        while (iter) {
            char* key = nullptr;
            plist_t item = nullptr;
            plist_dict_next_item(node, iter, &key, &item);
            // The iterator stays non-null to the end; a null key is what marks that the members
            // have run out.
            if (!key)
                break;
            // The key is a fresh copy owned by the caller. It is freed before the recursion, so a
            // failure further down can't leak it.
            std::string name(key);
            std::free(key);
            auto converted = fromLibplist(item, depth + 1);
            if (!converted) {
                std::free(iter);
                return std::nullopt;
            }
            members.emplace_back(std::move(name), std::move(*converted));
        }
        std::free(iter);
        return PlistNode(std::move(members));
    }
    default:
        return std::nullopt;
    }
}

}

// Both formats start from the same node tree, so a null or an object is refused before any output
// is made.
Result<Data> PropertyList::serialize(const Value& value, Format format)
{
    auto node = plistNodeFromValue(value);
    if (!node)
        return node.error();
    if (format == Format::Binary)
        return BinaryPlist::write(*node);
    PlistHandle root(toLibplist(*node));
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(root.get(), &xml, &length);
    // xml was set to null beforehand, so it is still null if libplist wrote nothing, and that is
    // the test for failure.
    if (!xml)
        return Error::withDescription(kCocoaErrorDomain, PropertyListWriteInvalidError, "The property list could not be written.");
    // The text is copied into our own buffer because libplist's must go back through its own free
    // function.
    Data out(xml, xml + length);
    plist_to_xml_free(xml);
    return out;
}

// Tells the format from the data itself. Binary lists go straight to BinaryPlist, and whatever
// else arrives is treated as XML and has to pass the size and shape checks before libplist sees
// it.
Result<PlistNode> PropertyList::parseNode(const Data& data)
{
    if (BinaryPlist::looksBinary(data))
        return BinaryPlist::read(data);
    // libplist takes the length as 32 bits, so a size above 4294967295 would be cut short by the
    // cast further down.
    if (data.empty() || data.size() > UINT32_MAX)
        return readError("empty or oversized");
    std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    // Checked on the raw text, before libplist builds a tree, so that nesting and element count
    // are bounded before memory is spent on them.
    if (!xmlPlistShapeWithin(text, kMaximumDepth, kMaximumElements))
        return readError("nested too deeply, too many elements or unbalanced");
    plist_t parsed = nullptr;
    plist_from_xml(reinterpret_cast<const char*>(data.data()), static_cast<uint32_t>(data.size()), &parsed);
    // The handle takes the tree at once, so each return below frees it. The nodes made from it are
    // copies and outlive it.
    PlistHandle root(parsed);
    if (!root)
        return readError("not a property list");
    auto node = fromLibplist(root.get(), 0);
    if (!node)
        return readError("unsupported content");
    return std::move(*node);
}

// UIDs don't survive as such on this path: valueFromPlistNode turns them into dictionaries.
// Callers that need them use parseNode.
Result<Value> PropertyList::parse(const Data& data)
{
    auto node = parseNode(data);
    if (!node)
        return node.error();
    return valueFromPlistNode(*node);
}

Result<Value> PropertyList::parse(std::string_view text)
{
    return parse(Data(text.begin(), text.end()));
}

}
