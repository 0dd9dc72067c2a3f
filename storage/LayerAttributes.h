#pragma once

#include "platform/base/Result.h"
#include "platform/base/Value.h"
#include "platform/gfx/AffineTransform.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Rect.h"

#include <optional>
#include <string>

// The attribute archive of one layer (file named by its layer id): the
// geometry of its image view and the card background colour.
namespace ornivel {

struct LayerAttributes {
    gfx::AffineTransform transform;
    gfx::Point center;
    double alpha { 1 };
    gfx::Rect bounds;
    // Colour text of the card background, under the card background rule.
    std::optional<std::string> layerBackgroundColor;
    // The background's alpha when it is not opaque. Readers that only know
    // "layerBackgroundColor" ignore it; with it a clear card stays clear.
    std::optional<double> layerBackgroundAlpha;
    // True when the archive holds a background colour that is not colour
    // text (another writer's number, say): the card's colour is then taken
    // from another layer's archive, not made clear.
    bool layerBackgroundUnreadable { false };
    // The layer's kind ("layerName", as in the layer list). Readers that only
    // know the list ignore it; with it a side whose list is lost is rebuilt
    // with each layer's own kind.
    std::optional<std::string> layerKind;

    // Fills the two background members from the card background B: B's text
    // when B is present and not clear; for a clear or absent B the text of the
    // clear colour (#000000, alpha 0) only when the user changed the background.
    void setCardBackground(const std::optional<gfx::Color>& background, bool userDidChangeBackgroundColor);
    // The card background these attributes restore: none when the archive
    // carries no background text (the card is then clear).
    std::optional<gfx::Color> cardBackground() const;

    base::Dictionary dictionary() const;
    // Needs "transform", "center", "bounds" (texts) and "alpha" (number).
    static base::Result<LayerAttributes> fromDictionary(const base::Dictionary&);

    // The archive file's bytes; `secure` as the ordinary save writes it.
    base::Result<base::Data> archivedData(bool requiresSecureCoding) const;
    static base::Result<LayerAttributes> fromArchivedData(const base::Data&);
};

} // namespace ornivel
