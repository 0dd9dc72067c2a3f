// Tests of the tar archives of painting packages.
#include "painting/model/PXDataProvider.h"
#include "painting/model/PXJSONCoder.h"
#include "painting/model/PXTar.h"

#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

using namespace px;

namespace {

// Writes package contents as tar archives, in memory or on disk, and reads them back to compare
// names, order, padding and bytes. The helpers cover both directions through strings, so a test
// can alter the bytes in between. After a change to a header field, the checksum has to be
// recomputed if the reader is to get as far as its later checks. The layout relied on is a
// 512-byte header, data padded to whole blocks, and two zero blocks at the end.
PXBytes bytesOf(std::string_view text)
{
    return PXBytes(text.begin(), text.end());
}

// The base folder supplies the bytes of entries whose data is the null marker. A failed write is
// recorded as a test failure, but whatever was written is still returned.
std::string archive(const PXPackageContents* files, const std::vector<std::string>* order = nullptr,
    const std::filesystem::path& base = {})
{
    std::ostringstream out;
    EXPECT_TRUE(PXTar::writeTarToStream(out, files, base, order));
    return out.str();
}

std::optional<PXTarEntries> read(const std::string& bytes, PXError* error)
{
    std::istringstream in(bytes);
    return PXTar::readTar(in, bytes.size(), error);
}

// Rewrites a header's checksum after the test changed one of its fields.
void resum(std::string& tar, size_t headerOffset)
{
    PXTar::Header header;
    std::memcpy(header.data(), tar.data() + headerOffset, 512);
    // The checksum counts its own eight bytes, 148 to 155, as blanks: 8 * 32 = 256. The loop
    // therefore leaves them out.
    uint32_t sum = 256;
    for (size_t i = 0; i < 512; ++i) {
        if (i < 148 || i >= 156)
            sum += header[i];
    }
    char text[9];
    // Six octal digits, a zero byte and a blank fill the eight bytes of the field; the ninth char
    // takes the terminator. Six digits suffice, as 512 bytes of 255 add up to 130560, below 8^6 =
    // 262144.
    std::snprintf(text, sizeof(text), "%06o%c ", sum, 0);
    std::memcpy(tar.data() + headerOffset + 148, text, 8);
}

}

TEST(PXTar, HeaderHoldsTheVersion7Fields)
{
    PXTar::Header header;
    // Numbers are stored as octal text. The size 513 is 512 + 1 and becomes "1001"; the time is
    // already an octal literal and comes out as "1234".
    ASSERT_TRUE(PXTar::prepareHeader(header, "painting.json", 513, 01234));
    // Reads up to the first zero byte, so it suits only fields that end with one.
    auto field = [&](size_t offset) { return std::string(reinterpret_cast<const char*>(header.data() + offset)); };
    EXPECT_EQ(field(0), "painting.json");
    EXPECT_EQ(field(100), "644");
    EXPECT_EQ(field(108), "0");
    EXPECT_EQ(field(116), "0");
    EXPECT_EQ(field(124), "1001");
    EXPECT_EQ(field(136), "1234");
    EXPECT_EQ(header[154], 0);
    EXPECT_EQ(header[155], ' ');
    EXPECT_EQ(header[156], 0);
    // The name field has 100 bytes and needs one for the closing zero, so 99 characters is the
    // longest name accepted.
    EXPECT_FALSE(PXTar::prepareHeader(header, std::string(100, 'n'), 1, 0));
}

// The data length of a single entry and the length of the whole archive that results.
struct PaddingCase {
    size_t size;
    size_t archiveSize;
};

class TarPadding : public ::testing::TestWithParam<PaddingCase> {};

TEST_P(TarPadding, EntriesArePaddedToWholeBlocks)
{
    PXPackageContents files { { "a", PXTypedData::data(PXBytes(GetParam().size, 'x'), std::nullopt) } };
    std::string tar = archive(&files);
    EXPECT_EQ(tar.size(), GetParam().archiveSize);
    PXError error;
    auto entries = read(tar, &error);
    ASSERT_TRUE(entries);
    EXPECT_EQ(entries->at("a").size(), GetParam().size);
}

