// Reading a side's stored card background from its layer list and attribute archives.
#include "storage/StoredCardBackground.h"

#include "storage/CardArchives.h"
#include "storage/CardProjectPaths.h"
#include "storage/LayerAttributes.h"
#include "storage/QVDrawingLayer.h"

namespace ornivel {
namespace cardside {

std::optional<gfx::Color> storedCardBackground(const std::filesystem::path& side, const StorageFileOperations& files)
{
    auto listData = files.read(side / std::string(cardpaths::kLayerListFileName));
    if (!listData)
        return std::nullopt;
    auto list = cardarchives::unarchiveLayerList(*listData);
    if (!list)
        return std::nullopt;
    // The list is topmost first; the editor takes the colour from the bottom.
    for (size_t index = list->size(); index-- > 0;) {
        auto record = (*list)[index].objectAs<QVDrawingLayer>();
        if (!record || !cardpaths::isSafeFolderName(record->layerID))
            continue;
        auto data = files.read(side / record->layerID);
        if (!data)
            continue;
        auto attributes = LayerAttributes::fromArchivedData(*data);
        if (!attributes)
            continue;
        return attributes->cardBackground().value_or(gfx::Color::clear());
    }
    return std::nullopt;
}

}

} // namespace ornivel
