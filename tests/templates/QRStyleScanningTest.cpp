// Tests that every QR style scans as rendered and as printed.
#include "templates/QRTemplates.h"

#include "templates/PremadeLayoutTable.h"
#include "templates/TemplatePreview.h"

#include "platform/gfx/Context.h"
#include "platform/gfx/ImageContext.h"
#include "platform/kit/QRRenderer.h"
#include "tests/templates/QRScanning.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ornivel;

namespace {

// A long, full contact card: the densest code a layout's back carries.
const std::string contactCard = "BEGIN:VCARD\nVERSION:2.1\nN:Žana Horvat-Kovačič\nORG:Lumen Studio d.o.o.\n"
                                "TITLE:Art Director\nTEL;WORK;VOICE:+386 1 234 5678\n"
                                "EMAIL;WORK;INTERNET:zana.horvat@lumenstudio.example\nURL:www.lumenstudio.example\n"
                                "ADR;WORK:;;Trubarjeva cesta 12, 1000 Ljubljana\nEND:VCARD";

constexpr int codePixels = 600; // the preview's and the editor's QR picture
constexpr int cardPixels = 800; // the code with a margin of card around it

struct Backdrop {
    std::string name;
    gfx::Image picture; // stretched over the card; null: `color` alone
    gfx::Color color;
};

// The code as it lies on a card: the card's colour and picture, the code on top.
gfx::Image onCard(const gfx::Image& code, const Backdrop& backdrop)
{
    gfx::ImageContext card({ double(cardPixels), double(cardPixels) }, true, 1);
    auto& context = card.context();
    context.setFillColor(backdrop.color);
    context.fillRect({ 0, 0, double(cardPixels), double(cardPixels) });
    if (backdrop.picture)
        context.drawImage(backdrop.picture, gfx::Rect { 0, 0, double(cardPixels), double(cardPixels) });
    double margin = (cardPixels - codePixels) / 2.0;
    context.drawImage(code, gfx::Rect { margin, margin, double(codePixels), double(codePixels) });
    return card.image();
}

struct ScanCase {
    std::string style;
    Backdrop backdrop;
};

// What lies under a layout's code on its back: the part of the back design
// around the code (a third wider than the code on every side), or the plain
// card colour.
Backdrop underTheCode(const FrontCardItems& layout)
{
    Backdrop backdrop { "layout" + std::to_string(*layout.place), {}, *layout.backgroundColor };
    auto design = templates::backgroundDesign("back", *layout.bgTemplateName, false);
    if (!design || layout.bgTemplateName->empty())
        return backdrop;
    double toPixels = design.pixelWidth() / cardUnitsWide;
    double side = layout.qrSize->width * cardPixels / codePixels * toPixels;
    backdrop.picture = design.cropped({ layout.qrCenter->x * toPixels - side / 2, layout.qrCenter->y * toPixels - side / 2, side, side });
    return backdrop;
}

double meanLuminance(const Backdrop& backdrop)
{
    gfx::ImageContext card({ 16, 16 }, true, 1);
    card.context().setFillColor(backdrop.color);
    card.context().fillRect({ 0, 0, 16, 16 });
    if (backdrop.picture)
        card.context().drawImage(backdrop.picture, gfx::Rect { 0, 0, 16, 16 });
    auto image = card.image();
    double sum = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            uint32_t p = image.pixelARGB(x, y);
            sum += 0.299 * ((p >> 16) & 255) + 0.587 * ((p >> 8) & 255) + 0.114 * (p & 255);
        }
    return sum / 256;
}

// Every style on a white card and on the darkest and the lightest ground the
// premade layouts put it on.
std::vector<ScanCase> scanCases()
{
    auto layouts = templates::premadeLayouts();
    std::vector<ScanCase> cases;
    for (auto name : QRTemplates::names) {
        cases.push_back({ std::string(name), { "whiteCard", {}, gfx::Color::white() } });
        std::optional<std::pair<double, Backdrop>> darkest, lightest;
        for (const auto& layout : layouts) {
            if (*layout.qrTemplate != name)
                continue;
            auto backdrop = underTheCode(layout);
            double luminance = meanLuminance(backdrop);
            if (!darkest || luminance < darkest->first)
                darkest = { luminance, backdrop };
            if (!lightest || luminance > lightest->first)
                lightest = { luminance, backdrop };
        }
        if (darkest) {
            darkest->second.name = "darkest_" + darkest->second.name;
            lightest->second.name = "lightest_" + lightest->second.name;
            cases.push_back({ std::string(name), darkest->second });
            cases.push_back({ std::string(name), lightest->second });
        }
    }
    return cases;
}

void PrintTo(const ScanCase& scan, std::ostream* out) { *out << scan.style << " on " << scan.backdrop.name; }

class QRStyleScanning : public ::testing::TestWithParam<ScanCase> {};

}

TEST_P(QRStyleScanning, ReadsBackAsRenderedAndAsACameraMeetsThePrintedCard)
{
    const auto& scan = GetParam();
    kit::QRDocument document(contactCard, kit::QRErrorCorrection::H);
    ASSERT_TRUE(QRTemplates::applyNamed(scan.style, document));
    auto code = kit::QRRenderer::render(document, codePixels, 216);
    ASSERT_TRUE(code);
    auto card = onCard(code, scan.backdrop);
    std::string label = scan.style + "-" + scan.backdrop.name;
    templatetests::saveArtifact(card, "qrstyle-" + label + ".png");
    EXPECT_EQ(templatetests::scanQR(card), contactCard) << label << " as rendered";

    int modulesAcross = document.size() + 2 * (kit::QRRenderer::baseQuietZone + document.design.additionalQuietZone);
    auto camera = templatetests::degradeLikeACamera(card, double(codePixels) / modulesAcross);
    templatetests::saveArtifact(camera, "qrstyle-" + label + "-camera.png");
    EXPECT_EQ(templatetests::scanQR(camera), contactCard) << label << " after scaling, blur and JPEG 50";
}

INSTANTIATE_TEST_SUITE_P(Styles, QRStyleScanning, ::testing::ValuesIn(scanCases()),
    [](const auto& info) { return info.param.style + "_" + info.param.backdrop.name; });
