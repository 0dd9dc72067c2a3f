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
#include "templates/QRTemplates.h"
#include "tests/support/TestEnvironment.h"
#include "tests/wizard/QRDecoding.h"
#include "tests/wizard/WizardTestImages.h"
#include "wizard/CardImageExport.h"
#include "wizard/VCard.h"

#include <gtest/gtest.h>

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

// Writes a side folder holding the layout's background, its QR code layer
// and the flat picture of both.
void writeBackSide(const FrontCardItems& layout, CardSize size, const std::string& vCard, const fs::path& side)
{
    double projectWidth = templateProjectWidth(size);
    double width = std::round(kSideHeight * projectWidth / kTemplateProjectHeight);
    auto scale = CardScale::forCard(projectWidth, kTemplateProjectHeight, width);
    double rx = scale.rx, ry = scale.ry;

    kit::QRDocument document(vCard, kit::QRErrorCorrection::H);
    ASSERT_TRUE(QRTemplates::applyNamed(*layout.qrTemplate, document));
    auto code = kit::QRRenderer::render(document, 600, 144);
    ASSERT_FALSE(code.isNull());
    gfx::Size box { layout.qrSize->width / rx, layout.qrSize->height / rx };
    gfx::Point centre { layout.qrCenter->x / rx, layout.qrCenter->y / ry };

    gfx::ImageContext flat({ width, kSideHeight }, false, 1);
    auto& context = flat.context();
    context.setFillColor(layout.backgroundColor.value_or(gfx::Color::white()));
    context.fillRect({ 0, 0, width, kSideHeight });
    if (!layout.bgTemplateName->empty())
        if (auto design = templates::bundleImage("back" + *layout.bgTemplateName, "jpg"))
            context.drawImage(design.aspectFilled({ width, kSideHeight }), gfx::Rect { 0, 0, width, kSideHeight });
    context.drawImage(code, gfx::Rect { centre.x - box.width / 2, centre.y - box.height / 2, box.width, box.height });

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
    snapshot.flatImage = flat.image();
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

class LayoutQRExport : public ::testing::TestWithParam<CardSize> { };

TEST_P(LayoutQRExport, EveryLayoutsCodeReadsOnTheExportedBack)
{
    auto size = GetParam();
    auto vCard = contactVCard();
    auto layouts = templates::premadeLayouts();
    ASSERT_EQ(layouts.size(), 139u);
    int checked = 0;
    for (const auto& layout : layouts) {
        if (layout.qrTemplate->empty())
            continue;
        auto project = testsupport::homeDirectory() / "qr-export" / (std::string(cardSizeSpec(size).fileSuffix) + std::to_string(*layout.place));
        fs::remove_all(project);
        writeFrontSide(project / "Front");
        writeBackSide(layout, size, vCard, project / "Back");
        auto pair = prepareCardExportPair({ project, CardImageFormat::PNG, size, gfx::Color::white() });
        ASSERT_TRUE(pair) << "layout " << *layout.place;
        auto back = gfx::Image::fromFile(pair->backPath);
        auto read = decodeQR(back);
        EXPECT_EQ(read, vCard) << "layout " << *layout.place << " (" << *layout.qrTemplate << ", "
                                         << layout.qrSize->width << " units)";
        if (*layout.place == 32)
            writePNG(back, testsupport::artifactPath(std::string("layout-32-back") + cardSizeSpec(size).fileSuffix + ".png"));
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, LayoutQRExport, ::testing::Values(CardSize::US, CardSize::EU),
    [](const auto& info) { return std::string(info.param == CardSize::EU ? "EU" : "US"); });

}
