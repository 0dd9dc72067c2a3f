// Tests of painting documents: opening, saving, folder and archive packages.
#include "painting/model/PXDocument.h"
#include "painting/model/PXDataAdditions.h"

#include "painting/model/PXCodingProgress.h"
#include "painting/model/PXDataProvider.h"
#include "painting/model/PXLayer.h"
#include "painting/model/PXPSDWriter.h"
#include "painting/model/PXPainting.h"
#include "painting/model/PXTar.h"
#include "platform/base/FileManager.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/RunLoop.h"
#include "tests/painting/model/PSDTestReader.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

using namespace px;

namespace {

// Gives 96 pixels, or 384 bytes of RGBA. The unequal sides make a swap of width and height show up
// in the size checks.
constexpr gfx::Size kSize { 12, 8 };

// Creates only the shared parent folder. The named entry itself is neither created nor cleared, so
// tests that expect a path to be absent need a name that no other test writes to.
std::filesystem::path folderFor(const std::string& name)
{
    auto folder = testsupport::homeDirectory() / "PXDocumentTests";
    std::filesystem::create_directories(folder);
    return folder / name;
}

// Opaque RGBA that differs by seed and by position: red steps by 4 per pixel and wraps at 256,
// green depends on the seed alone, and blue is the pixel index. With seed 41, pixel 1 is 45, 123,
// 1, 255. Since blue runs from 0 to 95 without repeating, a shifted row or pixel cannot pass as
// equal.
PXBytes patternPixels(uint8_t seed)
{
    PXBytes pixels(size_t(kSize.width * kSize.height) * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = uint8_t(seed + i);
        pixels[i + 1] = uint8_t(seed * 3);
        pixels[i + 2] = uint8_t(i / 4);
        pixels[i + 3] = 255;
    }
    return pixels;
}

// Three layers with distinct pixels and settings.
std::shared_ptr<PXPainting> threeLayerPainting()
{
    auto painting = PXPainting::initWithSize(kSize);
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and does not
    // compile in a function that returns one.
    EXPECT_TRUE(painting->context()) << "no OpenGL ES 2 context from EGL";
    const PXBlendMode modes[] = { kPXBlendModeNormal, kPXBlendModeMultiply, kPXBlendModeScreen };
    for (int i = 0; i < 3; ++i) {
        auto layer = PXLayer::layer();
        layer->setPainting(painting);
        painting->addLayer(layer);
        // The seeds are 1, 41 and 81 from the bottom layer up. The PSD test rebuilds its expected
        // pixels from the same formula, so both places must change together.
        EXPECT_TRUE(layer->setImageData(patternPixels(uint8_t(40 * i + 1))));
        layer->setBlendMode(modes[i]);
        // Gives 1, 0.75 and 0.5 from the bottom layer up.
        layer->setLayerOpacity(1.0f - 0.25f * float(i));
    }
    painting->layers()[1]->setVisible(false);
    painting->setActiveLayer(painting->layers()[2]);
    return painting;
}

// Writes each entry as a file named after its key, the layout of an unpacked package. A failed
// ASSERT here returns from this helper only, and the calling test carries on.
void writeFolder(const std::filesystem::path& folder, const PXPackageContents& contents)
{
    std::filesystem::create_directories(folder);
    for (const auto& [name, provider] : contents) {
        auto provided = provider->data();
        ASSERT_TRUE(provided.hasBytes()) << name;
        // The stream is a temporary, so it is flushed and closed at the end of the statement and
        // the file is complete before a document reads it.
        std::ofstream(folder / name, std::ios::binary).write(reinterpret_cast<const char*>(provided.bytes.data()), std::streamsize(provided.bytes.size()));
    }
}

// Compares identity, settings and pixels layer by layer, in stacking order. Ids must match too,
// since side entries are looked up by layer id.
void expectSamePainting(PXPainting& read, PXPainting& written)
{
    ASSERT_EQ(read.dimensions(), written.dimensions());
    // Fatal, because the loop below indexes both layer lists by the written painting's count.
    ASSERT_EQ(read.layers().size(), written.layers().size());
    EXPECT_EQ(read.uuid(), written.uuid());
    for (size_t i = 0; i < written.layers().size(); ++i) {
        auto& a = *read.layers()[i];
        auto& b = *written.layers()[i];
        EXPECT_EQ(a.uuid(), b.uuid());
        EXPECT_EQ(a.blendMode(), b.blendMode());
        EXPECT_FLOAT_EQ(a.layerOpacity(), b.layerOpacity());
        EXPECT_EQ(a.visible(), b.visible());
        EXPECT_EQ(a.imageData(), b.imageData()) << "layer " << i;
    }
}

// Records the names of the save notifications for as long as it lives. The callbacks hold this
// object's address, so it must stay where it was built and not be copied or moved.
struct Posted {
    std::vector<std::string> names;
    std::vector<bool> onMain;
    std::vector<base::NotificationCenter::ObserverId> observers;
    Posted()
    {
        for (auto name : { PXDocumentStartedSavingNotification, PXDocumentFinishedSavingNotification })
            observers.push_back(base::NotificationCenter::defaultCenter().addObserver(name, nullptr, [this](const base::Notification& n) {
                names.push_back(n.name);
            }));
    }
    // Unregisters before the vectors go away; a later save would otherwise call back into a
    // destroyed object.
    ~Posted()
    {
        for (auto id : observers)
            base::NotificationCenter::defaultCenter().removeObserver(id);
    }
};

}

