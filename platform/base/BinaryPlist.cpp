// Reads and writes "bplist00" binary property lists, checking every offset, count and reference of untrusted input.
#include "platform/base/BinaryPlist.h"

#include "platform/base/ReadBudget.h"
#include "platform/base/Unicode.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace base {

// Searches in stored order, so the first of several equal keys wins. The pointer leads into this
// node and lasts only as long as its dictionary is unchanged.
const PlistNode* PlistNode::member(std::string_view key) const
{
    auto* map = get<Dictionary>();
    if (!map)
        return nullptr;
    for (auto& [name, node] : *map) {
        if (name == key)
            return &node;
    }
    return nullptr;
}

namespace {

constexpr size_t kHeaderSize = 8;
constexpr size_t kTrailerSize = 32;
// readObject() calls itself once per level, so this bounds the stack it uses. The root is depth 0;
// depth 513 is refused.
constexpr int kMaximumDepth = 512;
// A list may share one object from many places; expanded into a tree, each
// place holds its own copy. These bound how far such sharing can blow a small
// file up: in nodes, and in bytes (nodes and the strings and data they hold).
constexpr size_t kMaximumExpandedNodes = 4'000'000;

Error corrupt(std::string reason)
{
    return Error::withDescription(kCocoaErrorDomain, PropertyListReadCorruptError,
        "The data couldn\u2019t be read because it isn\u2019t in the correct format (" + reason + ").");
}

// Most significant byte first: 0x1234 in two bytes gives 0x12, 0x34. Bits above `bytes` are
// dropped, so callers size the field with bytesFor() or use a fixed width that fits.
void appendBigEndian(Data& out, uint64_t value, size_t bytes)
{
    for (size_t i = bytes; i-- > 0;)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Gives the smallest of the widths 1, 2, 4 and 8 that holds the value: 255 takes one byte, 256
// takes two.
size_t bytesFor(uint64_t value)
{
    if (value <= 0xFF)
        return 1;
    if (value <= 0xFFFF)
        return 2;
    if (value <= 0xFFFFFFFFu)
        return 4;
    return 8;
}

// ---------------------------------------------------------------- writing

class Writer {
public:
    // Numbers the whole tree first, because the width of a reference depends on how many objects
    // there are. Then come the objects, the table of their offsets and the trailer that tells a
    // reader where the table is.
    Result<Data> write(const PlistNode& root)
    {
        flatten(root);
        m_refSize = bytesFor(m_objects.size());

        Data out { 'b', 'p', 'l', 'i', 's', 't', '0', '0' };
        out.reserve(m_objects.size() * 24);
        std::vector<uint64_t> offsets;
        offsets.reserve(m_objects.size());
        for (auto& object : m_objects) {
            // Noted before the object is written and in index order, so entry i of the table
            // belongs to object i. The header makes the first offset 8.
            offsets.push_back(out.size());
            if (object.key)
                writeString(out, *object.key);
            else
                writeObject(out, object);
        }
        uint64_t offsetTable = out.size();
        // Objects lie before the table, so a width that holds the table's own position holds each
        // of their offsets.
        size_t offsetSize = bytesFor(offsetTable);
        for (auto offset : offsets)
            appendBigEndian(out, offset, offsetSize);
        // The trailer is 32 bytes: 6 zeros, two widths, then object count, root index and table
        // position at 8 bytes each. Reader::read() picks them up at the same places.
        out.insert(out.end(), 6, 0);
        out.push_back(static_cast<uint8_t>(offsetSize));
        out.push_back(static_cast<uint8_t>(m_refSize));
        appendBigEndian(out, m_objects.size(), 8);
        // The root's index is 0, as flatten() adds it first.
        appendBigEndian(out, 0, 8);
        appendBigEndian(out, offsetTable, 8);
        return out;
    }

private:
    // One object of the file: a node, or a dictionary key (written as a string).
    struct Flat {
        // Either `node` or `key` is set, not both. They point into the caller's tree, which must
        // stay unchanged until write() returns.
        const PlistNode* node { nullptr };
        const std::string* key { nullptr };
        std::vector<uint64_t> refs;
    };

    uint64_t flatten(const PlistNode& node)
    {
        uint64_t index = m_objects.size();
        m_objects.push_back({ &node, nullptr, {} });
        // Gathered in a local, and stored through the index at the end, because the recursive
        // calls grow m_objects and would invalidate a reference to this entry.
        std::vector<uint64_t> refs;
        if (auto* array = node.get<PlistNode::Array>()) {
            refs.reserve(array->size());
            for (auto& item : *array)
                refs.push_back(flatten(item));
        } else if (auto* map = node.get<PlistNode::Dictionary>()) {
            refs.reserve(map->size() * 2);
            // The keys are numbered together before the values, as the format lists them. A root
            // holding two numbers gets keys 1 and 2, values 3 and 4, and refs 1, 2, 3, 4.
            for (auto& entry : *map) {
                refs.push_back(m_objects.size());
                m_objects.push_back({ nullptr, &entry.first, {} });
            }
            for (auto& entry : *map)
                refs.push_back(flatten(entry.second));
        }
        m_objects[index].refs = std::move(refs);
        return index;
    }

    void writeMarker(Data& out, uint8_t kind, uint64_t count)
    {
        // Counts up to 14 fit the marker's low nibble; 15 there means that an integer follows.
        // ASCII text of 14 bytes starts with 0x5E, of 15 bytes with 0x5F 0x10 0x0F.
        if (count < 15) {
            out.push_back(static_cast<uint8_t>(kind | count));
            return;
        }
        out.push_back(static_cast<uint8_t>(kind | 0x0F));
        writeInteger(out, static_cast<int64_t>(count));
    }

    void writeInteger(Data& out, int64_t value)
    {
        // Negative numbers take all 8 bytes, since shorter integers are read back as unsigned.
        if (value < 0) {
            out.push_back(0x13);
            appendBigEndian(out, static_cast<uint64_t>(value), 8);
            return;
        }
        size_t bytes = bytesFor(static_cast<uint64_t>(value));
        // The low nibble is the base-2 logarithm of the width: 300 needs two bytes and becomes
        // 0x11 0x01 0x2C.
        out.push_back(static_cast<uint8_t>(0x10 | std::countr_zero(bytes)));
        appendBigEndian(out, static_cast<uint64_t>(value), bytes);
    }

    // ASCII text as bytes, anything else as UTF-16 big-endian.
    void writeString(Data& out, const std::string& value)
    {
        bool ascii = std::all_of(value.begin(), value.end(), [](char c) { return static_cast<uint8_t>(c) < 0x80; });
        if (ascii) {
            writeMarker(out, 0x50, value.size());
            out.insert(out.end(), value.begin(), value.end());
            return;
        }
        auto units = utf8ToUtf16(value);
        // The count is in UTF-16 units, not bytes or characters; a surrogate pair counts as two.
        writeMarker(out, 0x60, units.size());
        for (auto unit : units)
            appendBigEndian(out, unit, 2);
    }

    void writeObject(Data& out, const Flat& object)
    {
        std::visit(
            [&](auto& value) {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, std::monostate>) {
                    out.push_back(0x00);
                } else if constexpr (std::is_same_v<T, bool>) {
                    out.push_back(value ? 0x09 : 0x08);
                } else if constexpr (std::is_same_v<T, int64_t>) {
                    writeInteger(out, value);
                } else if constexpr (std::is_same_v<T, float>) {
                    out.push_back(0x22);
                    appendBigEndian(out, std::bit_cast<uint32_t>(value), 4);
                } else if constexpr (std::is_same_v<T, double>) {
                    out.push_back(0x23);
                    appendBigEndian(out, std::bit_cast<uint64_t>(value), 8);
                } else if constexpr (std::is_same_v<T, Date>) {
                    out.push_back(0x33);
                    appendBigEndian(out, std::bit_cast<uint64_t>(value.timeIntervalSinceReferenceDate()), 8);
                } else if constexpr (std::is_same_v<T, Data>) {
                    writeMarker(out, 0x40, value.size());
                    out.insert(out.end(), value.begin(), value.end());
                } else if constexpr (std::is_same_v<T, std::string>) {
                    writeString(out, value);
                } else if constexpr (std::is_same_v<T, PlistUid>) {
                    size_t bytes = bytesFor(value.index);
                    // Unlike integers, a UID stores its width minus one: 0x80, 0x81, 0x83 or 0x87.
                    out.push_back(static_cast<uint8_t>(0x80 | (bytes - 1)));
                    appendBigEndian(out, value.index, bytes);
                } else if constexpr (std::is_same_v<T, PlistNode::Array>) {
                    writeMarker(out, 0xA0, object.refs.size());
                    for (auto ref : object.refs)
                        appendBigEndian(out, ref, m_refSize);
                } else if constexpr (std::is_same_v<T, PlistNode::Dictionary>) {
                    // The marker counts pairs, while refs holds a key and a value for each.
                    writeMarker(out, 0xD0, object.refs.size() / 2);
                    for (auto ref : object.refs)
                        appendBigEndian(out, ref, m_refSize);
                }
            },
            object.node->value);
    }

    std::vector<Flat> m_objects;
    size_t m_refSize { 1 };
};

// ---------------------------------------------------------------- reading

class Reader {
public:
    explicit Reader(const Data& data)
        : m_data(data)
    {
    }

