// Hand-assembled property lists and keyed archives, built from the formats'
// own rules (not by our writers), for tests that feed readers hostile files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testsupport {

// A "bplist00" file: objects are added one by one and refer to each other by
// index, so one object can be shared from any number of places.
class BinaryPlistAssembler {
public:
    using Bytes = std::vector<uint8_t>;

    size_t ascii(std::string_view text) { return add(marker(0x50, text.size()) + std::string(text)); }
    size_t integer(uint64_t value)
    {
        std::string bytes { char(0x13) };
        append(bytes, value, 8);
        return add(bytes);
    }
    size_t uid(uint32_t index)
    {
        std::string bytes { char(0x83) };
        append(bytes, index, 4);
        return add(bytes);
    }
    size_t array(const std::vector<size_t>& items)
    {
        std::string bytes = marker(0xA0, items.size());
        m_refs.push_back({ m_objects.size(), items });
        return add(bytes);
    }
    // Keys are indices of string objects.
    size_t dictionary(const std::vector<std::pair<size_t, size_t>>& members)
    {
        std::vector<size_t> refs;
        for (auto& member : members)
            refs.push_back(member.first);
        for (auto& member : members)
            refs.push_back(member.second);
        std::string bytes = marker(0xD0, members.size());
        m_refs.push_back({ m_objects.size(), refs });
        return add(bytes);
    }
    size_t count() const { return m_objects.size(); }

    // The file with `top` as its root; references are 4 bytes, offsets 8.
    Bytes bytes(size_t top) const
    {
        std::string out = "bplist00";
        std::vector<uint64_t> offsets;
        for (size_t i = 0; i < m_objects.size(); ++i) {
            offsets.push_back(out.size());
            out += m_objects[i];
            for (auto& [owner, refs] : m_refs) {
                if (owner != i)
                    continue;
                for (auto ref : refs)
                    append(out, ref, 4);
            }
        }
        uint64_t table = out.size();
        for (auto offset : offsets)
            append(out, offset, 8);
        out += std::string(6, '\0');
        out += char(8);  // offset size
        out += char(4);  // reference size
        append(out, m_objects.size(), 8);
        append(out, top, 8);
        append(out, table, 8);
        return Bytes(out.begin(), out.end());
    }

private:
    static void append(std::string& out, uint64_t value, size_t bytes)
    {
        for (size_t i = bytes; i-- > 0;)
            out += char((value >> (8 * i)) & 0xFF);
    }
    static std::string marker(uint8_t kind, size_t count)
    {
        if (count < 15)
            return std::string(1, char(kind | count));
        std::string out { char(kind | 0x0F), char(0x13) };
        append(out, count, 8);
        return out;
    }
    size_t add(std::string bytes)
    {
        m_objects.push_back(std::move(bytes));
        return m_objects.size() - 1;
    }

    std::vector<std::string> m_objects;
    std::vector<std::pair<size_t, std::vector<size_t>>> m_refs;
};

// A keyed archive ("NSKeyedArchiver", version 100000) around a binary list:
// archive objects are plist objects listed in "$objects", and an archive
// reference is a UID holding an index into that list.
class KeyedArchiveAssembler {
public:
    KeyedArchiveAssembler() { m_archived.push_back(m_plist.ascii("$null")); }

    BinaryPlistAssembler& plist() { return m_plist; }
    // Adds a plist object to "$objects"; its archive index.
    uint32_t archive(size_t plistObject)
    {
        m_archived.push_back(plistObject);
        return static_cast<uint32_t>(m_archived.size() - 1);
    }
    // Reserves an archive index, filled later by place().
    uint32_t reserve()
    {
        m_archived.push_back(0);
        return static_cast<uint32_t>(m_archived.size() - 1);
    }
    void place(uint32_t index, size_t plistObject) { m_archived[index] = plistObject; }
    size_t reference(uint32_t index) { return m_plist.uid(index); }
    // The class description object for `className` (and NSObject).
    uint32_t classDescription(std::string_view className)
    {
        auto names = m_plist.array({ m_plist.ascii(className), m_plist.ascii("NSObject") });
        return archive(m_plist.dictionary({ { m_plist.ascii("$classname"), m_plist.ascii(className) },
            { m_plist.ascii("$classes"), names } }));
    }

    BinaryPlistAssembler::Bytes bytes(uint32_t root)
    {
        auto top = m_plist.dictionary({ { m_plist.ascii("root"), m_plist.uid(root) } });
        std::vector<size_t> objects = m_archived;
        auto list = m_plist.array(objects);
        auto file = m_plist.dictionary({ { m_plist.ascii("$archiver"), m_plist.ascii("NSKeyedArchiver") },
            { m_plist.ascii("$version"), m_plist.integer(100000) }, { m_plist.ascii("$top"), top },
            { m_plist.ascii("$objects"), list } });
        return m_plist.bytes(file);
    }

private:
    BinaryPlistAssembler m_plist;
    std::vector<size_t> m_archived;
};

// A dictionary whose one value ("bomb") shares an 8 KB string twenty times
// over, six arrays deep: 8 KB of file, 64 million strings (512 GB) when each
// place gets its own copy. Each array holds no more entries than a binary
// reader allows for a list of so few objects, and the reader's node limit
// alone (four million) would still leave 32 GB.
inline std::vector<uint8_t> sharedStringBomb()
{
    BinaryPlistAssembler plist;
    size_t shared = plist.ascii(std::string(8192, 'x'));
    for (int level = 0; level < 6; ++level)
        shared = plist.array(std::vector<size_t>(20, shared));
    return plist.bytes(plist.dictionary({ { plist.ascii("bomb"), shared } }));
}

// An XML list of arrays nested `depth` deep.
inline std::vector<uint8_t> deeplyNestedXml(size_t depth)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">";
    text.reserve(depth * 16 + 64);
    for (size_t i = 0; i < depth; ++i)
        text += "<array>";
    for (size_t i = 0; i < depth; ++i)
        text += "</array>";
    text += "</plist>\n";
    return std::vector<uint8_t>(text.begin(), text.end());
}

}
