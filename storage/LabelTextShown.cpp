// The part of a stored label's text that a card side lays out.
#include "storage/LabelTextShown.h"

namespace ornivel {
namespace labeltext {

std::string_view shownPart(std::string_view text)
{
    size_t characters = 0;
    for (size_t index = 0; index < text.size(); ++index) {
        // Continuation bytes (10xxxxxx) belong to the character before them.
        if ((static_cast<unsigned char>(text[index]) & 0xC0) == 0x80)
            continue;
        if (characters == kMostCharactersShown)
            return text.substr(0, index);
        ++characters;
    }
    return text;
}

}

} // namespace ornivel