TEST(PXDocument, OpeningWithAPaintingInstallsItAndReadsNoFile)
{
    auto painting = PXPainting::initWithSize(kSize);
    auto url = folderFor("absent.pennix_unpacked");
    auto document = PXDocument::create(url, painting);
    // A painting passed to create is held back: painting() stays null until the document is
    // opened.
    EXPECT_FALSE(document->painting());
    // The optional keeps "not called yet" apart from "called with false"; an empty one does not
    // compare equal to true.
    std::optional<bool> opened;
    document->open([&](bool success) { opened = success; });
    base::RunLoop::main().runUntilIdle();
    EXPECT_EQ(opened, true);
    EXPECT_EQ(document->painting(), painting);
    EXPECT_FALSE(std::filesystem::exists(url));
}

// The start is announced before save returns, while the result and the finishing notice arrive
// only once the main run loop runs. A save for creating reports false here, yet still posts both
// notifications.
TEST(PXDocument, SavingAnnouncesAndReportsFailureWithoutWriting)
{
    auto url = folderFor("saved.pennix_unpacked");
    auto document = PXDocument::create(url, PXPainting::initWithSize(kSize));
    Posted posted;
    std::optional<bool> saved;
    document->save(url, base::Document::SaveOperation::ForCreating, [&](bool success) { saved = success; });
    EXPECT_EQ(posted.names, (std::vector<std::string> { PXDocumentStartedSavingNotification }));
    // Tests that the optional is still empty, meaning the completion has not run; it does not look
    // at a reported value.
    EXPECT_FALSE(saved);
    base::RunLoop::main().runUntilIdle();
    EXPECT_EQ(saved, false);
    EXPECT_EQ(posted.names, (std::vector<std::string> { PXDocumentStartedSavingNotification, PXDocumentFinishedSavingNotification }));
    EXPECT_FALSE(std::filesystem::exists(url));
    // This document was never opened, so the painting held since create has been installed in the
    // course of the save, and the failure leaves it in place.
    EXPECT_TRUE(document->painting());

    Posted again;
    std::optional<bool> overwritten;
    // A save for overwriting takes a different path here: the completion is called with true
    // before save returns, without any announcement.
    document->save(url, base::Document::SaveOperation::ForOverwriting, [&](bool success) { overwritten = success; });
    EXPECT_EQ(overwritten, true);
    EXPECT_TRUE(again.names.empty());
}

// With no painting to write, the failure is reported before save returns, so the run loop is not
// needed.
TEST(PXDocument, SavingWithoutAPaintingFails)
{
    auto document = PXDocument::create(folderFor("empty.pennix_unpacked"));
    std::optional<bool> saved;
    document->save(document->fileURL(), base::Document::SaveOperation::ForCreating, [&](bool success) { saved = success; });
    EXPECT_EQ(saved, false);
}

