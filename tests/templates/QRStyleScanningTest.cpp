#include "templates/QRTemplates.h"

#include "platform/gfx/Context.h"
#include "platform/gfx/ImageContext.h"
#include "platform/kit/QRRenderer.h"
#include "tests/templates/QRScanning.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

std::vector<ScanCase> scanCases()
{
    std::vector<ScanCase> cases;
    for (auto name : QRTemplates::names)
        cases.push_back({ std::string(name), { "whiteCard", {}, gfx::Color::white() } });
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