    Result<PlistNode> read()
    {
        // Forty bytes are needed before the trailer's position can be computed without wrapping.
        // The eighth header byte isn't compared, so another final version digit is let through.
        if (m_data.size() < kHeaderSize + kTrailerSize || std::memcmp(m_data.data(), "bplist0", 7) != 0)
            return corrupt("not a binary property list");
        size_t trailer = m_data.size() - kTrailerSize;
        m_offsetSize = m_data[trailer + 6];
        m_refSize = m_data[trailer + 7];
        uint64_t objectCount = bigEndian(trailer + 8, 8);
        uint64_t top = bigEndian(trailer + 16, 8);
        uint64_t offsetTable = bigEndian(trailer + 24, 8);
        auto validSize = [](size_t size) { return size == 1 || size == 2 || size == 4 || size == 8; };
        if (!validSize(m_offsetSize) || !validSize(m_refSize))
            return corrupt("bad trailer sizes");
        if (objectCount == 0 || top >= objectCount || offsetTable < kHeaderSize || offsetTable > trailer)
            return corrupt("bad trailer");
        // Divides, since multiplying a huge count by the width could overflow. A 10-byte table
        // with 2-byte offsets allows 5 objects. This also keeps m_active, sized below, within the
        // file's size.
        if (objectCount > (trailer - offsetTable) / m_offsetSize)
            return corrupt("offset table runs past the trailer");
        m_byteBudget = expansionBudget(m_data.size());
        m_objectCount = objectCount;
        m_offsetTable = offsetTable;
        m_active.assign(objectCount, false);
        auto root = readObject(top, 0);
        // An error deep in the tree leaves empty nodes behind, so the partial tree is dropped for
        // the error.
        if (!m_error.domain().empty())
            return m_error;
        return root;
    }

private:
    // Does no bounds check: callers establish the range first.
    uint64_t bigEndian(size_t at, size_t bytes) const
    {
        uint64_t value = 0;
        for (size_t i = 0; i < bytes; ++i)
            value = (value << 8) | m_data[at + i];
        return value;
    }

