// The gallery's look into card archives: a mutable string object whose
// characters refer back to itself must give no text, not unbounded recursion.
#include "app/ArchivePeek.h"
#include "tests/support/PlistAssembler.h"

#include <gtest/gtest.h>

#include <functional>

using namespace ornivel;

namespace {

using testsupport::KeyedArchiveAssembler;

// {"NS.string": <reference to itself>, "$class": NSMutableString}
uint32_t selfReferringString(KeyedArchiveAssembler& archive)
{
    auto& plist = archive.plist();
    uint32_t stringClass = archive.classDescription("NSMutableString");
    // The number is reserved before the object exists because the dictionary placed under it has
    // to refer to that same number. Building the dictionary first would leave nothing to point
    // back at.
    uint32_t text = archive.reserve();
    archive.place(text, plist.dictionary({ { plist.ascii("NS.string"), archive.reference(text) },
                            { plist.ascii("$class"), archive.reference(stringClass) } }));
    return text;
}

// The root dictionary of an attribute archive: {key: value}.
base::Data attributesWith(const std::string& key, const std::function<uint32_t(KeyedArchiveAssembler&)>& value)
{
    KeyedArchiveAssembler archive;
    auto& plist = archive.plist();
    uint32_t dictionaryClass = archive.classDescription("NSMutableDictionary");
    uint32_t name = archive.archive(plist.ascii(key));
    // The builder runs on this same assembler, so the number it returns is valid in this archive
    // and in no other.
    uint32_t text = value(archive);
    // Keys and objects are parallel arrays paired by position: the name at index 0 belongs to the
    // text at index 0, so both must keep the same length and order.
    uint32_t root = archive.archive(plist.dictionary({ { plist.ascii("NS.keys"), plist.array({ archive.reference(name) }) },
        { plist.ascii("NS.objects"), plist.array({ archive.reference(text) }) },
        { plist.ascii("$class"), archive.reference(dictionaryClass) } }));
    return archive.bytes(root);
}

// A layer list: the root array's first record is {key: value}.
base::Data layerListWith(const std::string& key, const std::function<uint32_t(KeyedArchiveAssembler&)>& value)
{
    KeyedArchiveAssembler archive;
    auto& plist = archive.plist();
    uint32_t arrayClass = archive.classDescription("NSMutableArray");
    uint32_t recordClass = archive.classDescription("QVDrawingLayer");
    uint32_t text = value(archive);
    // A record keeps its value directly under the key, with no NS.keys and NS.objects pair, so
    // this shape takes a different lookup from the attribute dictionary.
    uint32_t record = archive.archive(plist.dictionary({ { plist.ascii(key), archive.reference(text) },
        { plist.ascii("$class"), archive.reference(recordClass) } }));
    uint32_t root = archive.archive(plist.dictionary({ { plist.ascii("NS.objects"), plist.array({ archive.reference(record) }) },
        { plist.ascii("$class"), archive.reference(arrayClass) } }));
    return archive.bytes(root);
}

uint32_t plainText(KeyedArchiveAssembler& archive)
{
    // Here the string is itself the archived object, with no dictionary or class around it.
    return archive.archive(archive.plist().ascii("#A1B2C3"));
}

// {"NS.string": "#A1B2C3"}: how a mutable string is archived.
uint32_t mutableText(KeyedArchiveAssembler& archive)
{
    auto& plist = archive.plist();
    uint32_t stringClass = archive.classDescription("NSMutableString");
    // The characters sit inline under NS.string, whereas the self-referring case puts a reference
    // there.
    return archive.archive(plist.dictionary({ { plist.ascii("NS.string"), plist.ascii("#A1B2C3") },
        { plist.ascii("$class"), archive.reference(stringClass) } }));
}

struct PeekCase {
    const char* name;
    std::function<uint32_t(KeyedArchiveAssembler&)> value;
    // An empty optional means no text was found, which is a different result from an empty string.
    std::optional<std::string> expected;
};

TEST(ArchivePeek, ReadsTextsAndRefusesStringsThatReferToThemselves)
{
    const PeekCase cases[] = {
        { "plain string", plainText, "#A1B2C3" },
        { "mutable string", mutableText, "#A1B2C3" },
        { "string referring to itself", selfReferringString, std::nullopt },
    };
    for (auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        // Every value goes through both archive shapes, so a reader that guards against the loop
        // in just one of them still fails here.
        EXPECT_EQ(archivepeek::dictionaryText(attributesWith("layerBackgroundColor", entry.value), "layerBackgroundColor"),
            entry.expected);
        EXPECT_EQ(archivepeek::firstRecordText(layerListWith("layerID", entry.value), "layerID"), entry.expected);
    }
}

}
