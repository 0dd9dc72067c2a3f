// Tests of package entry providers: typed data, files and deferred images.
#include "painting/model/PXDataAdditions.h"
#include "painting/model/PXDataProvider.h"

#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace px;

namespace {

std::filesystem::path writeFile(const std::string& name, const std::string& contents)
{
    auto path = testsupport::homeDirectory() / name;
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete when the path is returned.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << contents;
    return path;
}

PXBytes bytesOf(std::string_view text)
{
    return PXBytes(text.begin(), text.end());
}

}

TEST(PXDataProvider, TypedDataCompressesOnEveryRead)
{
    auto nothing = PXTypedData::data(PXProvidedData::nullMarker(), std::nullopt, true, std::nullopt, 2);
    // The null marker and empty bytes come back as they are, although the same flag makes the
    // pixels below come back compressed.
    EXPECT_EQ(nothing->data().kind, PXProvidedData::Kind::NullMarker);
    EXPECT_EQ(PXTypedData::data(PXProvidedData::of({}), std::nullopt, true, std::nullopt, 0)->data().bytes, PXBytes {});

    PXBytes pixels(4096, 17);
    auto layer = PXTypedData::data(PXProvidedData::of(pixels), std::string("image/x-pennix-layer"), true, std::string("id"), 0);
    auto first = layer->data();
    // Two reads must yield identical bytes, so the compressed form may not vary from call to call.
    EXPECT_EQ(first.bytes, layer->data().bytes);
    EXPECT_EQ(decompress(first.bytes), pixels);
}

TEST(PXDataProvider, FileDataTakesItsTypeFromTheName)
{
    auto thumbnail = PXFileData::withPath(writeFile("thumbnail.png", "png"), std::nullopt);
    EXPECT_EQ(thumbnail->mediaType(), "image/png");
    // isSaved() is compared with a number here, not used as a yes or no.
    EXPECT_EQ(thumbnail->isSaved(), 2);
    EXPECT_EQ(thumbnail->data().bytes, bytesOf("png"));
    // A name without an extension gives no media type.
    EXPECT_FALSE(PXFileData::withPath(writeFile("AbCdEf", "x"), std::nullopt)->mediaType());
    // A file that does not exist is reported through data without bytes, not through an exception.
    EXPECT_FALSE(PXFileData::withPath(testsupport::homeDirectory() / "gone", std::nullopt)->data().hasBytes());
}

TEST(PXDataProvider, FilePlusDataKeepsTheFileAsItWasAndAppends)
{
    auto path = writeFile("history.json", "0123456789");
    auto history = PXFilePlusData::withPath(path, bytesOf("+new"), std::string("application/json"));
    // Written after the provider was made, so it must not show up: the result is the ten bytes
    // present at creation plus the addition.
    std::ofstream(path, std::ios::binary | std::ios::app) << "later";
    EXPECT_EQ(history->data().bytes, bytesOf("0123456789+new"));
    auto missing = PXFilePlusData::withPath(testsupport::homeDirectory() / "none.json", bytesOf("only"), std::string("application/json"));
    // With no file to start from, the addition alone is the content.
    EXPECT_EQ(missing->data().bytes, bytesOf("only"));
}

TEST(PXDataProvider, DeferredImageEncodesByMediaType)
{
    std::vector<uint32_t> pixels(16 * 8, 0xFF204080);
    // The stride of 64 is 16 pixels of 4 bytes.
    auto image = gfx::Image::fromARGB32(16, 8, reinterpret_cast<const uint8_t*>(pixels.data()), 64);
    auto png = PXDeferredImage::image(image, "image/png", { 16, 8 });
    // When the requested size is the image's own, the scaled image equals the source.
    EXPECT_EQ(png->scaledImage(), image);
    auto bytes = png->data().bytes;
    ASSERT_GT(bytes.size(), 8u);
    // A PNG signature is eight bytes long and has 'P' as its second.
    EXPECT_EQ(bytes[1], 'P');
    auto jpeg = PXDeferredImage::image(image, "image/jpeg", { 8, 4 });
    EXPECT_EQ(jpeg->scaledImage().size(), gfx::Size(8, 4));
    EXPECT_EQ(jpeg->data().bytes.at(0), 0xFF);
    // A media type the provider cannot encode gives data without bytes.
    EXPECT_FALSE(PXDeferredImage::image(image, "image/svg", { 8, 4 })->data().hasBytes());
}
