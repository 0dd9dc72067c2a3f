// Tests how far a frame drawn over what changed may differ from the whole frame: a level where it repainted, nothing elsewhere.
#include "platform/gfx/Context.h"
#include "platform/gfx/LargeBitmaps.h"
#include "platform/ui/DamageCheck.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>

namespace {

struct Difference {
    const char* name;
    int x, y;      // the pixel the frame on screen draws otherwise
    int levels;    // by how much, in each colour channel
    bool allowed;
};

void PrintTo(const Difference& difference, std::ostream* out) { *out << difference.name; }

// The frame repainted the left half of a 20 x 10 window.
const std::vector<gfx::Rect> kRepainted { { 0, 0, 10, 10 } };

const Difference kDifferences[] = {
    { "ALevelWhereRepainted", 4, 5, 1, true },
    { "TwoLevelsWhereRepainted", 4, 5, 2, false },
    { "ALevelWhereNothingWasRepainted", 15, 5, 1, false },
    { "ALevelJustPastTheRepaintedEdge", 10, 5, 1, false },
};

void setGrey(cairo_surface_t* surface, int x, int y, int level)
{
    cairo_surface_flush(surface);
    auto* row = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface));
    auto channel = std::uint32_t(level);
    row[x] = 0xFF000000u | channel << 16 | channel << 8 | channel;
    cairo_surface_mark_dirty(surface);
}

// Fills the target and the check's whole frame alike, then makes one pixel
// of the target differ, and compares.
void compareWithOneDifference(const Difference& difference)
{
    cairo_surface_t* target = gfx::createImageSurface(CAIRO_FORMAT_RGB24, 20, 10);
    {
        gfx::Context screen(target);
        cairo_set_source_rgb(screen.cairo(), 0.25, 0.25, 0.25);
        cairo_paint(screen.cairo());
        screen.flush();
        ui::DamageCheck check(screen);
        setGrey(target, difference.x, difference.y, 64 + difference.levels);
        check.compare(kRepainted, 0, "the whole frame");
    }
    cairo_surface_destroy(target);
}

class DamageCheckTolerance : public ::testing::TestWithParam<Difference> {};
INSTANTIATE_TEST_SUITE_P(Differences, DamageCheckTolerance, ::testing::ValuesIn(kDifferences), [](auto& info) { return std::string(info.param.name); });

TEST_P(DamageCheckTolerance, AllowsOnlyClipRoundingWhereTheFrameRepainted)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto& difference = GetParam();
    if (difference.allowed)
        compareWithOneDifference(difference);
    else
        EXPECT_DEATH(compareWithOneDifference(difference), "differs from the whole frame");
}

}