// Each sum is header, padded data and end blocks. One byte over a block costs a whole further
// block: 513 bytes take 1024, giving 512 + 1024 + 1024 = 2560.
INSTANTIATE_TEST_SUITE_P(Table, TarPadding, ::testing::Values(
    PaddingCase { 0, 512 + 1024 },
    PaddingCase { 512, 1024 + 1024 },
    PaddingCase { 513, 512 + 1024 + 1024 }));

TEST(PXTar, EmptyArchiveIsTwoZeroBlocks)
{
    PXPackageContents none;
    std::vector<std::string> order;
    std::string tar = archive(&none, &order);
    EXPECT_EQ(tar, std::string(1024, '\0'));
    auto entries = read(tar, nullptr);
    ASSERT_TRUE(entries);
    // An empty archive is a valid result and differs from a failed read, which gives no entries
    // object at all.
    EXPECT_TRUE(entries->empty());
}

TEST(PXTar, OrderedNamesComeFirstAndNullDataIsTakenFromTheFolder)
{
    auto folder = testsupport::homeDirectory() / "tar-order";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "thumbnail.png", std::ios::binary) << "PNGDATA";

    // The null marker means that the bytes are to be found in the folder. The thumbnail's file
    // exists and is copied; "missing" has no file and is left out without failing the write.
    PXPackageContents files {
        { "a.json", PXTypedData::data(bytesOf("{}"), std::string("application/json")) },
        { "thumbnail.png", PXTypedData::data(PXProvidedData::nullMarker(), std::string("image/png"), false, std::nullopt, 2) },
        { "missing", PXTypedData::data(PXProvidedData::nullMarker(), std::nullopt, false, std::nullopt, 2) },
        { "z", PXTypedData::data(bytesOf("zz"), std::nullopt) },
    };
    std::vector<std::string> order { "z", "thumbnail.png" };
    std::string tar = archive(&files, &order, folder);

    std::vector<std::string> names;
    for (size_t offset = 0; offset + 512 <= tar.size(); offset += 512) {
        if (tar[offset] == 0)
            continue;
        names.emplace_back(tar.c_str() + offset);
        // Adds the data length rounded up to whole blocks, and the loop's own step then passes the
        // header. For 7 bytes, (7 + 511) / 512 * 512 is 512, so the next header lies 1024 further
        // on.
        offset += (std::stoul(std::string(tar.c_str() + offset + 124), nullptr, 8) + 511) / 512 * 512;
    }
    EXPECT_EQ(names, (std::vector<std::string> { "z", "thumbnail.png", "a.json" }));
    auto entries = read(tar, nullptr);
    ASSERT_TRUE(entries);
    EXPECT_EQ(entries->at("thumbnail.png"), bytesOf("PNGDATA"));
    EXPECT_FALSE(entries->contains("missing"));
}

TEST(PXTar, PackageWithSideEntriesRoundTripsThroughJSON)
{
    PXJSONCoder coder;
    PXDictionary root {
        { "thumbnail", PXValue(PXBytes(3000, 7)) },
        { "note", PXValue(std::string("short")) },
        { "small", PXValue(PXBytes(20, 9)) },
    };
    coder.encodeDictionary(&root, std::nullopt);
    PXPackageContents package = coder.dataWithRootNamed("painting.json");
    ASSERT_TRUE(package.contains("thumbnail"));

    auto path = testsupport::homeDirectory() / "package.pennix";
    ASSERT_TRUE(PXTar::writeTarToFile(path, &package, {}, nullptr));
    PXError error;
    auto entries = PXTar::readTar(path, &error);
    ASSERT_TRUE(entries);
    EXPECT_TRUE(error.domain.empty());

    PXJSONCoder reader;
    // The large value is not in the JSON entry itself, so the decoder needs the archive's other
    // entries as well.
    PXValue decoded = reader.decodeRoot("painting.json", PXSideEntriesFrom(*entries));
    auto members = decoded.dictionary();
    ASSERT_TRUE(members);
    // A value kept in a side entry decodes to a provider that hands out its bytes on request,
    // while the 20-byte value below decodes to plain data.
    auto thumbnail = (*members)["thumbnail"].provider();
    ASSERT_TRUE(thumbnail);
    EXPECT_EQ(thumbnail->data().bytes, PXBytes(3000, 7));
    EXPECT_EQ(*(*members)["small"].data(), PXBytes(20, 9));
    EXPECT_EQ(*(*members)["note"].string(), "short");
    EXPECT_EQ(PXTar::readEntry("painting.json", path), entries->at("painting.json"));
}

