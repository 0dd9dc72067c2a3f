// Tests of the nine QR looks.
#include "templates/QRTemplates.h"

#include "platform/gfx/Context.h"
#include "platform/gfx/ImageContext.h"
#include "platform/kit/QRRenderer.h"
#include "tests/templates/QRScanning.h"

#include <gtest/gtest.h>

#include <string>

using namespace ornivel;

using kit::QRDocument;
using kit::QREyeShape;
using kit::QRErrorCorrection;
using kit::QRModuleShape;
using kit::QRPupilShape;

namespace {

// The tests share this content and correction level H, so only the applied style differs between
// documents. They read the resulting design and logo and draw nothing.
const std::string sampleVCard = "BEGIN:VCARD\nVERSION:2.1\nN:Jana Horvat\nORG:Lumen Studio\nTITLE:Art Director\n"
                                "TEL;WORK;VOICE:+386 1 234 5678\nEMAIL;WORK;INTERNET:jana@lumenstudio.example\n"
                                "URL:www.lumenstudio.example\nADR;WORK:;;Trubarjeva 12, Ljubljana\nEND:VCARD";

// A colour that has no RGBA form becomes four times -1, outside the 0 to 1 range of the expected
// values, so the comparison fails with a readable result instead of reading an empty optional.
gfx::RGBA rgba(const kit::QRFill& fill) { return fill.color.rgba().value_or(gfx::RGBA { -1, -1, -1, -1 }); }

// One row of the table below. The rows are filled by position, so a change to the order of these
// fields has to be made in each row too: "10, 0, true, false" means quiet zone, corner radius,
// logo, negated.
struct EndState {
    // Used twice, as the name handed to applyNamed and as the end of the test's name, so it has to
    // be unique and made of letters and digits.
    const char* name;
    QRModuleShape::Kind module;
    QREyeShape::Kind eye;
    QRPupilShape::Kind pupil;
    int quietZone;
    double cornerRadius;
    bool hasLogo;
    bool negated;
    gfx::RGBA background;
};

using MK = QRModuleShape::Kind;
using EK = QREyeShape::Kind;
using PK = QRPupilShape::Kind;
const gfx::RGBA navy { 0.149, 0.137, 0.208, 1 };
const gfx::RGBA white { 1, 1, 1, 1 };

// Carries no state; TEST_P needs it for the parameter type.
class QRTemplateEndState : public ::testing::TestWithParam<EndState> {};

}

TEST_P(QRTemplateEndState, PresetLeavesTheDesignItsLookNames)
{
    const auto& expected = GetParam();
    QRDocument document(sampleVCard, QRErrorCorrection::H);
    // Stops here when the name is unknown, since the checks below would then only describe an
    // untouched design.
    ASSERT_TRUE(QRTemplates::applyNamed(expected.name, document));
    const auto& d = document.design;
    EXPECT_EQ(d.moduleShape.kind, expected.module);
    EXPECT_EQ(d.eyeShape().kind, expected.eye);
    EXPECT_EQ(d.effectivePupilShape().kind, expected.pupil);
    EXPECT_EQ(d.additionalQuietZone, expected.quietZone);
    EXPECT_DOUBLE_EQ(d.backgroundCornerRadius, expected.cornerRadius);
    EXPECT_EQ(document.logo.has_value(), expected.hasLogo);
    EXPECT_EQ(d.negated, expected.negated);
    // Opacity is compared along with the colour: the background of temp7 is black at 0.5.
    EXPECT_EQ(rgba(d.backgroundFill), expected.background);
}

