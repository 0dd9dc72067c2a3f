#pragma once

#include "painting/model/Forward.h"
#include "platform/gfx/Image.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace px {

// What a provider hands out: its bytes, nothing, or the null marker, which
// tells a package writer to take the bytes from the existing file instead.
struct PXProvidedData {
    enum class Kind { None, NullMarker, Bytes };
    Kind kind { Kind::None };
    PXBytes bytes;

    static PXProvidedData none() { return {}; }
    static PXProvidedData nullMarker() { return { Kind::NullMarker, {} }; }
    static PXProvidedData of(PXBytes bytes) { return { Kind::Bytes, std::move(bytes) }; }
    bool hasBytes() const { return kind == Kind::Bytes; }
};

// Saved states of a provider's bytes in a package.
enum PXSavedState : int32_t {
    PXMustBeSaved = 0,
    PXBeingSaved = 1,
    PXStoredUnchanged = 2,
};

// Bulk data given on demand, with a media type and an optional identifier
// that names its entry in a package.
class PXDataProvider {
public:
    virtual ~PXDataProvider() = default;

    virtual PXProvidedData data() const = 0;
    virtual int32_t isSaved() const = 0;
    virtual std::optional<std::string> mediaType() const = 0;
    virtual std::optional<std::string> uuid() const = 0;
};

// Bytes held in memory, gzip-compressed on every read when `compress` is set.
class PXTypedData final : public PXDataProvider {
public:
    static std::shared_ptr<PXTypedData> data(PXBytes, std::optional<std::string> mediaType);
    static std::shared_ptr<PXTypedData> data(PXProvidedData, std::optional<std::string> mediaType,
        bool compress, std::optional<std::string> uuid, int32_t isSaved);

    PXProvidedData data() const override;
    int32_t isSaved() const override { return m_isSaved; }
    std::optional<std::string> mediaType() const override { return m_mediaType; }
    std::optional<std::string> uuid() const override { return m_uuid; }

    const PXProvidedData& storedData() const { return m_data; }
    bool compress() const { return m_compress; }
    void setCompress(bool compress) { m_compress = compress; }
    void setIsSaved(int32_t state) { m_isSaved = state; }
    void setMediaType(std::optional<std::string> type) { m_mediaType = std::move(type); }
    void setUuid(std::optional<std::string> uuid) { m_uuid = std::move(uuid); }

private:
    PXProvidedData m_data;
    bool m_compress { false };
    int32_t m_isSaved { PXMustBeSaved };
    std::optional<std::string> m_mediaType;
    std::optional<std::string> m_uuid;
};

// The whole contents of a file, read on every call.
class PXFileData final : public PXDataProvider {
public:
    static std::shared_ptr<PXFileData> withPath(std::filesystem::path, std::optional<std::string> mediaType);

    PXProvidedData data() const override;
    int32_t isSaved() const override { return PXStoredUnchanged; }
    // The stored type, or the one the file name's extension gives.
    std::optional<std::string> mediaType() const override;
    std::optional<std::string> uuid() const override { return std::nullopt; }

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
    std::optional<std::string> m_mediaType;
};

// A file as it was when the provider was made, with more bytes appended.
class PXFilePlusData final : public PXDataProvider {
public:
    static std::shared_ptr<PXFilePlusData> withPath(std::filesystem::path, PXBytes plusData, std::optional<std::string> mediaType);

    PXProvidedData data() const override;
    int32_t isSaved() const override { return PXMustBeSaved; }
    std::optional<std::string> mediaType() const override { return m_mediaType; }
    std::optional<std::string> uuid() const override { return std::nullopt; }

    uint64_t fileSize() const { return m_fileSize; }
    const PXBytes& plusData() const { return m_plusData; }

private:
    std::filesystem::path m_path;
    std::optional<std::string> m_mediaType;
    PXBytes m_plusData;
    uint64_t m_fileSize { 0 };
};

// An image encoded on demand at a given size: PNG or JPEG (quality 0.9) by
// media type, nothing for any other type.
class PXDeferredImage final : public PXDataProvider {
public:
    static std::shared_ptr<PXDeferredImage> image(gfx::Image, std::string mediaType, gfx::Size);

    PXProvidedData data() const override;
    int32_t isSaved() const override { return PXMustBeSaved; }
    std::optional<std::string> mediaType() const override { return m_mediaType; }
    std::optional<std::string> uuid() const override { return std::nullopt; }

    // The image itself when it already has the size, else a redrawn copy.
    gfx::Image scaledImage() const;
    const gfx::Image& image() const { return m_image; }
    gfx::Size size() const { return m_size; }

private:
    gfx::Image m_image;
    std::string m_mediaType;
    gfx::Size m_size;
};

// Reads a whole file; nullopt when it cannot be read.
std::optional<PXBytes> PXReadFile(const std::filesystem::path&);

}