// The function edits a finished archive in place; the message is what the error must then carry,
// empty for the changed name byte.
struct DamageCase {
    const char* what;
    void (*damage)(std::string&);
    const char* message;
};

class TarDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(TarDamage, ReadFailsWithThePXTarError)
{
    PXPackageContents files { { "entry.json", PXTypedData::data(PXBytes(600, 'q'), std::nullopt) } };
    std::string tar = archive(&files);
    GetParam().damage(tar);
    PXError error;
    EXPECT_FALSE(read(tar, &error));
    EXPECT_EQ(error.domain, "PXTar");
    EXPECT_EQ(error.code, 1);
    EXPECT_EQ(error.userInfo["message"], GetParam().message);
}

// The first case leaves the old checksum, which no longer matches. The next four recompute it, so
// the name and size checks are what refuse them. Cut to 700 bytes, the archive keeps its 512-byte
// header but only 188 of 600 data bytes; cut to 300, not even the header is whole.
INSTANTIATE_TEST_SUITE_P(Table, TarDamage, ::testing::Values(
    DamageCase { "name byte changed", [](std::string& tar) { tar[2] = 'X'; }, "" },
    DamageCase { "parent folder name", [](std::string& tar) { std::memcpy(tar.data(), "../evil\0\0\0", 10); resum(tar, 0); }, "Unsafe entry name" },
    DamageCase { "absolute name", [](std::string& tar) { std::memcpy(tar.data(), "/etc/passwd", 12); resum(tar, 0); }, "Unsafe entry name" },
    DamageCase { "nested name", [](std::string& tar) { std::memcpy(tar.data(), "a/../b.json", 12); resum(tar, 0); }, "Unsafe entry name" },
    DamageCase { "size beyond the file", [](std::string& tar) { std::memcpy(tar.data() + 124, "7777777777", 11); resum(tar, 0); }, "Entry extends beyond the archive" },
    DamageCase { "cut inside an entry", [](std::string& tar) { tar.resize(700); }, "Entry extends beyond the archive" },
    DamageCase { "cut inside a header", [](std::string& tar) { tar.resize(300); }, "Truncated header" }),
    [](const auto& info) {
        // Blanks are not allowed in gtest names, so "absolute name" becomes "absolute_name".
        std::string name = info.param.what;
        for (auto& c : name)
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(PXTar, ZeroBlocksBetweenEntriesAreSkippedAndNamesStopAtBlanks)
{
    PXPackageContents first { { "one", PXTypedData::data(bytesOf("1"), std::nullopt) } };
    PXPackageContents second { { "two words", PXTypedData::data(bytesOf("2"), std::nullopt) } };
    // Joining two complete archives leaves the first one's two zero blocks in the middle, so the
    // reader must not take them as the end.
    std::string tar = archive(&first) + archive(&second);
    auto entries = read(tar, nullptr);
    ASSERT_TRUE(entries);
    EXPECT_EQ(entries->size(), 2u);
    EXPECT_EQ(entries->at("two"), bytesOf("2"));
}

TEST(PXTar, UnreadableFileGivesNothingAndNoError)
{
    // Filled in beforehand to show that a file that cannot be opened leaves the error alone.
    // Callers must judge by the result, since the error need not be set.
    PXError error { "untouched", 5, {} };
    EXPECT_FALSE(PXTar::readTar(testsupport::homeDirectory() / "no-such.pennix", &error));
    EXPECT_EQ(error.domain, "untouched");
}
