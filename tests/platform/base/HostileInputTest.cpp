// Small files built to blow the property list and keyed archive readers up:
// each must come back as an error, not as a crash, an abort or a hang.
#include "platform/base/BinaryPlist.h"
#include "platform/base/KeyedUnarchiver.h"
#include "platform/base/PropertyList.h"
#include "tests/support/PlistAssembler.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using testsupport::BinaryPlistAssembler;
using testsupport::KeyedArchiveAssembler;
using testsupport::deeplyNestedXml;
using testsupport::sharedStringBomb;

// `kLevels` NSArrays, each holding the next one twice: forty make about a
// kilobyte that decodes into 2^40 values when shared values are copied.
base::Data doublingArrayArchive(int kLevels = 40)
{
    KeyedArchiveAssembler archive;
    auto& plist = archive.plist();
    uint32_t arrayClass = archive.classDescription("NSArray");
    std::vector<uint32_t> levels;
    for (int i = 0; i < kLevels; ++i)
        levels.push_back(archive.reserve());
    for (int i = 0; i < kLevels; ++i) {
        std::vector<size_t> items;
        if (i + 1 < kLevels)
            items = { archive.reference(levels[i + 1]), archive.reference(levels[i + 1]) };
        archive.place(levels[i], plist.dictionary({ { plist.ascii("NS.objects"), plist.array(items) },
                                     { plist.ascii("$class"), archive.reference(arrayClass) } }));
    }
    return archive.bytes(levels.front());
}

struct HostileInput {
    const char* name;
    std::function<base::Data()> bytes;
    // Whether the bytes are a readable list (the keyed archive bomb is a small, sound one).
    bool readableAsList;
};

const HostileInput kHostileInputs[] = {
    { "shared string bomb", [] { return sharedStringBomb(); }, false },
    { "doubling keyed archive", [] { return doublingArrayArchive(); }, true },
    { "XML a million deep", [] { return deeplyNestedXml(1'000'000); }, false },
};

TEST(HostileInput, ReadersRefuseWithAnError)
{
    for (auto& input : kHostileInputs) {
        SCOPED_TRACE(input.name);
        auto bytes = input.bytes();
        EXPECT_LT(bytes.size(), 20'000'000u);
        auto list = base::PropertyList::parseNode(bytes);
        EXPECT_EQ(list.ok(), input.readableAsList);
        auto archive = base::KeyedUnarchiver::unarchiveObject(bytes);
        ASSERT_FALSE(archive.ok());
        EXPECT_EQ(archive.error().domain(), base::kCocoaErrorDomain);
    }
}

TEST(HostileInput, TheBinaryReaderSaysTheListExpandsTooFar)
{
    auto list = base::BinaryPlist::read(sharedStringBomb());
    ASSERT_FALSE(list.ok());
    EXPECT_NE(list.error().localizedDescription().find("expand past"), std::string::npos)
        << list.error().localizedDescription();
}

TEST(HostileInput, SharedValuesWithinTheBudgetStillRead)
{
    // A string shared four times by an array that is itself shared four
    // times is a sound list (as Apple's writer makes of repeated values).
    BinaryPlistAssembler plist;
    auto text = plist.ascii("shared");
    auto four = plist.array(std::vector<size_t>(4, text));
    auto list = base::PropertyList::parse(plist.bytes(plist.array(std::vector<size_t>(4, four))));
    ASSERT_TRUE(list.ok()) << list.error().localizedDescription();
    ASSERT_TRUE(list->array());
    ASSERT_EQ(list->array()->size(), 4u);
    EXPECT_EQ((*list->array())[3], base::Value(base::Array(4, base::Value("shared"))));

    // And so is an archive whose arrays share their members a few levels deep.
    KeyedArchiveAssembler archive;
    auto& objects = archive.plist();
    uint32_t arrayClass = archive.classDescription("NSArray");
    uint32_t leaf = archive.archive(objects.ascii("leaf"));
    uint32_t inner = archive.archive(objects.dictionary({ { objects.ascii("NS.objects"),
                                                             objects.array({ archive.reference(leaf), archive.reference(leaf) }) },
        { objects.ascii("$class"), archive.reference(arrayClass) } }));
    uint32_t outer = archive.archive(objects.dictionary({ { objects.ascii("NS.objects"),
                                                             objects.array({ archive.reference(inner), archive.reference(inner) }) },
        { objects.ascii("$class"), archive.reference(arrayClass) } }));
    auto decoded = base::KeyedUnarchiver::unarchiveObject(archive.bytes(outer));
    ASSERT_TRUE(decoded.ok()) << decoded.error().localizedDescription();
    EXPECT_EQ(*decoded, (base::Value(base::Array { base::Array { "leaf", "leaf" }, base::Array { "leaf", "leaf" } })));
}

// `levels` arrays in a binary list, each holding the next one twice.
base::Data doublingArrayList(int levels)
{
    BinaryPlistAssembler plist;
    size_t next = plist.ascii("leaf");
    for (int i = 0; i < levels; ++i)
        next = plist.array({ next, next });
    return plist.bytes(next);
}

