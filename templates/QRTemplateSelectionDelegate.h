#pragma once

#include <string>

// What the QR style strip reports to the screen that shows it.
namespace ornivel {

class QRTemplateSelectionDelegate {
public:
    virtual ~QRTemplateSelectionDelegate() = default;
    // One of the style names "temp1"…"temp9" was chosen.
    virtual void didSelectQRTemplate(const std::string& name) = 0;
    // The add item was chosen: a new QR code in the plain style.
    virtual void didSelectDefaultQRStyle() = 0;
};

} // namespace ornivel
