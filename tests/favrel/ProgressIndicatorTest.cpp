// Tests of the overlay's bar and round progress drawings.
#include "favrel/BarProgressView.h"
#include "favrel/RoundProgressView.h"
#include "platform/gfx/Image.h"

#include <gtest/gtest.h>

namespace {

// Renders a view the way a window shows it (y down, one pixel a point) and
// answers alpha at pixels, top row first.
class Canvas {
public:
    Canvas(ui::View& view, int width, int height) : m_image(view.snapshotImage(1))
    {
        EXPECT_EQ(m_image.pixelWidth(), width);
        EXPECT_EQ(m_image.pixelHeight(), height);
    }
    int alpha(int x, int y) const { return int(m_image.pixelARGB(x, y) >> 24); }

private:
    gfx::Image m_image;
};

struct BarCase {
    double progress;
    int filledX;   // a pixel on the middle row inside the fill
    int emptyX;    // a pixel on the middle row inside the track, not filled
};

class BarProgressDrawing : public ::testing::TestWithParam<BarCase> { };

TEST_P(BarProgressDrawing, FillsTheFractionOfTheTrack)
{
    auto bar = favrel::BarProgressView::create();
    bar->setProgress(GetParam().progress);
    Canvas canvas(*bar, 120, 20);
    if (GetParam().filledX >= 0) {
        EXPECT_EQ(canvas.alpha(GetParam().filledX, 10), 255);
    }
    if (GetParam().emptyX >= 0) {
        EXPECT_EQ(canvas.alpha(GetParam().emptyX, 10), 0);
    }
    // The track outline is drawn whatever the progress.
    EXPECT_GT(canvas.alpha(60, 2), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, BarProgressDrawing,
    ::testing::Values(BarCase { 0, -1, 6 },          // only the track
        BarCase { 0.01, 8, 12 },                      // the whole left end, up to x = 10
        BarCase { 0.5, 58, 62 },                      // straight edge at x = 60
        BarCase { 1, 113, -1 }));                     // the right end up to its tip

TEST(RoundProgressDrawing, PieFillsTheClockwiseFractionFromTheTop)
{
    auto round = favrel::RoundProgressView::create();
    round->setProgress(0.25);
    Canvas canvas(*round, 37, 37);
    // The first quarter (top to right) is covered at radius ~16.5; the
    // opposite quarter holds only the faint track inside the outline.
    EXPECT_EQ(canvas.alpha(18 + 11, 18 - 11), 255);
    EXPECT_EQ(canvas.alpha(18 - 11, 18 + 11), 0);
}

TEST(RoundProgressDrawing, AnnularDrawsATrackAndTheProgressRing)
{
    auto round = favrel::RoundProgressView::create();
    round->setAnnular(true);
    round->setProgress(0.5);
    Canvas canvas(*round, 37, 37);
    EXPECT_EQ(canvas.alpha(35, 18), 255);        // right side: progress, opaque
    const int track = canvas.alpha(1, 18);       // left side: the 0.1 track
    EXPECT_GT(track, 10);
    EXPECT_LT(track, 50);
    EXPECT_EQ(canvas.alpha(18, 18), 0);          // a ring, not a pie
}

}