size_t countValues(const base::Value& value)
{
    size_t count = 1;
    if (auto* items = value.array()) {
        for (auto& item : *items)
            count += countValues(item);
    }
    return count;
}

size_t countNodes(const base::PlistNode& node)
{
    size_t count = 1;
    if (auto* items = node.get<base::PlistNode::Array>()) {
        for (auto& item : *items)
            count += countNodes(item);
    }
    return count;
}

// What a reader may build from a file of `size` bytes: a fixed multiple of
// the file, and 64 KB however small the file is.
size_t allowedBytes(size_t size)
{
    return 64 * 1024 + 32 * size;
}

TEST(HostileInput, WhatASmallFileExpandsToStaysInProportionToIt)
{
    // A few hundred bytes of shared arrays that expand, level by level, from
    // a few hundred values to a few hundred thousand: each reader either
    // builds no more than the allowance or refuses the file.
    for (int levels : { 6, 10, 12, 14, 16, 18 }) {
        SCOPED_TRACE(levels);
        auto list = doublingArrayList(levels);
        auto node = base::BinaryPlist::read(list);
        if (node.ok()) {
            EXPECT_LE(countNodes(*node) * sizeof(base::PlistNode), allowedBytes(list.size()));
        }
        auto archive = doublingArrayArchive(levels);
        auto value = base::KeyedUnarchiver::unarchiveObject(archive);
        if (value.ok()) {
            EXPECT_LE(countValues(*value) * sizeof(base::Value), allowedBytes(archive.size()));
        }
    }
    // The smallest of them are sound files and still read.
    EXPECT_TRUE(base::BinaryPlist::read(doublingArrayList(6)).ok());
    EXPECT_TRUE(base::KeyedUnarchiver::unarchiveObject(doublingArrayArchive(6)).ok());
}

constexpr int kManyKeys = 100'000;

// A binary list of one dictionary: "k0" … "k99999", each holding its number.
base::Data dictionaryOfManyKeys()
{
    BinaryPlistAssembler plist;
    std::vector<std::pair<size_t, size_t>> members;
    for (int i = 0; i < kManyKeys; ++i)
        members.push_back({ plist.ascii("k" + std::to_string(i)), plist.integer(uint64_t(i)) });
    return plist.bytes(plist.dictionary(members));
}

// The same as an archived NSDictionary.
base::Data archivedDictionaryOfManyKeys()
{
    KeyedArchiveAssembler archive;
    auto& plist = archive.plist();
    uint32_t dictionaryClass = archive.classDescription("NSDictionary");
    std::vector<size_t> keys;
    std::vector<size_t> values;
    for (int i = 0; i < kManyKeys; ++i) {
        keys.push_back(archive.reference(archive.archive(plist.ascii("k" + std::to_string(i)))));
        values.push_back(archive.reference(archive.archive(plist.integer(uint64_t(i)))));
    }
    uint32_t dictionary = archive.archive(plist.dictionary({ { plist.ascii("NS.keys"), plist.array(keys) },
        { plist.ascii("NS.objects"), plist.array(values) }, { plist.ascii("$class"), archive.reference(dictionaryClass) } }));
    return archive.bytes(dictionary);
}

TEST(HostileInput, DictionariesOfManyKeysReadInOnePass)
{
    // A few megabytes, well within what a settings file or an archive may
    // be: read key by key against every key before, they took many minutes.
    auto list = base::PropertyList::parse(dictionaryOfManyKeys());
    ASSERT_TRUE(list.ok()) << list.error().localizedDescription();
    auto archive = base::KeyedUnarchiver::unarchiveObject(archivedDictionaryOfManyKeys());
    ASSERT_TRUE(archive.ok()) << archive.error().localizedDescription();
    for (auto* read : { &*list, &*archive }) {
        ASSERT_TRUE(read->dictionary());
        EXPECT_EQ(read->dictionary()->size(), size_t(kManyKeys));
        EXPECT_EQ((*read->dictionary())["k99999"], base::Value(99999));
        EXPECT_EQ((*read->dictionary())["k0"], base::Value(0));
    }
}

TEST(HostileInput, ALaterEntryOfTheSameKeyReplacesTheValueInPlace)
{
    auto members = base::Dictionary::fromEntries({ { "a", 1 }, { "b", 2 }, { "a", 3 } });
    EXPECT_EQ(members.keys(), (std::vector<std::string> { "a", "b" }));
    EXPECT_EQ(members["a"], base::Value(3));
}

TEST(HostileInput, XmlListsJustWithinTheDepthLimitStillRead)
{
    auto shallow = base::PropertyList::parse(deeplyNestedXml(500));
    EXPECT_TRUE(shallow.ok()) << shallow.error().localizedDescription();
    EXPECT_FALSE(base::PropertyList::parse(deeplyNestedXml(600)).ok());
}

}
