// Text layout warmed up on a worker: the thread that asked lays out and draws
// exactly what it would have without the warm-up, and its first layout takes
// the worker's context only once the worker is done with it.
#include "PixelCounts.h"

#include "platform/gfx/ImageContext.h"
#include "platform/gfx/TextLayout.h"
#include "platform/gfx/TextLayoutWarmUp.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

using namespace gfx;

namespace {

struct Drawn {
    Image image;
    Size size;
    int lines { 0 };
};

// Lays out and draws `text` on a thread of its own, whose text layout context
// is new; the thread first warms up `warmed` when given.
Drawn drawOnNewThread(const AttributedString& text, const std::optional<std::vector<Font>>& warmed)
{
    Drawn drawn;
    std::thread([&] {
        if (warmed)
            warmUpTextLayout([fonts = *warmed] { return fonts; });
        TextLayout layout(text, { 150.0 });
        ImageContext canvas({ 170, 90 }, true, 2);
        canvas.context().setFillColor(Color::white());
        canvas.context().fillRect({ 0, 0, 170, 90 });
        layout.draw(canvas.context(), { 10, 10 });
        drawn = { canvas.image(), layout.size(), layout.lineCount() };
    }).join();
    return drawn;
}

AttributedString inFont(const char* text, const Font& font)
{
    TextAttributes attributes;
    attributes.font = font;
    return AttributedString(text, attributes);
}

struct DrawCase {
    const char* name;
    AttributedString text;
};

void PrintTo(const DrawCase& drawCase, std::ostream* out)
{
    *out << drawCase.name;
}

class WarmedTextDraws : public ::testing::TestWithParam<DrawCase> {};

}

// The gallery's fonts are the ones warmed; a font left out and a string that
// mixes both must come out the same too.
INSTANTIATE_TEST_SUITE_P(Table, WarmedTextDraws,
    ::testing::Values(DrawCase { "ButtonTitle", inFont("Create a card", Font::systemFont(15)) },
        DrawCase { "Label", inFont("Settings and a line long enough to wrap", Font::systemFont(17)) },
        DrawCase { "FontNotWarmed", inFont("Web", Font::boldSystemFont(21)) },
        DrawCase { "WarmedAndNot", [] {
                      auto text = inFont("Plain ", Font::systemFont(17));
                      text.append(inFont("bold", Font::named("AvenirNext-Medium", 15)));
                      return text;
                  }() }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(WarmedTextDraws, TheSamePixelsAsWithoutTheWarmUp)
{
    std::vector<Font> warmed { Font::systemFont(17), Font::systemFont(15) };
    Drawn cold = drawOnNewThread(GetParam().text, std::nullopt);
    Drawn warm = drawOnNewThread(GetParam().text, warmed);
    ASSERT_FALSE(cold.image.isNull());
    ASSERT_EQ(warm.image.pixelWidth(), cold.image.pixelWidth());
    ASSERT_EQ(warm.image.pixelHeight(), cold.image.pixelHeight());
    EXPECT_EQ(warm.size.width, cold.size.width);
    EXPECT_EQ(warm.size.height, cold.size.height);
    EXPECT_EQ(warm.lines, cold.lines);
    EXPECT_EQ(differingPixels(warm.image, cold.image), 0);
}

TEST(TextLayoutWarmUp, TheFirstLayoutWaitsForTheWorkerToFinish)
{
    std::atomic<bool> listedOnWorker { false };
    std::atomic<bool> laidOut { false };
    std::atomic<bool> laidOutBeforeWorkerWasDone { false };
    std::thread([&] {
        auto asking = std::this_thread::get_id();
        warmUpTextLayout([&] {
            listedOnWorker = std::this_thread::get_id() != asking;
            // Holds the worker a while: a layout that did not wait for it
            // would be over before it goes on.
            auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
            while (!laidOut && std::chrono::steady_clock::now() < until)
                std::this_thread::yield();
            laidOutBeforeWorkerWasDone = laidOut.load();
            return std::vector<Font> { Font::systemFont(17) };
        });
        TextLayout layout(inFont("Create a card", Font::systemFont(17)));
        EXPECT_EQ(layout.lineCount(), 1);
        laidOut = true;
    }).join();
    EXPECT_TRUE(listedOnWorker);
    EXPECT_FALSE(laidOutBeforeWorkerWasDone);
}

TEST(TextLayoutWarmUp, AThreadThatLaidOutTextAlreadyIsNotWarmedUp)
{
    std::atomic<bool> listed { false };
    std::thread([&] {
        TextLayout layout(inFont("Settings", Font::systemFont(17)));
        warmUpTextLayout([&] {
            listed = true;
            return std::vector<Font> { Font::systemFont(17) };
        });
    }).join();
    // The worker would have listed the fonts before the thread ended: a
    // thread waits for its warm-up when it ends.
    EXPECT_FALSE(listed);
}
