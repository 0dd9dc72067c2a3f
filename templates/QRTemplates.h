#pragma once

#include "platform/kit/QRDocument.h"

#include <functional>
#include <string_view>

// The nine named looks of the QR code that carries a card's contact data.
// Each preset writes its settings into a new document's design and logo;
// whatever it does not set keeps the plain design (square, black on white).
// Everything else in the program passes only the style's name around.
namespace ornivel {

class QRTemplates {
public:
    static void temp1(kit::QRDocument&);
    static void temp2(kit::QRDocument&);
    static void temp3(kit::QRDocument&);
    static void temp4(kit::QRDocument&);
    static void temp5(kit::QRDocument&);
    static void temp6(kit::QRDocument&);
    static void temp7(kit::QRDocument&);
    static void temp8(kit::QRDocument&);
    static void temp9(kit::QRDocument&);

    // Applies the preset named exactly "temp1"…"temp9" (no trimming, case
    // counts). False, with the document untouched, for any other name.
    static bool applyNamed(std::string_view name, kit::QRDocument&);

    // Where a preset's logo picture comes from, by its resource name; the
    // program reads the bundle, the build's resource generator paints it.
    using LogoPicture = std::function<gfx::Image(std::string_view name)>;
    static bool applyNamed(std::string_view name, kit::QRDocument&, const LogoPicture&);

    static constexpr std::string_view names[] = { "temp1", "temp2", "temp3", "temp4", "temp5", "temp6", "temp7",
        "temp8", "temp9" };
};

} // namespace ornivel