    bool fail(std::string reason)
    {
        // Keeps the first error; later ones are mere consequences. An empty domain is the sign
        // that nothing has failed.
        if (m_error.domain().empty())
            m_error = corrupt(std::move(reason));
        return false;
    }

    // Counts `bytes` of the expanded tree against the budget.
    bool spend(uint64_t bytes)
    {
        // m_spent never exceeds the budget, so the subtraction can't wrap, as adding `bytes` to
        // m_spent might.
        if (bytes > m_byteBudget - m_spent)
            return fail("too many objects: they expand past " + std::to_string(m_byteBudget) + " bytes");
        m_spent += bytes;
        return true;
    }

    bool inObjects(uint64_t at, uint64_t length) const
    {
        // Object contents must end by the offset table. Testing `at` first makes the subtraction
        // valid, and no sum of the two can overflow.
        return at <= m_offsetTable && length <= m_offsetTable - at;
    }

    // Reads the count that follows a marker whose low nibble is `nibble`.
    bool readCount(uint64_t& at, uint8_t nibble, uint64_t& count)
    {
        if (nibble != 0x0F) {
            count = nibble;
            return true;
        }
        if (!inObjects(at, 1))
            return fail("truncated count");
        uint8_t marker = m_data[at++];
        // Accepts integer markers 0x10 to 0x13, so the count is 1, 2, 4 or 8 bytes wide and fits
        // in 64 bits.
        if ((marker & 0xF0) != 0x10 || (marker & 0x0F) > 3)
            return fail("bad count");
        size_t bytes = size_t(1) << (marker & 0x0F);
        if (!inObjects(at, bytes))
            return fail("truncated count");
        count = bigEndian(at, bytes);
        // `at` is the caller's own position and now stands on the first byte of the contents.
        at += bytes;
        return true;
    }

