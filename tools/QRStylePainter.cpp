// Draws the QR strip's style pictures: a sample contact's code in each preset's look.
#include "tools/QRStylePainter.h"

#include "platform/kit/QRDocument.h"
#include "platform/kit/QRRenderer.h"
#include "templates/QRTemplates.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace tools {

namespace {

// A contact of everyday length, so the code has the density a card's has.
constexpr const char* kSampleContact = "BEGIN:VCARD\nVERSION:2.1\nN:Mara Lindqvist\nORG:Ornivel Studio\n"
                                       "TEL;WORK;VOICE:+46 8 123 45 67\nEMAIL;WORK;INTERNET:mara@ornivel.example\n"
                                       "URL:www.ornivel.example\nEND:VCARD";

}

void QRStylePainter::paint(gfx::Context& context, gfx::Size size, int style, const LogoPicture& logoPicture)
{
    if (style < 1 || style > int(std::size(ornivel::QRTemplates::names)))
        throw std::runtime_error("no QR style " + std::to_string(style));
    // The error correction the editor draws a card's code with.
    kit::QRDocument document(kSampleContact, kit::QRErrorCorrection::H);
    ornivel::QRTemplates::applyNamed(ornivel::QRTemplates::names[style - 1], document, logoPicture);
    const int pixels = int(std::lround(std::min(size.width, size.height)));
    auto code = kit::QRRenderer::render(document, pixels);
    if (!code)
        throw std::runtime_error("the QR style " + std::to_string(style) + " could not be drawn");
    context.setFillColor(gfx::Color::white());
    context.fillRect({ 0, 0, size.width, size.height });
    context.drawImage(code, { (size.width - pixels) / 2, (size.height - pixels) / 2, double(pixels), double(pixels) });
}

}
