#pragma once

// The card side's saving: its views taken into snapshots on the main thread,
// the flat preview, and the writes that storage does with them.

#include "editor/CardSideRole.h"
#include "storage/CardSideSnapshot.h"

#include "platform/base/Result.h"
#include "platform/gfx/Image.h"

namespace ornivel {

class CardSideSaving : public CardSideRole {
public:
    using CardSideRole::CardSideRole;

    // The side's views as they are to be stored, read on the main thread.
    CardSideSnapshot sideSnapshot(bool withFlatImage) const;
    // What a save writes: the card's scroll view opened for its picture and
    // the flat preview included.
    CardSideSnapshot snapshotForSave();
    // The flat preview a save writes as "flat.png": the card's scroll view
    // zooms again and the card is drawn without its background colour.
    gfx::Image renderFlatImageFile();
    base::Result<void> saveDrawing(bool withFlatImage);
    // Writes only the flat preview, then tells the opener the side is done.
    void saveCardSide(bool notifyFinished);
    // The flat preview alone, drawn without the card's background colour.
    void saveCardSideFlatImage();
    gfx::Image renderCardImage();
};

} // namespace ornivel
