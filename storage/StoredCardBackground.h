#pragma once

#include "storage/StorageFileOperations.h"

#include "platform/gfx/Color.h"

#include <filesystem>
#include <optional>

// The card background a side folder stores, read without its pictures: the
// colour the side is shown and exported on, since its flat picture leaves
// the plain card clear.
namespace ornivel {
namespace cardside {

// The background of the bottom layer whose attribute archive reads (the one
// the editor restores the card's colour from); clear when that archive holds
// no colour; none when the side has no readable list or archive.
std::optional<gfx::Color> storedCardBackground(const std::filesystem::path& side,
    const StorageFileOperations& = StorageFileOperations::system());

}

} // namespace ornivel
