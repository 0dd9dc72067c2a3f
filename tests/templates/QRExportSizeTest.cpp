// Tests of how large a QR code must stand to read on an export.
#include "templates/QRExportSize.h"

#include "platform/kit/QRRenderer.h"
#include "templates/QRTemplates.h"

#include <gtest/gtest.h>

using namespace ornivel;

namespace {

// Sides as the card editor saves them, one pixel a point.
constexpr gfx::Size kEUSide { 1751, 1133 };
constexpr gfx::Size kUSSide { 1983, 1133 };

TEST(QRExportSize, ModulesAcrossCountTheQuietZoneAndTheStylesMargin)
{
    kit::QRDocument document("BEGIN:VCARD\nVERSION:2.1\nN:Ana\nEND:VCARD", kit::QRErrorCorrection::H);
    int plain = qrexport::modulesAcross(document);
    EXPECT_EQ(plain, document.size() + 2 * kit::QRRenderer::baseQuietZone);
    ASSERT_TRUE(QRTemplates::applyNamed("temp8", document));
    EXPECT_EQ(qrexport::modulesAcross(document), plain + 2 * 20);
}

TEST(QRExportSize, ExportScaleFollowsTheSidesShape)
{
    // EU sides fill 1004 × 650, US sides fit into 1050 × 600.
    EXPECT_DOUBLE_EQ(qrexport::exportPixelsPerPoint(kEUSide), 650.0 / 1133);
    EXPECT_DOUBLE_EQ(qrexport::exportPixelsPerPoint(kUSSide), 1050.0 / 1983);
    EXPECT_EQ(qrexport::exportPixelsPerPoint({ 0, 0 }), 0);
}

TEST(QRExportSize, ASmallCodeGrowsAboutItsCentreToTheMinimumModule)
{
    // A layout's 1100-unit box on an EU side: about 327 points, 2.06 export
    // pixels a module for 87 modules.
    gfx::Rect box { 400, 500, 327.5, 327.5 };
    auto grown = qrexport::legibleFrame(box, 87, kEUSide);
    EXPECT_NEAR(grown.width() * qrexport::exportPixelsPerPoint(kEUSide) / 87, qrexport::kMinimumModulePixels, 1e-9);
    EXPECT_DOUBLE_EQ(grown.width(), grown.height());
    EXPECT_NEAR(grown.midX(), box.midX(), 1e-9);
    EXPECT_NEAR(grown.midY(), box.midY(), 1e-9);
    // Large enough already: left as the layout has it.
    gfx::Rect large { 400, 500, 500, 500 };
    EXPECT_EQ(qrexport::legibleFrame(large, 87, kEUSide), large);
    // A non-square box keeps its proportions; its shorter side decides.
    auto wide = qrexport::legibleFrame({ 400, 500, 327.5, 318.6 }, 87, kEUSide);
    EXPECT_NEAR(wide.width() / wide.height(), 327.5 / 318.6, 1e-9);
    EXPECT_NEAR(wide.height() * qrexport::exportPixelsPerPoint(kEUSide) / 87, qrexport::kMinimumModulePixels, 1e-9);
}

TEST(QRExportSize, AGrownCodeStaysOnTheSide)
{
    // Near the right and bottom edges: growing would cut the code off.
    gfx::Rect box { 1751 - 340, 1133 - 340, 327.5, 327.5 };
    auto grown = qrexport::legibleFrame(box, 101, kEUSide);
    EXPECT_GT(grown.width(), box.width());
    EXPECT_NEAR(grown.maxX(), 1751, 1e-9);
    EXPECT_NEAR(grown.maxY(), 1133, 1e-9);
    // A box the layout lets run over the edge is only grown, not moved.
    gfx::Rect over { 1600, 100, 327.5, 327.5 };
    auto overGrown = qrexport::legibleFrame(over, 101, kEUSide);
    EXPECT_NEAR(overGrown.midX(), over.midX(), 1e-9);
}

}