// Takes one set of entries through both package forms, first as files in a folder and then as a
// tar archive, and expects the same painting from each. The comparison covers exact pixels, so
// layer data must be stored without loss.
TEST(PXDocument, FolderAndArchivePackagesReadBackWithIdenticalPixels)
{
    auto painting = threeLayerPainting();
    auto contents = PXDocument::packageContents(*painting, PXPainting::imageForData(patternPixels(9), kSize));
    ASSERT_TRUE(contents.count("painting.json"));
    ASSERT_TRUE(contents.count("thumbnail.jpg"));
    for (const auto& layer : painting->layers())
        EXPECT_TRUE(contents.count(layer->uuid())) << "a side entry per layer";

    auto folder = folderFor("three.pennix_unpacked");
    writeFolder(folder, contents);
    auto fromFolder = PXDocument::create(folder);
    base::Error error;
    ASSERT_TRUE(fromFolder->readFromURL(folder, &error)) << error.localizedDescription();
    ASSERT_TRUE(fromFolder->painting());
    expectSamePainting(*fromFolder->painting(), *painting);
    EXPECT_EQ(fromFolder->thumbnail().pixelWidth(), kSize.width);

    auto archive = folderFor("three.pennix");
    ASSERT_TRUE(PXTar::writeTarToFile(archive, &contents, folder, nullptr));
    auto fromArchive = PXDocument::create(archive);
    ASSERT_TRUE(fromArchive->readFromURL(archive, &error)) << error.localizedDescription();
    ASSERT_TRUE(fromArchive->painting());
    expectSamePainting(*fromArchive->painting(), *painting);

    // Must be set before reading. The read then succeeds with a thumbnail and leaves painting()
    // null, so callers in this mode cannot take success to mean that a painting exists.
    auto thumbnailOnly = PXDocument::create(archive);
    thumbnailOnly->setLoadOnlyThumbnail(true);
    EXPECT_TRUE(thumbnailOnly->readFromURL(archive, &error));
    EXPECT_FALSE(thumbnailOnly->painting());
    EXPECT_EQ(thumbnailOnly->thumbnail().pixelWidth(), kSize.width);
}

// The contents handed to writeContents are archive bytes even for an unpacked destination; the
// document splits them into one file per entry.
TEST(PXDocument, WritingAnUnpackedPackageWritesTheArchivesEntriesAsFiles)
{
    auto painting = threeLayerPainting();
    auto contents = PXDocument::packageContents(*painting, PXPainting::imageForData(patternPixels(4), kSize));
    // Builds the archive in memory. Its bytes are then passed on by iterator range, which keeps
    // the NUL padding that tar blocks contain; a C string would end at the first NUL.
    std::ostringstream archive;
    ASSERT_TRUE(PXTar::writeTarToStream(archive, &contents, {}, nullptr));
    std::string bytes = archive.str();

    auto folder = folderFor("written.pennix_unpacked");
    auto document = PXDocument::create(folder, painting);
    base::Error error;
    ASSERT_TRUE(document->writeContents(base::Data(bytes.begin(), bytes.end()), folder,
        base::Document::SaveOperation::ForCreating, {}, &error)) << error.localizedDescription();
    for (const auto& [name, provider] : contents)
        EXPECT_TRUE(std::filesystem::is_regular_file(folder / name)) << name;
    auto reread = PXDocument::create(folder);
    ASSERT_TRUE(reread->readFromURL(folder, &error)) << error.localizedDescription();
    ASSERT_TRUE(reread->painting());
    expectSamePainting(*reread->painting(), *painting);

    // Contents that are no package fail with the archive's error instead of
    // reporting a save that wrote nothing.
    auto damaged = folderFor("damaged.pennix_unpacked");
    // 700 bytes is more than one 512-byte tar block, so there is a whole header to refuse: its
    // checksum field holds letters instead of octal digits.
    base::Error refused;
    EXPECT_FALSE(document->writeContents(base::Data(700, 0x41), damaged,
        base::Document::SaveOperation::ForCreating, {}, &refused));
    EXPECT_EQ(refused.domain(), PXTar::kErrorDomain);
    EXPECT_FALSE(std::filesystem::exists(damaged / "painting.json"));
}

// A failed read still installs a blank 100 by 100 painting, so the return value and the error tell
// whether loading worked, not the presence of a painting.
TEST(PXDocument, AFolderWithoutPaintingJSONGivesABlankPaintingAndCodeOne)
{
    auto folder = folderFor("broken.pennix_unpacked");
    std::filesystem::create_directories(folder);
    // Makes the folder exist with something in it, so the failure comes from the missing
    // painting.json and not from a missing or empty folder.
    std::ofstream(folder / "other.txt") << "x";
    auto document = PXDocument::create(folder);
    base::Error error;
    EXPECT_FALSE(document->readFromURL(folder, &error));
    EXPECT_EQ(error.domain(), "PXDocument");
    EXPECT_EQ(error.code(), 1);
    EXPECT_TRUE(error.userInfo().contains("exception"));
    ASSERT_TRUE(document->painting());
    EXPECT_EQ(document->painting()->dimensions(), (gfx::Size { 100, 100 }));
}

