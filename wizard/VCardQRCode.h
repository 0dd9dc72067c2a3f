#pragma once

#include "platform/gfx/Image.h"

#include <string>

// The two QR pictures of a contact's vCard text. Both encode the text's
// UTF-8 bytes, so accented names scan as typed.

// The "Digital Card" pop-up's code: plain black on white, error correction M,
// ten pixels a module with a one-module border. Null when the text is too
// long to encode.
namespace ornivel {

gfx::Image digitalCardQRImage(const std::string& vCardText);

// The styled code put on a card from the mockup: warm modules on a dark
// ground with an extra quiet zone of 15 modules, 600 × 600 pixels at 216 dpi,
// and the modules across that picture, its quiet zone included (0 when the
// text is too long to encode).
struct MockupQRCode {
    gfx::Image image;
    int modulesAcross { 0 };
};
MockupQRCode mockupQRCode(const std::string& vCardText);

} // namespace ornivel
