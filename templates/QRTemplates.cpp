// The nine named QR looks, each written into a QR document's design and logo.
#include "templates/QRTemplates.h"

#include "templates/BundleImage.h"

#include <array>
#include <optional>

namespace ornivel {
namespace {

using kit::QRDesign;
using kit::QRDocument;
using kit::QREyeShape;
using kit::QRFill;
using kit::QRModuleShape;
using kit::QRPupilShape;

// Cairo draws every colour space as sRGB, so the generic RGB and grey
// colours of the looks are plain RGB and grey colours here.
const gfx::Color navy = gfx::Color::rgb(0.149, 0.137, 0.208);
const gfx::Color white = gfx::Color::rgb(1, 1, 1);
const QRFill warmModules = QRFill::solid(gfx::Color::rgb(1, 0.733, 0.424));
const QRFill warmEyes = QRFill::solid(gfx::Color::rgb(0.831, 0.537, 0.416));
const QRFill warmPupils = QRFill::solid(gfx::Color::rgb(0.624, 0.424, 0.4));
// The warm eyes and pupils sit close to a white card's brightness, and under
// temp7's half-black ground to the grey it makes on a light card; scanners
// then lose the finder patterns. These shades of the same warm colours keep
// the look and give the finders the contrast a camera needs.
const QRFill darkerWarmEyes = QRFill::solid(gfx::Color::rgb(0.6, 0.39, 0.3));
const QRFill darkerWarmPupils = QRFill::solid(gfx::Color::rgb(0.45, 0.3, 0.28));
const QRFill lighterWarmEyes = QRFill::solid(gfx::Color::rgb(0.95, 0.66, 0.5));
const QRFill lighterWarmPupils = QRFill::solid(gfx::Color::rgb(0.97, 0.7, 0.46));
const QRFill blackFill = QRFill::solid(gfx::Color::rgb(0, 0, 0));

struct LogoSpec {
    const char* picture; // a bundle picture, or a system symbol shipped as one
    gfx::Rect rect;      // in fractions of the code's drawing area
};
const LogoSpec logoA { "qr4", { 0.35, 0.45, 0.3, 0.1 } };
const LogoSpec logoB { "person.text.rectangle", { 0.38, 0.43, 0.24, 0.16 } };
const LogoSpec logoC { "person.fill.viewfinder", { 0.4, 0.43, 0.2, 0.16 } };

// The looks built from the same list of settings (all but temp5 and temp6).
struct PlainPreset {
    gfx::Color background;
    QRFill moduleFill;
    QRFill eyeFill;
    QRFill pupilFill;
    int quietZone;
    QREyeShape::Kind eyeShape;
    QRPupilShape pupilShape;
    std::optional<double> cornerRadius; // in module widths; unset: the plain design's 0
    std::optional<LogoSpec> logo;
};

gfx::Image bundleLogo(std::string_view name) { return templates::bundleImage(name); }

void setLogo(QRDocument& document, const LogoSpec& spec, const QRTemplates::LogoPicture& logoPicture)
{
    // Without its picture the look is kept and only the logo left out.
    auto picture = logoPicture ? logoPicture(spec.picture) : gfx::Image();
    if (!picture)
        return;
    document.logo = kit::QRLogo { picture, spec.rect, 2, true };
}

void apply(QRDocument& document, const PlainPreset& preset, const QRTemplates::LogoPicture& logoPicture = bundleLogo)
{
    QRDesign& design = document.design;
    design.backgroundFill = QRFill::solid(preset.background);
    design.moduleShape = QRModuleShape::curvedPixel(0.8);
    design.moduleFill = preset.moduleFill;
    design.eyeFill = preset.eyeFill;
    design.pupilFill = preset.pupilFill;
    design.additionalQuietZone = preset.quietZone;
    // The eye goes first: a new eye shape clears the pupil shape.
    design.setEyeShape({ preset.eyeShape });
    design.setPupilShape(preset.pupilShape);
    if (preset.cornerRadius)
        design.backgroundCornerRadius = *preset.cornerRadius;
    if (preset.logo)
        setLogo(document, *preset.logo, logoPicture);
}

using E = QREyeShape::Kind;
const QRPupilShape verticalBars { QRPupilShape::Kind::VerticalBars };
const QRPupilShape roundedRect { QRPupilShape::Kind::RoundedRect };
const QRPupilShape pixels = QRPupilShape::pixels(0.65);

const PlainPreset preset1 { navy, warmModules, warmEyes, warmPupils, 10, E::RoundedPointingIn, verticalBars, {}, logoA };
const PlainPreset preset2 { white, blackFill, blackFill, blackFill, 3, E::HorizontalBars, pixels, 6, logoB };
const PlainPreset preset3 { navy, warmModules, warmEyes, warmPupils, 5, E::RoundedPointingIn, pixels, 3, logoA };
const PlainPreset preset4 { white, blackFill, darkerWarmEyes, darkerWarmPupils, 2, E::RoundedPointingIn, pixels, 3, logoC };
const PlainPreset preset7 { gfx::Color::rgb(0, 0, 0, 0.5), warmModules, lighterWarmEyes, lighterWarmPupils, 3, E::RoundedPointingIn,
    verticalBars, {}, logoA };
const PlainPreset preset8 { white, blackFill, blackFill, blackFill, 20, E::RoundedRect, roundedRect, 45, logoB };
const PlainPreset preset9 { white, blackFill, blackFill, blackFill, 2, E::HorizontalBars, pixels, 0, {} };

}

void QRTemplates::temp1(QRDocument& document) { apply(document, preset1); }
void QRTemplates::temp2(QRDocument& document) { apply(document, preset2); }
void QRTemplates::temp3(QRDocument& document) { apply(document, preset3); }
void QRTemplates::temp4(QRDocument& document) { apply(document, preset4); }

// White circles where the code's modules are off, on dark blue.
void QRTemplates::temp5(QRDocument& document)
{
    QRDesign& design = document.design;
    design.backgroundFill = QRFill::solid(gfx::Color::rgb(0.17, 0.22, 0.41));
    design.additionalQuietZone = 6;
    design.backgroundCornerRadius = 4;
    design.moduleShape = QRModuleShape::circle(0.05, false);
    design.negated = true;
    design.setForegroundFill(QRFill::solid(gfx::Color::grey(1)));
}

// Blue running into red from top to bottom over modules, eyes and pupils.
void QRTemplates::temp6(QRDocument& document)
{
    gfx::Gradient gradient(std::vector<gfx::Gradient::Stop> { { 0, gfx::Color::rgb(0, 0, 1) }, { 1, gfx::Color::rgb(1, 0, 0) } });
    QRDesign& design = document.design;
    design.moduleFill = QRFill::linear(gradient, { 0, 0 }, { 0, 1 });
    design.moduleShape = QRModuleShape::roundedEndIndent(1, true);
    design.setEyeShape(QREyeShape::shield({ .topLeft = false, .topRight = true, .bottomLeft = true, .bottomRight = false }));
    design.setPupilShape(std::nullopt);
}

void QRTemplates::temp7(QRDocument& document) { apply(document, preset7); }
void QRTemplates::temp8(QRDocument& document) { apply(document, preset8); }
void QRTemplates::temp9(QRDocument& document) { apply(document, preset9); }

bool QRTemplates::applyNamed(std::string_view name, QRDocument& document)
{
    return applyNamed(name, document, bundleLogo);
}

bool QRTemplates::applyNamed(std::string_view name, QRDocument& document, const LogoPicture& logoPicture)
{
    // temp5 and temp6 carry no logo; the others are one table's rows.
    static const std::array<const PlainPreset*, 9> plain { &preset1, &preset2, &preset3, &preset4, nullptr, nullptr,
        &preset7, &preset8, &preset9 };
    for (size_t i = 0; i < plain.size(); ++i) {
        if (name != names[i])
            continue;
        if (plain[i])
            apply(document, *plain[i], logoPicture);
        else if (i == 4)
            temp5(document);
        else
            temp6(document);
        return true;
    }
    return false;
}

} // namespace ornivel