TEST(PXDocument, UnparsableOrMistypedRootsAreDecodingErrors)
{
    // Four ways to fail: text that is not JSON, a painting that is a string, a thumbnail that is a
    // string, and an object whose type names an unknown class. Each must end as an error return
    // with code 1, with no exception leaving loadFromContents.
    for (const char* json : { "{not json", R"({"painting":"text"})", R"({"thumbnail":"text"})", R"({"painting":{"type":"NoSuchClass"}})" }) {
        PXSideEntries contents;
        // The range stops before the terminating NUL, so the parser sees only the JSON text.
        contents["painting.json"] = PXValue(PXBytes(json, json + std::strlen(json)));
        auto document = PXDocument::create(folderFor("mistyped.pennix_unpacked"));
        base::Error error;
        EXPECT_FALSE(document->loadFromContents(contents, "pennix_unpacked", &error)) << json;
        EXPECT_EQ(error.code(), 1) << json;
        ASSERT_TRUE(document->painting());
        EXPECT_EQ(document->painting()->width(), 100);
    }
}

// Damage in the archive itself is reported in the tar domain and leaves no painting, unlike a
// decoding failure, which installs a blank one. Both use code 1, so callers have to compare the
// domain as well.
TEST(PXDocument, AnArchiveWithADamagedHeaderGivesTheTarError)
{
    auto painting = threeLayerPainting();
    auto contents = PXDocument::packageContents(*painting, {});
    auto archive = folderFor("damaged.pennix");
    ASSERT_TRUE(PXTar::writeTarToFile(archive, &contents, {}, nullptr));
    {
        // Opening for both reading and writing keeps the rest of the archive; output mode alone
        // would truncate it. The enclosing block closes the file before the document reads it.
        std::fstream file(archive, std::ios::in | std::ios::out | std::ios::binary);
        // Offset 150 lies in the checksum field of the first tar header, bytes 148 to 155. The
        // field is octal, so a 9 cannot be part of a valid sum.
        file.seekp(150);
        file.put('9');
    }
    auto document = PXDocument::create(archive);
    base::Error error;
    EXPECT_FALSE(document->readFromURL(archive, &error));
    EXPECT_EQ(error.domain(), "PXTar");
    EXPECT_EQ(error.code(), 1);
    EXPECT_FALSE(document->painting());
}

// A root object without a painting is valid: the load returns true and painting() stays null. Here
// too, success alone does not promise a painting.
TEST(PXDocument, ARootWithoutPaintingLoadsWithoutOne)
{
    auto thumbnail = PXPainting::imageForData(patternPixels(3), kSize);
    auto jpeg = thumbnail.jpegData(0.9);
    // The src value names a side entry, so it must match the key under which the JPEG bytes are
    // stored below.
    std::string json = R"({"thumbnail":{"type":"data","encoding":"binary","src":"thumbnail.jpg"}})";
    PXSideEntries contents;
    contents["painting.json"] = PXValue(PXBytes(json.begin(), json.end()));
    contents["thumbnail.jpg"] = PXValue(PXBytes(jpeg.begin(), jpeg.end()));
    auto document = PXDocument::create(folderFor("nopainting.pennix_unpacked"));
    base::Error error;
    EXPECT_TRUE(document->loadFromContents(contents, "pennix_unpacked", &error));
    EXPECT_FALSE(document->painting());
    EXPECT_EQ(document->thumbnail().pixelWidth(), kSize.width);
}

