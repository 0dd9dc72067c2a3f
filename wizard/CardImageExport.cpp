#include "wizard/CardImageExport.h"

#include "platform/base/FileManager.h"
#include "platform/base/Log.h"
#include "platform/gfx/ImageContext.h"

namespace {

enum class Placement { Fitted, Filled };

gfx::Size placedSize(double ratio, double width, double height, Placement placement)
{
    bool widthBound = placement == Placement::Fitted ? ratio >= width / height : width / height >= ratio;
    return widthBound ? gfx::Size { width, width / ratio } : gfx::Size { ratio * height, height };
}

gfx::Image drawPlaced(const gfx::Image& image, bool fill, const std::optional<gfx::Color>& background, double width,
    double height, Placement placement)
{
    if (image.isNull() || width <= 0 || height <= 0)
        return {};
    auto size = image.size();
    if (size.width <= 0 || size.height <= 0)
        return {};
    double ratio = size.width / size.height;
    gfx::ImageContext canvas({ width, height }, false, 1);
    auto& context = canvas.context();
    if (fill && background) {
        context.setFillColor(*background);
        context.fillRect({ 0, 0, width, height });
    }
    auto placed = placedSize(ratio, width, height, placement);
    double inset = placement == Placement::Fitted && placed.width == placed.height ? 0.15 * placed.width : 0;
    context.drawImage(image,
        { (width - placed.width) / 2 + inset / 2, (height - placed.height) / 2 + inset / 2, placed.width - inset,
            placed.height - inset });
    return canvas.image();
}

std::optional<base::Data> encode(const gfx::Image& image, CardImageFormat format)
{
    auto data = format == CardImageFormat::PNG ? image.pngData() : image.jpegData(1.0);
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

gfx::Image drawImageFitted(const gfx::Image& image, bool fill, const std::optional<gfx::Color>& background, double width, double height)
{
    return drawPlaced(image, fill, background, width, height, Placement::Fitted);
}

gfx::Image drawImageFilled(const gfx::Image& image, bool fill, const std::optional<gfx::Color>& background, double width, double height)
{
    return drawPlaced(image, fill, background, width, height, Placement::Filled);
}

std::optional<gfx::Size> aspectFitSize(const gfx::Image& image, double width, double height)
{
    if (image.isNull() || image.size().height <= 0 || height <= 0)
        return std::nullopt;
    return placedSize(image.size().width / image.size().height, width, height, Placement::Fitted);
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
    if (files.fileExists(pair.frontPath) && files.fileExists(pair.backPath)) {
        base::log("OLDIMAGE");
        pair.reused = true;
        return pair;
    }

    const auto& spec = cardSizeSpec(request.size);
    std::optional<base::Data> encoded[2];
    for (auto side : { CardSide::Front, CardSide::Back }) {
        auto flat = gfx::Image::fromFile(request.projectFolder / sideFolderName(side) / "flat.png");
        auto drawn = request.size == CardSize::EU
            ? drawImageFilled(flat, true, request.background, spec.width, spec.height)
            : drawImageFitted(flat, true, request.background, spec.width, spec.height);
        if (drawn.isNull())
            return std::nullopt;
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
    CardExportImages images { gfx::Image::decode(front.value()), gfx::Image::decode(back.value()), std::move(front.value()),
        std::move(back.value()) };
    if (images.front.isNull() || images.back.isNull())
        return std::nullopt;
    return images;
}