    bool readRefs(uint64_t at, uint64_t count, std::vector<uint64_t>& refs)
    {
        // The count is bounded before it is multiplied by the width, so the product can't wrap and
        // pass the range check.
        if (count > m_objectCount * 2 + 2 || !inObjects(at, count * m_refSize))
            return fail("truncated references");
        refs.resize(count);
        for (uint64_t i = 0; i < count; ++i) {
            refs[i] = bigEndian(at + i * m_refSize, m_refSize);
            // This check lets readObject() use an index on m_active and the offset table without
            // testing it again.
            if (refs[i] >= m_objectCount)
                return fail("reference out of range");
        }
        return true;
    }

    // Builds the tree depth first, reading a shared object anew at each place that refers to it.
    // After a failure each further call returns at once, so the loops above it end quickly.
    PlistNode readObject(uint64_t index, int depth)
    {
        if (!m_error.domain().empty())
            return {};
        if (depth > kMaximumDepth)
            return fail("nested too deeply"), PlistNode();
        // Counts visits, not distinct objects: one string used from 100 places counts 100 times.
        if (++m_expanded > kMaximumExpandedNodes)
            return fail("too many objects"), PlistNode();
        if (!spend(sizeof(PlistNode)))
            return {};
        // Marks only the containers on the path from the root to here. An object shared by two
        // siblings is therefore fine, while one that contains itself is refused.
        if (m_active[index])
            return fail("reference cycle"), PlistNode();
        uint64_t at = bigEndian(m_offsetTable + index * m_offsetSize, m_offsetSize);
        if (at < kHeaderSize || at >= m_offsetTable)
            return fail("object offset out of range"), PlistNode();
        uint8_t marker = m_data[at++];
        uint8_t kind = marker & 0xF0;
        uint8_t nibble = marker & 0x0F;
        switch (kind) {
        case 0x00:
            if (marker == 0x00)
                return PlistNode();
            if (marker == 0x08 || marker == 0x09)
                return PlistNode(marker == 0x09);
            break;
        case 0x10: {
            if (nibble > 4)
                break;
            size_t bytes = size_t(1) << nibble;
            if (!inObjects(at, bytes))
                return fail("truncated integer"), PlistNode();
            // 16-byte integers hold values past INT64_MAX; their low 64 bits are kept.
            uint64_t value = bytes == 16 ? bigEndian(at + 8, 8) : bigEndian(at, bytes);
            // Widths of 1, 2 and 4 bytes are zero-extended, so 0x10 0xFF is 255; eight bytes of
            // 0xFF become -1.
            return PlistNode(static_cast<int64_t>(value));
        }
        case 0x20:
            if (nibble == 2 && inObjects(at, 4))
                return PlistNode(std::bit_cast<float>(static_cast<uint32_t>(bigEndian(at, 4))));
            if (nibble == 3 && inObjects(at, 8))
                return PlistNode(std::bit_cast<double>(bigEndian(at, 8)));
            return fail("bad real"), PlistNode();
        case 0x30:
            if (nibble == 3 && inObjects(at, 8))
                return PlistNode(Date::fromTimeIntervalSinceReferenceDate(std::bit_cast<double>(bigEndian(at, 8))));
            return fail("bad date"), PlistNode();
        case 0x40:
        case 0x50:
        case 0x60: {
            uint64_t count = 0;
            if (!readCount(at, nibble, count))
                return {};
            uint64_t bytes = kind == 0x60 ? count * 2 : count;
            // Doubling a huge count may have wrapped `bytes`, so the count itself is checked
            // first.
            if (count > m_offsetTable || !inObjects(at, bytes))
                return fail("truncated string or data"), PlistNode();
            // Charged before the copy is made, so a file that repeats a long string is stopped by
            // the budget rather than by memory.
            if (!spend(bytes))
                return {};
            auto begin = m_data.begin() + static_cast<std::ptrdiff_t>(at);
            if (kind == 0x40)
                return PlistNode(Data(begin, begin + static_cast<std::ptrdiff_t>(bytes)));
            if (kind == 0x50) {
                std::string text(begin, begin + static_cast<std::ptrdiff_t>(bytes));
                // PlistNode strings are UTF-8, and a byte from 0x80 up taken over as it is could
                // make the text invalid.
                if (!std::all_of(text.begin(), text.end(), [](char c) { return static_cast<uint8_t>(c) < 0x80; }))
                    return fail("non-ASCII byte in an ASCII string"), PlistNode();
                return PlistNode(std::move(text));
            }
            std::u16string units(count, u'\0');
            for (uint64_t i = 0; i < count; ++i)
                units[i] = static_cast<char16_t>(bigEndian(at + 2 * i, 2));
            auto text = utf16ToUtf8(units);
            if (!text)
                return fail("bad UTF-16 string"), PlistNode();
            return PlistNode(std::move(*text));
        }
        case 0x80: {
            // Takes each width from 1 to 8, also those the writer doesn't use: 0x82 is followed by
            // three bytes.
            size_t bytes = size_t(nibble) + 1;
            if (bytes > 8 || !inObjects(at, bytes))
                return fail("bad UID"), PlistNode();
            return PlistNode(PlistUid { bigEndian(at, bytes) });
        }
        case 0xA0:
        // A set is read as an array, in the order of the file.
        case 0xC0: {
            uint64_t count = 0;
            std::vector<uint64_t> refs;
            if (!readCount(at, nibble, count) || !readRefs(at, count, refs))
                return {};
            // Set while the children are read and cleared after, so that a reference back to this
            // object fails but a later one from elsewhere doesn't.
            m_active[index] = true;
            PlistNode::Array items;
            items.reserve(refs.size());
            for (auto ref : refs)
                items.push_back(readObject(ref, depth + 1));
            m_active[index] = false;
            return PlistNode(std::move(items));
        }
        case 0xD0: {
            uint64_t count = 0;
            std::vector<uint64_t> refs;
            // The count is bounded before it is doubled, so the product can't wrap.
            if (!readCount(at, nibble, count) || count > m_objectCount || !readRefs(at, count * 2, refs))
                return {};
            m_active[index] = true;
            PlistNode::Dictionary members;
            members.reserve(count);
            for (uint64_t i = 0; i < count && m_error.domain().empty(); ++i) {
                auto key = readObject(refs[i], depth + 1);
                auto* name = key.get<std::string>();
                if (!name) {
                    fail("dictionary key is not a string");
                    break;
                }
                // The value for key i lies `count` places further on: with two pairs, refs 0 and 1
                // are keys, 2 and 3 their values. Duplicate keys are kept, and member() finds the
                // first.
                members.emplace_back(std::move(*name), readObject(refs[count + i], depth + 1));
            }
            m_active[index] = false;
            return PlistNode(std::move(members));
        }
        default:
            break;
        }
        return fail("unknown object type"), PlistNode();
    }

    // Only a reference: the data must outlive the reader.
    const Data& m_data;
    size_t m_offsetSize { 0 };
    size_t m_refSize { 0 };
    uint64_t m_objectCount { 0 };
    uint64_t m_offsetTable { 0 };
    size_t m_expanded { 0 };
    uint64_t m_byteBudget { 0 };
    uint64_t m_spent { 0 };
    std::vector<bool> m_active;
    Error m_error;
};

}

Result<Data> BinaryPlist::write(const PlistNode& root)
{
    return Writer().write(root);
}

Result<PlistNode> BinaryPlist::read(const Data& data)
{
    // A new Reader for each call starts with an unspent budget, clear marks and no error.
    return Reader(data).read();
}

bool BinaryPlist::looksBinary(const Data& data)
{
    // Looks only at the first six letters, so it says yes to versions that read() may still
    // refuse.
    return data.size() >= 8 && std::memcmp(data.data(), "bplist", 6) == 0;
}

}