// The first read finds only a PNG and leaves a JPEG beside it. Removing the PNG then proves that
// the second read can work from that JPEG alone.
TEST(PXDocument, ThumbnailOnlyFolderReadMakesAJPEGFromThePNG)
{
    auto folder = folderFor("thumb.pennix_unpacked");
    std::filesystem::create_directories(folder);
    auto png = PXPainting::imageForData(patternPixels(5), kSize).pngData();
    ASSERT_TRUE(base::FileManager::defaultManager().writeData(png, folder / "thumbnail.png"));
    auto document = PXDocument::create(folder);
    document->setLoadOnlyThumbnail(true);
    base::Error error;
    EXPECT_TRUE(document->readFromURL(folder, &error));
    EXPECT_EQ(document->thumbnail().pixelWidth(), kSize.width);
    EXPECT_TRUE(std::filesystem::exists(folder / "thumbnail.jpg"));
    std::filesystem::remove(folder / "thumbnail.png");
    auto again = PXDocument::create(folder);
    again->setLoadOnlyThumbnail(true);
    EXPECT_TRUE(again->readFromURL(folder, &error));
    // Nothing creates this folder, so there is no thumbnail in either format and the read must
    // fail.
    auto none = PXDocument::create(folderFor("nothumb.pennix_unpacked"));
    none->setLoadOnlyThumbnail(true);
    EXPECT_FALSE(none->readFromURL(folderFor("nothumb.pennix_unpacked"), &error));
}

// The first read succeeds though no file exists, because the painting given to create is used.
// Once a layer's opacity has been changed through setOpacity, reading is refused with code 2,
// which sets it apart from a decoding failure with code 1.
TEST(PXDocument, ReadingIsRefusedWhileThePaintingHasUndoableChanges)
{
    auto painting = threeLayerPainting();
    auto document = PXDocument::create(folderFor("busy.pennix_unpacked"), painting);
    base::Error error;
    EXPECT_TRUE(document->readFromURL(document->fileURL(), &error));
    painting->layers()[0]->setOpacity(0.3f);
    EXPECT_FALSE(document->readFromURL(document->fileURL(), &error));
    EXPECT_EQ(error.code(), 2);
}

TEST(PXDocument, ContentAndMIMETypes)
{
    EXPECT_EQ(PXDocument::contentTypeForFormat("PNG"), "public.png");
    EXPECT_EQ(PXDocument::contentTypeForFormat("Photoshop"), "com.adobe.photoshop-image");
    EXPECT_EQ(PXDocument::contentTypeForFormat("JPEG"), "public.jpeg");
    EXPECT_EQ(PXDocument::contentTypeForFormat("Pennix"), "pennix");
    // A format name without a mapping comes back unchanged.
    EXPECT_EQ(PXDocument::contentTypeForFormat("TIFF"), "TIFF");
    auto document = PXDocument::create(folderFor("types.pennix"));
    // Both the format name and the full type identifier lead to the same MIME type, so callers may
    // pass either.
    EXPECT_EQ(document->mimeTypeForContentType("Pennix"), "application/x-pennix");
    EXPECT_EQ(document->mimeTypeForContentType("org.ornivel.pennix"), "application/x-pennix");
    EXPECT_EQ(document->mimeTypeForContentType("public.png"), "image/png");
    EXPECT_EQ(document->mimeType(), "application/x-pennix");
    EXPECT_EQ(document->displayName(), "types");
}

