// Feeds arbitrary bytes to the readers of a layer's attribute archive and of
// a text label's archive, with the fonts, shadows and colours they hold.
#include "storage/ColorText.h"
#include "storage/LayerAttributes.h"
#include "storage/TextLabelAttributes.h"

#include <cstdint>
#include <cstdlib>

using namespace ornivel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    base::Data data(bytes, bytes + size);
    if (auto attributes = LayerAttributes::fromArchivedData(data)) {
        (void)attributes->cardBackground();
        if (!attributes->archivedData(true).ok())
            std::abort();
    }
    if (auto label = TextLabelAttributes::fromArchivedData(data)) {
        (void)label->restoredShadowColor();
        (void)colorFromHexText(label->textColor, label->textAlpha);
        (void)colorFromHexText(label->strokeColor, 1);
        if (!label->archivedData().ok())
            std::abort();
    }
    return 0;
}
