#pragma once

#include "platform/base/Result.h"

#include <optional>
#include <string>
#include <string_view>

// The contact a card's QR code carries, kept with the card: a vCard file in
// its project folder, written when the wizard makes the card, so restyling
// or adding the card's code later puts this card's own contact in it.
namespace ornivel {
namespace cardcontact {

inline constexpr std::string_view kFileName = "contact.vcf";
// What the person reads when a card keeps no contact to draw its code of.
inline constexpr std::string_view kNoContactMessage = "This card keeps no contact to put in a QR code.";

// The card's vCard text; none when the card keeps none (cards made before it
// was kept) or its file can't be read.
std::optional<std::string> read(std::string_view drawingID);

// Writes the card's vCard text, creating the project folder when needed.
base::Result<void> write(std::string_view drawingID, std::string_view vCard);

}

} // namespace ornivel
