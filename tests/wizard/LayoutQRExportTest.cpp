// Every premade layout's QR code, drawn where the layout puts it on a back
// side of the size the card editor saves, must still read after the side is
// shrunk to the US and EU export sizes.
#include "platform/gfx/ImageContext.h"
#include "platform/kit/QRRenderer.h"
#include "storage/CardProjectPaths.h"
#include "storage/CardScale.h"
#include "storage/CardSideFolder.h"
#include "storage/CardSideSnapshot.h"
#include "templates/BundleImage.h"
#include "templates/PremadeLayoutTable.h"
#include "templates/QRExportSize.h"
#include "templates/QRTemplates.h"
#include "tests/support/TestEnvironment.h"
#include "tests/wizard/QRDecoding.h"
#include "tests/wizard/WizardTestImages.h"
#include "wizard/CardImageExport.h"
#include "templates/VCard.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

using namespace ornivel;

namespace fs = std::filesystem;
using namespace wizardtest;

namespace {

// A side as the editor saves it: its view is 1133 points high and its flat
// picture is drawn at one pixel a point.
constexpr double kSideHeight = 1133;

std::string contactVCard()
{
    VCardFields fields;
    fields.name = "Zoë Ångström";
    fields.company = "Café Ørsted";
    fields.title = "Designer";
    fields.telephone = "+46 70 123 45 67";
    fields.email = "zoe@example.com";
    fields.url = "www.example.com";
    fields.location = "Storgatan 1, Malmö";
    return vCardText(fields);
}

// A back side as the editor builds it from a layout: its size in points and
// where the code stands on it.
struct BackSide {
    gfx::Size size;
    gfx::Rect code;
    gfx::Image picture;
    gfx::Image background;
};

BackSide layOut(const FrontCardItems& layout, CardSize size, const std::string& vCard)
{
    double projectWidth = templateProjectWidth(size);
    double width = std::round(kSideHeight * projectWidth / kTemplateProjectHeight);
    auto scale = CardScale::forCard(projectWidth, kTemplateProjectHeight, width);
    double rx = scale.rx, ry = scale.ry;

    kit::QRDocument document(vCard, kit::QRErrorCorrection::H);
    QRTemplates::applyNamed(*layout.qrTemplate, document);
    gfx::Size box { layout.qrSize->width / rx, layout.qrSize->height / rx };
    gfx::Point centre { layout.qrCenter->x / rx, layout.qrCenter->y / ry };
    BackSide side;
    side.size = { width, kSideHeight };
    side.code = qrexport::legibleFrame({ centre.x - box.width / 2, centre.y - box.height / 2, box.width, box.height },
        qrexport::modulesAcross(document), side.size);
    side.picture = kit::QRRenderer::render(document, 600, 144);
    if (!layout.bgTemplateName->empty())
        side.background = templates::bundleImage("back" + *layout.bgTemplateName, "jpg");
    return side;
}

// The side's flat picture with its code moved by `shift` points.
gfx::Image flatPicture(const FrontCardItems& layout, const BackSide& side, gfx::Point shift = {})
{
    gfx::ImageContext flat(side.size, false, 1);
    auto& context = flat.context();
    gfx::Rect whole { 0, 0, side.size.width, side.size.height };
    context.setFillColor(layout.backgroundColor.value_or(gfx::Color::white()));
    context.fillRect(whole);
    if (side.background)
        context.drawImage(side.background.aspectFilled(side.size), whole);
    context.drawImage(side.picture, side.code.offsetBy(shift.x, shift.y));
    return flat.image();
}

// Writes a side folder holding the layout's background, its QR code layer
// and the flat picture of both.
void writeBackSide(const FrontCardItems& layout, const BackSide& built, const fs::path& side)
{
    ASSERT_FALSE(built.picture.isNull());
    gfx::Point centre = built.code.center();
    gfx::Size box = built.code.size;
    auto code = built.picture;

    CardSideSnapshot snapshot;
    CardSideSnapshot::Layer layer;
    layer.record = std::make_shared<QVDrawingLayer>();
    layer.record->layerID = "QR-" + std::to_string(*layout.place);
    layer.record->layerName = std::string(layerkind::QR);
    layer.record->visible = true;
    LayerAttributes attributes;
    attributes.center = centre;
    attributes.bounds = { 0, 0, box.width, box.height };
    layer.attributes = attributes;
    layer.image = code;
    snapshot.layers.push_back(layer);
    snapshot.flatImage = flatPicture(layout, built);
    ASSERT_TRUE(CardSideFolder(side).write(snapshot.files(CardSideSnapshot::Purpose::Save)).ok());
}

void writeFrontSide(const fs::path& side)
{
    gfx::ImageContext flat({ 300, 180 }, true, 1);
    flat.context().setFillColor(gfx::Color::white());
    flat.context().fillRect({ 0, 0, 300, 180 });
    CardSideSnapshot snapshot;
    snapshot.flatImage = flat.image();
    ASSERT_TRUE(CardSideFolder(side).write(snapshot.files(CardSideSnapshot::Purpose::Save)).ok());
}

constexpr gfx::Point kShifts[] = { { 0.5, 0.75 }, { -10.4, 6.3 } };

class LayoutQRExport : public ::testing::TestWithParam<CardSize> { };

// Each layout's code is read on the exported back where the layout puts it
// and moved by a fraction of a pixel in both directions, in steps that do not
// repeat the export's pixel grid (a finger that moves the code leaves it
// between pixels). A decoder misses the odd clean code of two or three
// pixels a module at one such position; a code too small for the export
// misses at many. So every layout must read at all but one position, and
// all layouts together at nearly every one.
TEST_P(LayoutQRExport, EveryLayoutsCodeReadsOnTheExportedBack)
{
    auto size = GetParam();
    const auto& spec = cardSizeSpec(size);
    auto vCard = contactVCard();
    auto layouts = templates::premadeLayouts();
    ASSERT_EQ(layouts.size(), 139u);
    int reads = 0, misses = 0;
    for (const auto& layout : layouts) {
        if (layout.qrTemplate->empty())
            continue;
        auto project = testsupport::homeDirectory() / "qr-export" / (std::string(spec.fileSuffix) + std::to_string(*layout.place));
        fs::remove_all(project);
        auto built = layOut(layout, size, vCard);
        writeFrontSide(project / "Front");
        writeBackSide(layout, built, project / "Back");
        auto pair = prepareCardExportPair({ project, CardImageFormat::PNG, size, gfx::Color::white() });
        ASSERT_TRUE(pair) << "layout " << *layout.place;
        auto back = gfx::Image::fromFile(pair->backPath);
        ASSERT_FALSE(back.isNull());
        if (*layout.place == 32)
            writePNG(back, testsupport::artifactPath(std::string("layout-32-back") + spec.fileSuffix + ".png"));

        std::vector<gfx::Point> missed;
        if (decodeQR(back) != vCard)
            missed.push_back({});
        for (gfx::Point shift : kShifts) {
            auto flat = flatPicture(layout, built, shift);
            auto shifted = size == CardSize::EU ? drawImageFilled(flat, true, gfx::Color::white(), spec.width, spec.height)
                                                : drawImageFitted(flat, true, gfx::Color::white(), spec.width, spec.height);
            if (decodeQR(shifted) != vCard)
                missed.push_back(shift);
        }
        for (auto shift : missed)
            std::printf("layout %d (%s, %g units): no read with the code moved by %g, %g\n", *layout.place,
                layout.qrTemplate->c_str(), layout.qrSize->width, shift.x, shift.y);
        EXPECT_LE(missed.size(), 1u) << "layout " << *layout.place << " (" << *layout.qrTemplate << ", "
                                     << layout.qrSize->width << " units)";
        reads += 1 + static_cast<int>(std::size(kShifts));
        misses += static_cast<int>(missed.size());
    }
    ASSERT_GT(reads, 0);
    EXPECT_LE(misses * 100, reads) << misses << " of " << reads << " reads missed";
}

INSTANTIATE_TEST_SUITE_P(Sizes, LayoutQRExport, ::testing::Values(CardSize::US, CardSize::EU),
    [](const auto& info) { return std::string(info.param == CardSize::EU ? "EU" : "US"); });

}
