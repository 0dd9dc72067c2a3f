// Card side export images: drawn at the export size and written beside the flat pictures.
#include "wizard/CardImageExport.h"

#include "platform/base/FileManager.h"
#include "platform/gfx/ExportedPng.h"
#include "platform/base/Log.h"
#include "storage/StoredCardBackground.h"

namespace ornivel {
namespace {

// Makes the front and back export files of a project and reads them back. One request fixes both
// paths through the side folder, format and size; if the two files are already there the pair is
// handed back as it is, otherwise each side goes through flat picture, background, drawing and
// encoding before the writes. The resulting pair is what the reading half takes to load the bytes
// and decode them. A step that yields nothing ends the whole call with no value, so callers get
// both sides or none.
std::optional<base::Data> encode(const gfx::Image& image, CardImageFormat format)
{
    auto data = format == CardImageFormat::PNG ? gfx::exportedPngData(image) : image.jpegData(1.0);
    if (data.empty())
        return std::nullopt;
    return data;
}

}

const char* sideFolderName(CardSide side)
{
    return side == CardSide::Front ? "Front" : "Back";
}

std::string exportFileName(CardSide side, CardImageFormat format, CardSize size)
{
    return std::string("businessCard") + sideFolderName(side) + cardSizeSpec(size).fileSuffix
        + (format == CardImageFormat::PNG ? ".png" : ".jpg");
}

bool writeData(const std::optional<base::Data>& data, const std::filesystem::path& path)
{
    return base::FileManager::defaultManager().writeData(data.value_or(base::Data {}), path).ok();
}

std::optional<CardExportPair> prepareCardExportPair(const CardExportRequest& request)
{
    CardExportPair pair {
        request.projectFolder / sideFolderName(CardSide::Front) / exportFileName(CardSide::Front, request.format, request.size),
        request.projectFolder / sideFolderName(CardSide::Back) / exportFileName(CardSide::Back, request.format, request.size),
    };
    auto& files = base::FileManager::defaultManager();
    // Existence is the whole test: a changed flat.png, stored background or request colour is not
    // noticed while both files stand, so at least one must be removed to get a fresh rendering.
    // With only one present, both sides are drawn again and the present one is written over.
    if (files.fileExists(pair.frontPath) && files.fileExists(pair.backPath)) {
        base::log("OLDIMAGE");
        pair.reused = true;
        return pair;
    }

    const auto& spec = cardSizeSpec(request.size);
    std::optional<base::Data> encoded[2];
    for (auto side : { CardSide::Front, CardSide::Back }) {
        auto folder = request.projectFolder / sideFolderName(side);
        auto flat = gfx::Image::fromFile(folder / "flat.png");
        auto background = cardside::storedCardBackground(folder);
        if (!background)
            background = request.background;
        // EU cards are filled and other sizes fitted, each on a canvas of the size's own width and
        // height.
        auto drawn = request.size == CardSize::EU
            ? drawImageFilled(flat, true, background, spec.width, spec.height)
            : drawImageFitted(flat, true, background, spec.width, spec.height);
        // A null drawing of either side ends the call before a file is touched.
        if (drawn.isNull())
            return std::nullopt;
        // Slot 0 is the front and slot 1 the back; the writes below rely on this.
        encoded[side == CardSide::Front ? 0 : 1] = encode(drawn, request.format);
    }
    // Both sides are drawn before either is written, so a failure leaves no half pair.
    if (!encoded[0] || !encoded[1])
        return std::nullopt;
    if (!writeData(encoded[0], pair.frontPath) || !writeData(encoded[1], pair.backPath))
        return std::nullopt;
    return pair;
}

std::optional<CardExportImages> readCardExportPair(const CardExportPair& pair)
{
    auto& files = base::FileManager::defaultManager();
    auto front = files.contentsOfFile(pair.frontPath);
    auto back = files.contentsOfFile(pair.backPath);
    if (!front || !back)
        return std::nullopt;
    // Braced initialisers run from left to right, so both decodes read the bytes before the later
    // members move them out. Reordering the members would decode emptied data. The stem drops only
    // the extension: "businessCardBackEU.jpg" becomes "businessCardBackEU".
    CardExportImages images { gfx::Image::decode(front.value()), gfx::Image::decode(back.value()), std::move(front.value()),
        std::move(back.value()), pair.frontPath.stem().string(), pair.backPath.stem().string() };
    if (images.front.isNull() || images.back.isNull())
        return std::nullopt;
    return images;
}

} // namespace ornivel
