// Tests of the face a premade layout's text is drawn in when the layout names a symbol or missing face.
#include "templates/LayoutTextFace.h"

#include <gtest/gtest.h>

using namespace ornivel::templates;

namespace {

struct FaceCase {
    const char* face;
    const char* contactFace;
    const char* drawnIn;
};

class LayoutTextFace : public ::testing::TestWithParam<FaceCase> { };

TEST_P(LayoutTextFace, ASymbolOrMissingFaceGivesWayToTheContactFaceThenTheSystemFace)
{
    EXPECT_EQ(readableLayoutFace(GetParam().face, GetParam().contactFace), GetParam().drawnIn);
}

INSTANTIATE_TEST_SUITE_P(Table, LayoutTextFace,
    ::testing::Values(
        // The company and slogan of layouts 24, 60 and 67: Zapf Dingbats, contacts in Verdana.
        FaceCase { "ZapfDingbatsITC", "Verdana", "Verdana" },
        // A face that draws letters is kept, whatever the contact face.
        FaceCase { "Beuron-Regular", "Verdana", "Beuron-Regular" },
        FaceCase { "Verdana", "ZapfDingbatsITC", "Verdana" },
        // A face the machine does not have.
        FaceCase { "NoSuchFace-Regular", "Verdana", "Verdana" },
        // The contact face does not read either: the system's text face.
        FaceCase { "ZapfDingbatsITC", "ZapfDingbatsITC", ".SFUI-Regular" },
        FaceCase { "ZapfDingbatsITC", "", ".SFUI-Regular" },
        FaceCase { "", "", ".SFUI-Regular" }),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

}
