// Providers of a package entry's bytes: in memory, from a file, or the marker to keep the existing file.
#include "painting/model/PXDataProvider.h"

#include "painting/model/PXDataAdditions.h"
#include "painting/model/PXJSONCoder.h"
#include "platform/base/FileManager.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace px {

// Supplies bytes on demand through four providers: memory, a file, a file with bytes appended, and
// an image to encode. Their factories store the source, and data() does the reading, compressing
// or encoding anew at each call. A failure there gives the None kind, except that PXFilePlusData
// falls back to its appended bytes.
std::optional<PXBytes> PXReadFile(const std::filesystem::path& path)
{
    auto bytes = base::FileManager::defaultManager().contentsOfFile(path);
    if (!bytes)
        return std::nullopt;
    return std::move(*bytes);
}

std::shared_ptr<PXTypedData> PXTypedData::data(PXBytes bytes, std::optional<std::string> mediaType)
{
    // Plain bytes go out uncompressed, with no identifier, and count as still to be saved.
    return data(PXProvidedData::of(std::move(bytes)), std::move(mediaType), false, std::nullopt, PXMustBeSaved);
}

std::shared_ptr<PXTypedData> PXTypedData::data(PXProvidedData data, std::optional<std::string> mediaType,
    bool compress, std::optional<std::string> uuid, int32_t isSaved)
{
    auto typed = std::make_shared<PXTypedData>();
    typed->m_data = std::move(data);
    typed->m_mediaType = std::move(mediaType);
    typed->m_compress = compress;
    typed->m_uuid = std::move(uuid);
    typed->m_isSaved = isSaved;
    return typed;
}

PXProvidedData PXTypedData::data() const
{
    // Nothing and the null marker pass through even when compression is on, so the marker keeps
    // its meaning for the package writer.
    if (!m_compress || !m_data.hasBytes())
        return m_data;
    // The px:: is needed: inside the class, compress names the member getter.
    auto compressed = px::compress(m_data.bytes);
    if (!compressed)
        return PXProvidedData::none();
    return PXProvidedData::of(std::move(*compressed));
}

std::shared_ptr<PXFileData> PXFileData::withPath(std::filesystem::path path, std::optional<std::string> mediaType)
{
    auto file = std::make_shared<PXFileData>();
    file->m_path = std::move(path);
    file->m_mediaType = std::move(mediaType);
    return file;
}

PXProvidedData PXFileData::data() const
{
    auto bytes = PXReadFile(m_path);
    if (!bytes)
        return PXProvidedData::none();
    return PXProvidedData::of(std::move(*bytes));
}

std::optional<std::string> PXFileData::mediaType() const
{
    if (m_mediaType)
        return m_mediaType;
    return PXJSONCoder::typeForExtension(m_path.filename().string());
}

std::shared_ptr<PXFilePlusData> PXFilePlusData::withPath(std::filesystem::path path, PXBytes plusData, std::optional<std::string> mediaType)
{
    auto file = std::make_shared<PXFilePlusData>();
    std::error_code error;
    // Measured before the path is moved into the object. The error overload does not throw for a
    // missing file; the size is then taken as 0.
    auto size = std::filesystem::file_size(path, error);
    file->m_fileSize = error ? 0 : size;
    file->m_path = std::move(path);
    file->m_plusData = std::move(plusData);
    file->m_mediaType = std::move(mediaType);
    return file;
}

PXProvidedData PXFilePlusData::data() const
{
    auto bytes = PXReadFile(m_path);
    if (!bytes)
        return PXProvidedData::of(m_plusData);
    // Restores the length noted at creation. If the file had 100 bytes and has grown to 130, the
    // last 30 are dropped and 20 appended bytes make 120; a file that shrank is filled with zeros
    // up to 100.
    bytes->resize(m_fileSize);
    bytes->insert(bytes->end(), m_plusData.begin(), m_plusData.end());
    return PXProvidedData::of(std::move(*bytes));
}

}

namespace px {

std::shared_ptr<PXDeferredImage> PXDeferredImage::image(gfx::Image image, std::string mediaType, gfx::Size size)
{
    auto deferred = std::make_shared<PXDeferredImage>();
    deferred->m_image = std::move(image);
    deferred->m_mediaType = std::move(mediaType);
    deferred->m_size = size;
    return deferred;
}

gfx::Image PXDeferredImage::scaledImage() const
{
    if (m_image.size() == m_size)
        return m_image;
    // The image keeps its own scale; only the size changes.
    return m_image.resized(m_size, m_image.scale(), gfx::InterpolationQuality::High);
}

PXProvidedData PXDeferredImage::data() const
{
    // Checked first, so no image is redrawn for a type that cannot be encoded.
    if (m_mediaType != "image/png" && m_mediaType != "image/jpeg")
        return PXProvidedData::none();
    gfx::Image image = scaledImage();
    if (!image)
        return PXProvidedData::none();
    // Only the two types let through above get here, so anything but PNG is JPEG.
    auto bytes = m_mediaType == "image/png" ? image.pngData() : image.jpegData(0.9);
    // An empty encoding is reported as nothing, not as an entry of zero bytes.
    if (bytes.empty())
        return PXProvidedData::none();
    return PXProvidedData::of(PXBytes(bytes.begin(), bytes.end()));
}

}
