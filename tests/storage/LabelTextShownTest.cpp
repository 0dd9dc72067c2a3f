// Tests of the part of a long label text a card lays out.
#include "storage/LabelTextShown.h"

#include <gtest/gtest.h>

#include <string>

using namespace ornivel;

namespace {

// Builds the text from whole pieces, so a multi-byte character counts once in times, however many
// bytes it takes.
std::string repeated(std::string_view piece, size_t times)
{
    std::string text;
    for (size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

constexpr size_t kMost = labeltext::kMostCharactersShown;

struct ShownCase {
    const char* name;
    std::string text;
    std::string shown;
};

// GoogleTest calls this to describe a parameter, which keeps the very long texts out of its
// output.
void PrintTo(const ShownCase& c, std::ostream* out) { *out << c.name; }

class LabelTextShown : public ::testing::TestWithParam<ShownCase> {};

// In the last case "x" uses one place, so only kMost - 1 of the kMost four-byte characters still
// fit. The odd byte in front also puts their boundaries off multiples of four.
INSTANTIATE_TEST_SUITE_P(Texts, LabelTextShown,
    ::testing::Values(ShownCase { "Empty", "", "" },
        ShownCase { "ShortTextWhole", "Ada Lovelace\nAnalyst", "Ada Lovelace\nAnalyst" },
        ShownCase { "ExactlyTheBoundWhole", repeated("a", kMost), repeated("a", kMost) },
        ShownCase { "OneMoreIsCut", repeated("a", kMost + 1), repeated("a", kMost) },
        // Two-byte and four-byte characters count once each and are never cut in two.
        ShownCase { "TwoByteCharacters", repeated("\u00e9", kMost + 3), repeated("\u00e9", kMost) },
        ShownCase { "FourByteCharactersAfterOneByte", "x" + repeated("\U0001F600", kMost), "x" + repeated("\U0001F600", kMost - 1) }),
    [](auto& info) { return std::string(info.param.name); });

}

TEST_P(LabelTextShown, KeepsTheFirstCharactersACardCanShow)
{
    EXPECT_EQ(labeltext::shownPart(GetParam().text), GetParam().shown);
}
