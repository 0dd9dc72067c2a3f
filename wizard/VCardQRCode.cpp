// The two QR pictures of a contact's vCard text: the "Digital Card" pop-up's and the mockup's.
#include "wizard/VCardQRCode.h"

#include "platform/kit/QRCodeGenerator.h"
#include "platform/kit/QRRenderer.h"
#include "templates/QRExportSize.h"

namespace ornivel {

// The size is set per module, so the picture grows with the text: the smallest code, 21 modules,
// plus its border makes 23 modules, or 230 pixels.
gfx::Image digitalCardQRImage(const std::string& vCardText)
{
    return kit::QRCodeGenerator::generate(vCardText, kit::QRErrorCorrection::M, 10);
}

namespace {

kit::QRDocument mockupQRDocument(const std::string& vCardText)
{
    kit::QRDocument document(vCardText, kit::QRErrorCorrection::M);
    auto& design = document.design;
    design.backgroundFill = kit::QRFill::solid(gfx::Color::rgb(0.149, 0.137, 0.208));
    // Adds 30 modules across, 15 on each side. The picture's size is fixed, so a wider quiet zone
    // or a longer text makes each module smaller.
    design.additionalQuietZone = 15;
    design.moduleShape = kit::QRModuleShape::curvedPixel(0.8);
    design.setEyeShape({ kit::QREyeShape::Kind::RoundedPointingIn });
    design.setPupilShape(kit::QRPupilShape { kit::QRPupilShape::Kind::VerticalBars });
    design.moduleFill = kit::QRFill::solid(gfx::Color::rgb(1, 0.733, 0.424));
    design.eyeFill = kit::QRFill::solid(gfx::Color::rgb(0.831, 0.537, 0.416));
    design.pupilFill = kit::QRFill::solid(gfx::Color::rgb(0.624, 0.424, 0.4));
    return document;
}

}

MockupQRCode mockupQRCode(const std::string& vCardText)
{
    // One document serves both the drawing and the count, so the modules reported are those of the
    // picture returned.
    auto document = mockupQRDocument(vCardText);
    return { kit::QRRenderer::render(document, 600, 216), qrexport::modulesAcross(document) };
}

} // namespace ornivel