INSTANTIATE_TEST_SUITE_P(Presets, QRTemplateEndState,
    ::testing::Values(EndState { "temp1", MK::CurvedPixel, EK::RoundedPointingIn, PK::VerticalBars, 10, 0, true, false, navy },
        EndState { "temp2", MK::CurvedPixel, EK::HorizontalBars, PK::Pixels, 3, 6, true, false, white },
        EndState { "temp3", MK::CurvedPixel, EK::RoundedPointingIn, PK::Pixels, 5, 3, true, false, navy },
        EndState { "temp4", MK::CurvedPixel, EK::RoundedPointingIn, PK::Pixels, 2, 3, true, false, white },
        EndState { "temp5", MK::Circle, EK::Square, PK::Square, 6, 4, false, true, { 0.17, 0.22, 0.41, 1 } },
        EndState { "temp6", MK::RoundedEndIndent, EK::Shield, PK::Shield, 0, 0, false, false, white },
        EndState { "temp7", MK::CurvedPixel, EK::RoundedPointingIn, PK::VerticalBars, 3, 0, true, false, { 0, 0, 0, 0.5 } },
        EndState { "temp8", MK::CurvedPixel, EK::RoundedRect, PK::RoundedRect, 20, 45, true, false, white },
        EndState { "temp9", MK::CurvedPixel, EK::HorizontalBars, PK::Pixels, 2, 0, false, false, white }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QRTemplates, Temp4HasBlackModulesWithWarmEyesAndTheFaceSymbolLogo)
{
    QRDocument document(sampleVCard, QRErrorCorrection::H);
    QRTemplates::temp4(document);
    EXPECT_EQ(rgba(document.design.moduleFill), (gfx::RGBA { 0, 0, 0, 1 }));
    // Warm shades, dark enough that a camera finds the eyes on a white card.
    for (const auto& fill : { document.design.effectiveEyeFill(), document.design.effectivePupilFill() }) {
        // A missing colour would be four times -1 and fail the first check, as red would not
        // exceed green. The brightness limit lets a shade such as (0.8, 0.4, 0.1) through at about
        // 0.49 and stops a bright orange (1, 0.6, 0) at about 0.65, while the lower limit on red
        // keeps out shades close to black.
        auto c = rgba(fill);
        EXPECT_GT(c.red, c.green);
        EXPECT_GE(c.green, c.blue);
        EXPECT_LT(0.299 * c.red + 0.587 * c.green + 0.114 * c.blue, 0.55);
        EXPECT_GT(c.red, 0.4);
    }
    // The logo is optional, so its presence is settled before it is dereferenced.
    ASSERT_TRUE(document.logo);
    // Centred across, 0.4 + 0.2 / 2 = 0.5, and with its middle at 0.43 + 0.16 / 2 = 0.51 in the
    // other direction.
    EXPECT_EQ(document.logo->rect, (gfx::Rect { 0.4, 0.43, 0.2, 0.16 }));
    EXPECT_DOUBLE_EQ(document.logo->inset, 2);
    EXPECT_TRUE(document.logo->knocksOutModules);
}

TEST(QRTemplates, Temp5DrawsWhiteOffModulesWithEyesAndPupilsFollowingTheModules)
{
    QRDocument document(sampleVCard, QRErrorCorrection::H);
    QRTemplates::temp5(document);
    EXPECT_EQ(rgba(document.design.moduleFill), (gfx::RGBA { 1, 1, 1, 1 }));
    // Eyes and pupils must have no fill of their own, not a white one: that is what makes them
    // follow the modules.
    EXPECT_FALSE(document.design.eyeFill);
    EXPECT_FALSE(document.design.pupilFill);
    EXPECT_DOUBLE_EQ(document.design.moduleShape.insetFraction, 0.05);
    EXPECT_FALSE(document.design.moduleShape.randomInset);
}

TEST(QRTemplates, Temp6PaintsEverythingWithOneBlueToRedGradientAndShieldPupilsWithTheEyesCorners)
{
    QRDocument document(sampleVCard, QRErrorCorrection::H);
    QRTemplates::temp6(document);
    const auto& fill = document.design.moduleFill;
    ASSERT_TRUE(fill.isGradient);
    // The count is asserted because the two stops are then read by index.
    ASSERT_EQ(fill.gradient.stops().size(), 2u);
    EXPECT_EQ(fill.gradient.stops()[0].color.rgba(), (gfx::RGBA { 0, 0, 1, 1 }));
    EXPECT_EQ(fill.gradient.stops()[1].color.rgba(), (gfx::RGBA { 1, 0, 0, 1 }));
    EXPECT_EQ(fill.start, (gfx::Point { 0, 0 }));
    // Start and end share x = 0, so the colour changes along y alone, from blue at 0 to red at 1.
    EXPECT_EQ(fill.end, (gfx::Point { 0, 1 }));
    EXPECT_FALSE(document.design.eyeFill);
    auto pupil = document.design.effectivePupilShape();
    // Just one diagonal pair of corners is set, top right and bottom left.
    EXPECT_FALSE(pupil.corners.topLeft);
    EXPECT_TRUE(pupil.corners.topRight);
    EXPECT_TRUE(pupil.corners.bottomLeft);
    EXPECT_FALSE(pupil.corners.bottomRight);
}

TEST(QRTemplates, NamesThatOnlyResembleAStyleApplyNothing)
{
    // Near misses of a valid name: other case, a space at either end, the numbers on both sides of
    // 1 to 9, nothing at all and the bare prefix. Matching has to be exact.
    for (const char* name : { "Temp1", " temp1", "temp1 ", "temp0", "temp10", "", "TEMP9", "temp" }) {
        // A new document for each name, so nothing an earlier pass changed can hide or cause a
        // failure.
        QRDocument document(sampleVCard, QRErrorCorrection::H);
        EXPECT_FALSE(QRTemplates::applyNamed(name, document)) << '"' << name << '"';
        const auto& d = document.design;
        // Returning false is not enough: the design must still be the plain one, black square
        // modules on white without quiet zone or logo.
        EXPECT_EQ(d.moduleShape.kind, MK::Square);
        EXPECT_EQ(d.eyeShape().kind, EK::Square);
        EXPECT_EQ(rgba(d.moduleFill), (gfx::RGBA { 0, 0, 0, 1 }));
        EXPECT_EQ(rgba(d.backgroundFill), white);
        EXPECT_EQ(d.additionalQuietZone, 0);
        EXPECT_FALSE(document.logo);
    }
}