TEST(PXDocument, WriteTempRefusesUnpackedFilesAndWritesAValidPSD)
{
    auto painting = threeLayerPainting();
    auto document = PXDocument::create(folderFor("export.pennix_unpacked"), painting);
    base::Error error;
    // Installs the painting given to create; no file is read for it.
    EXPECT_TRUE(document->readFromURL(document->fileURL(), &error));
    EXPECT_FALSE(document->writeTemp(folderFor("temp.pennix_unpacked"), "pennix_unpacked", &error));
    EXPECT_EQ(error.code(), 3);
    EXPECT_EQ(error.userInfo()["message"].stringValue(), "writeTemp does not handle unpacked files");
    // The error pointer may be null, also when the call fails.
    EXPECT_FALSE(document->writeTemp(folderFor("temp.png"), "public.png", nullptr));

    auto psd = folderFor("export.psd");
    ASSERT_TRUE(document->writeTemp(psd, PXDocument::kPSDContentType, &error));
    auto bytes = base::FileManager::defaultManager().contentsOfFile(psd);
    ASSERT_TRUE(bytes);
    EXPECT_NO_THROW(PXPSDWriter::validatePSD(bytes.value()));

    // The records carry the layers' settings and pixels (layer row 0 as the
    // file's first row), read back with an independent reader.
    auto read = psdtest::readPSD(bytes.value());
    EXPECT_EQ(read.width, uint32_t(kSize.width));
    EXPECT_EQ(read.height, uint32_t(kSize.height));
    ASSERT_EQ(read.layers.size(), 3u);
    // PSD blend keys are exactly four bytes, so the space after "mul" belongs to the key.
    const char* keys[] = { "norm", "mul ", "scrn" };
    // Opacity is scaled to 255 and cut down, not rounded: 0.75 gives 191.25, stored as 191, and
    // 0.5 gives 127.5, stored as 127.
    const uint8_t opacities[] = { 255, 191, 127 };
    // In a PSD layer record the flag with value 2 marks a hidden layer, here the middle one.
    const uint8_t flags[] = { 0, 2, 0 };
    for (size_t i = 0; i < 3; ++i) {
        const auto& layer = read.layers[i];
        EXPECT_EQ(layer.name, "Unnamed");
        EXPECT_EQ(layer.bottom, kSize.height);
        EXPECT_EQ(layer.right, kSize.width);
        EXPECT_EQ(layer.blendKey, keys[i]);
        EXPECT_EQ(layer.opacity, opacities[i]);
        EXPECT_EQ(layer.flags, flags[i]);
        auto expected = patternPixels(uint8_t(40 * i + 1));
        // PSD channel ids for red, green, blue and transparency, listed in the byte order of the
        // RGBA pattern so that one index serves both the plane and the pixel offset.
        const int ids[] = { 0, 1, 2, -1 };
        for (size_t channel = 0; channel < 4; ++channel) {
            const auto& plane = layer.planes.at(ids[channel]);
            ASSERT_EQ(plane.size(), expected.size() / 4);
            for (size_t p = 0; p < plane.size(); ++p)
                ASSERT_EQ(plane[p], expected[p * 4 + channel]) << "layer " << i << " channel " << channel << " pixel " << p;
        }
    }
    // The composite: the hidden multiply layer is left out; the top screen
    // layer at half opacity lightens the bottom one; everything is opaque on white.
    auto bottom = patternPixels(1);
    auto top = patternPixels(81);
    // The first pixel, one from the middle and the last of the 96.
    for (size_t p : { size_t(0), size_t(37), size_t(95) }) {
        EXPECT_EQ(read.composite[3][p], 255);
        for (size_t channel = 0; channel < 3; ++channel) {
            double a = bottom[p * 4 + channel] / 255.0, b = top[p * 4 + channel] / 255.0;
            double screened = 1 - (1 - a) * (1 - b);
            // Screen result mixed in at the top layer's opacity of 0.5. For red of pixel 0, the
            // bottom is 1 and the top 81: screening gives about 81.7, and halfway from 1 to that
            // is about 41.3. The tolerance of 3 leaves room for rounding while compositing.
            double expected = (a + (screened - a) * 0.5) * 255;
            EXPECT_NEAR(read.composite[channel][p], expected, 3.0) << "pixel " << p << " channel " << channel;
        }
    }
}

TEST(PXDocument, HistorySplitsTheHistoryFileAtNulBytes)
{
    auto folder = folderFor("history.pennix_unpacked");
    std::filesystem::create_directories(folder);
    // The NULs are appended as characters because one inside a literal would end the string there.
    // Each NUL closes a record: the last adds no empty third one, and the newlines around a record
    // are kept.
    std::string records = std::string("\n{\"a\":1}\n") + '\0' + "\n{\"b\":2}\n" + '\0';
    ASSERT_TRUE(base::FileManager::defaultManager().writeString(records, folder / "history.json"));
    auto document = PXDocument::create(folder);
    EXPECT_EQ(document->historyFile(), folder / "history.json");
    auto history = document->history();
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(std::string(history[0].begin(), history[0].end()), "\n{\"a\":1}\n");
    EXPECT_EQ(std::string(history[1].begin(), history[1].end()), "\n{\"b\":2}\n");
}

