// Single texts read out of keyed archives without decoding their classes (the gallery's card colours).
#include "app/ArchivePeek.h"

#include "platform/base/KeyedArchiveFormat.h"
#include "platform/base/PlistNode.h"
#include "platform/base/PropertyList.h"

namespace ornivel {
namespace archivepeek {

namespace {

// Counts passes of the loop in text(): a plain string needs one, a string object two, and at most
// three nested string objects are followed before giving up.
constexpr int kMaximumStringSteps = 4;

// The archive's object table and the object a reference points at.
class ObjectTable {
public:
    // Keeps a pointer into the archive, not a copy, so the archive must outlive the table and
    // whatever it returns.
    explicit ObjectTable(const base::PlistNode& archive)
        : m_objects(archive.member(base::keyedarchive::kObjectsKey))
    {
    }

    // A node that isn't a reference is returned as it is, so callers needn't know which kind they
    // hold. A reference outside the table gives null: with 10 objects, index 10 is already too
    // far. Only one reference is followed.
    const base::PlistNode* resolve(const base::PlistNode* node) const
    {
        if (!node)
            return nullptr;
        auto* uid = node->get<base::PlistUid>();
        if (!uid)
            return node;
        auto* objects = m_objects ? m_objects->get<base::PlistNode::Array>() : nullptr;
        if (!objects || uid->index >= objects->size())
            return nullptr;
        return &(*objects)[uid->index];
    }

    std::optional<std::string> text(const base::PlistNode* node) const
    {
        // Mutable strings are archived as an object holding the characters,
        // which is one step; a file may chain such objects, even into a loop.
        for (int step = 0; step < kMaximumStringSteps; ++step) {
            node = resolve(node);
            if (!node)
                return std::nullopt;
            if (auto* string = node->get<std::string>()) {
                // The archive's marker for a null object is itself a string, and must not pass for
                // a text.
                if (*string == base::keyedarchive::kNullObject)
                    return std::nullopt;
                return *string;
            }
            if (!node->get<base::PlistNode::Dictionary>())
                return std::nullopt;
            node = node->member("NS.string");
        }
        return std::nullopt;
    }

    // Both the holder and its member may be references, so each is resolved; a null or a member of
    // another type gives null.
    const base::PlistNode::Array* array(const base::PlistNode* node, std::string_view key) const
    {
        node = resolve(node);
        auto* member = node ? resolve(node->member(key)) : nullptr;
        return member ? member->get<base::PlistNode::Array>() : nullptr;
    }

private:
    const base::PlistNode* m_objects;
};

std::optional<base::PlistNode> parse(const base::Data& archive)
{
    auto node = base::PropertyList::parseNode(archive);
    if (!node || !node->get<base::PlistNode::Dictionary>())
        return std::nullopt;
    return std::move(*node);
}

// The top dictionary stands outside the object table, so its "root" entry is the first reference
// to resolve.
const base::PlistNode* root(const base::PlistNode& archive, const ObjectTable& table)
{
    auto* top = archive.member(base::keyedarchive::kTopKey);
    return top ? table.resolve(top->member("root")) : nullptr;
}

}

std::optional<std::string> firstRecordText(const base::Data& archive, std::string_view key)
{
    auto node = parse(archive);
    if (!node)
        return std::nullopt;
    // The table and the pointers taken from it look into `node`, which lives until the return; the
    // result is a copied string.
    ObjectTable table(*node);
    auto* elements = table.array(root(*node, table), "NS.objects");
    if (!elements || elements->empty())
        return std::nullopt;
    auto* record = table.resolve(&elements->front());
    if (!record || !record->get<base::PlistNode::Dictionary>())
        return std::nullopt;
    // Here the key names a member of an encoded object, so it is escaped as the archive's member
    // names are; dictionaryText compares its keys as plain texts.
    return table.text(record->member(base::keyedarchive::escapeKey(key)));
}

std::optional<std::string> dictionaryText(const base::Data& archive, std::string_view key)
{
    auto node = parse(archive);
    if (!node)
        return std::nullopt;
    ObjectTable table(*node);
    auto* dictionary = root(*node, table);
    auto* keys = table.array(dictionary, "NS.keys");
    auto* values = table.array(dictionary, "NS.objects");
    if (!keys || !values)
        return std::nullopt;
    // Keys and values are parallel arrays, the value at i belonging to the key at i; if their
    // lengths differ, the surplus is ignored.
    for (size_t i = 0; i < keys->size() && i < values->size(); ++i) {
        // A key that isn't a text gives an empty optional, which equals no key. The first match
        // decides, even when its value turns out not to be a text.
        if (table.text(&(*keys)[i]) == key)
            return table.text(&(*values)[i]);
    }
    return std::nullopt;
}

}

} // namespace ornivel
