// Benchmarks drawing a styled and a gradient-shield QR code at 600 pixels.
#include "platform/kit/QRRenderer.h"

#include <benchmark/benchmark.h>

namespace {

// Times the renderer on two designs that carry the same contact text at the same correction level,
// so the gap between them comes from styling. Each document is built once before its loop, which
// leaves just the render call measured.
const std::string vcard = "BEGIN:VCARD\nVERSION:2.1\nN:Doe;Jane\nORG:Ornivel\nTEL:+1 555 123 4567\n"
                          "EMAIL:jane@example.com\nURL:https://example.com\nEND:VCARD";

kit::QRDocument styledDocument()
{
    // Level H is the strongest QR correction, able to restore about 30 percent of the codewords,
    // which leaves room for a logo over the modules.
    kit::QRDocument document(vcard, kit::QRErrorCorrection::H);
    auto& design = document.design;
    design.backgroundFill = kit::QRFill::solid(gfx::Color::rgb(0.149, 0.137, 0.208));
    design.moduleShape = kit::QRModuleShape::curvedPixel(0.8);
    design.moduleFill = kit::QRFill::solid(gfx::Color::rgb(1, 0.733, 0.424));
    design.eyeFill = kit::QRFill::solid(gfx::Color::rgb(0.831, 0.537, 0.416));
    design.pupilFill = kit::QRFill::solid(gfx::Color::rgb(0.624, 0.424, 0.4));
    design.additionalQuietZone = 5;
    design.setEyeShape({ kit::QREyeShape::Kind::RoundedPointingIn });
    design.setPupilShape(kit::QRPupilShape::pixels(0.65));
    design.backgroundCornerRadius = 3;
    // Four 0xff bytes per pixel make opaque white, 240 bytes a row. The logo's rectangle is
    // centred, since 0.35 + 0.3 / 2 and 0.45 + 0.1 / 2 both give 0.5, and keeps the picture's 3 to
    // 1 shape.
    std::vector<uint8_t> white(60 * 20 * 4, 0xff);
    document.logo = kit::QRLogo { gfx::Image::fromARGB32(60, 20, white.data(), 60 * 4), { 0.35, 0.45, 0.3, 0.1 } };
    return document;
}

// The styled 600-pixel code the card editor and the template preview draw.
void BM_StyledQR600(benchmark::State& state)
{
    kit::QRDocument document = styledDocument();
    for (auto _ : state)
        benchmark::DoNotOptimize(kit::QRRenderer::render(document, 600, 216));
}
BENCHMARK(BM_StyledQR600)->Unit(benchmark::kMillisecond);

void BM_GradientShieldQR600(benchmark::State& state)
{
    kit::QRDocument document(vcard, kit::QRErrorCorrection::H);
    document.design.moduleFill
        = kit::QRFill::linear(gfx::Gradient({ gfx::Color::blue(), gfx::Color::red() }), { 0, 0 }, { 0, 1 });
    document.design.moduleShape = kit::QRModuleShape::roundedEndIndent(1, true);
    document.design.setEyeShape(kit::QREyeShape::shield({ false, true, true, false }));
    for (auto _ : state)
        benchmark::DoNotOptimize(kit::QRRenderer::render(document, 600, 216));
}
BENCHMARK(BM_GradientShieldQR600)->Unit(benchmark::kMillisecond);

}