namespace {

// A three-layer package in a folder whose first layer's side entry is replaced by `entry`.
std::shared_ptr<PXPainting> readWithFirstLayerEntry(const std::string& name, const PXBytes& entry)
{
    auto painting = threeLayerPainting();
    auto contents = PXDocument::packageContents(*painting, PXPainting::imageForData(patternPixels(9), kSize));
    auto folder = folderFor(name);
    writeFolder(folder, contents);
    // Replaces the whole file, named after the layer's id, and leaves painting.json and the other
    // layers as they were.
    std::ofstream(folder / painting->layers()[0]->uuid(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(entry.data()), std::streamsize(entry.size()));
    auto document = PXDocument::create(folder);
    base::Error error;
    // Unusable pixels in one layer must not fail the whole read; the callers check what becomes of
    // that layer.
    EXPECT_TRUE(document->readFromURL(folder, &error)) << error.localizedDescription();
    return document->painting();
}

}

TEST(PXDocument, LayerPixelsOfTheWrongLengthAreExportedBlankNotOverRead)
{
    // Unpacks to 12 bytes, three pixels in place of 96.
    auto painting = readWithFirstLayerEntry("short.pennix_unpacked", *compress(PXBytes(12, 0xAB)));
    ASSERT_TRUE(painting);
    auto layer = painting->layers()[0];
    ASSERT_TRUE(layer->bytes());
    // The layer keeps the short buffer as it was read, so code that walks its pixels must check
    // bytesLength() against the painting's size first, as the export below does.
    EXPECT_EQ(layer->bytesLength(), 12u);
    auto image = PXPSDWriter::imageOfPainting(*painting);
    ASSERT_EQ(image.layers.size(), 3u);
    EXPECT_TRUE(image.layers[0].pixels.empty()) << "a short layer is written blank";
    EXPECT_EQ(image.layers[1].pixels.size(), size_t(kSize.width * kSize.height * 4));
}

// Unpacking is bounded by what the painting's size calls for. Data that would exceed it is dropped
// and the layer comes back as 384 zero bytes, while the other layers load normally.
TEST(PXDocument, LayerPixelsAreNotInflatedPastThePaintingsSize)
{
    // 4 MB of zeros packs into a few kilobytes; the painting holds 384 bytes a layer.
    auto painting = readWithFirstLayerEntry("bomb.pennix_unpacked", *compress(PXBytes(4 << 20, 0)));
    ASSERT_TRUE(painting);
    auto layer = painting->layers()[0];
    ASSERT_TRUE(layer->bytes()) << "the layer reads back blank from its texture";
    ASSERT_EQ(layer->bytesLength(), size_t(kSize.width * kSize.height * 4));
    auto pixels = layer->imageData();
    ASSERT_TRUE(pixels);
    EXPECT_TRUE(std::all_of(pixels->begin(), pixels->end(), [](uint8_t b) { return b == 0; }));
    EXPECT_EQ(painting->layers()[1]->bytesLength(), size_t(kSize.width * kSize.height * 4));
}

TEST(PXDocument, APaintingSizeOutOfBoundsIsADecodingError)
{
    // One side far too long, one negative, and one just a single pixel over the limit, which pins
    // the boundary.
    for (gfx::Size size : { gfx::Size(100000, 8), gfx::Size(8, -1), gfx::Size(PXPainting::kMaximumSide + 1, 1) }) {
        auto painting = PXPainting::initWithSize(kSize);
        // Set after construction, so that the bad size reaches painting.json through the normal
        // writer.
        painting->setDimensions(size);
        auto contents = PXDocument::packageContents(*painting, {});
        auto folder = folderFor("huge.pennix_unpacked");
        // The rounds share one folder, so it is emptied to keep entries of an earlier painting out
        // of the next read.
        std::filesystem::remove_all(folder);
        writeFolder(folder, contents);
        auto document = PXDocument::create(folder);
        base::Error error;
        EXPECT_FALSE(document->readFromURL(folder, &error)) << size.width << " × " << size.height;
        EXPECT_EQ(error.code(), PXDocument::DecodingFailed);
    }
}

TEST(PXDocument, TheProgressAnnouncementCarriesTheDocumentAndItsProgressObject)
{
    auto document = PXDocument::create(folderFor("progress.pennix_unpacked"), PXPainting::initWithSize(kSize));
    document->progress()->setCompletedOfTotal(30, 200);
    std::vector<base::Notification> heard;
    // Filtered by the document, so progress of other documents is not counted. The callback
    // captures the local vector by reference and is therefore removed before the test ends.
    auto observer = base::NotificationCenter::defaultCenter().addObserver(PXCodingProgressNotification, document.get(),
        [&](const base::Notification& notification) { heard.push_back(notification); });
    document->codingProgress();
    base::RunLoop::main().runUntilIdle();
    base::NotificationCenter::defaultCenter().removeObserver(observer);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].object, document.get());
    auto progress = heard[0].userInfo["progress"].objectAs<PXCodingProgress>();
    ASSERT_TRUE(progress) << "the user information holds no progress object";
    // Listeners get the document's own progress object and not a copy. It reads 30 of 200, or
    // 0.15.
    EXPECT_EQ(progress, document->progress());
    EXPECT_FLOAT_EQ(progress->progress(), 0.15f);
}
