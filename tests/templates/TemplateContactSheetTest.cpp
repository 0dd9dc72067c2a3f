// Contact sheets of every layout's front and back.
#include "templates/TemplatePreview.h"

#include "platform/gfx/Context.h"
#include "platform/gfx/ImageContext.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/TextField.h"
#include "templates/PremadeLayoutTable.h"
#include "tests/platform/ui/UiFixture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/templates/QRScanning.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

using namespace ornivel;

using namespace templates;

namespace {

// The template picker's cell on a 414-point phone at the US card size.
constexpr double cellWidth = 414 / 1.2;
// 345 points of width give a height of about 197.14, a fraction that returns in the places on the
// sheets.
constexpr double cellHeight = cellWidth / 1.75;
// Pixels per point: each card is rendered 690 pixels wide.
constexpr double sheetScale = 2;

// Every text is filled in, so that a layout leaves no line out for want of content. The values go
// in by position.
PreviewTexts sampleForm()
{
    return { "Lumen Studio", "Design that speaks", "Jana Horvat", "Art Director", "+386 1 234 5678",
        "Trubarjeva 12, Ljubljana", "jana@lumenstudio.com", "www.lumenstudio.com", "Mon–Fri 9–17" };
}

// One layout's two sides, kept for the whole suite, with the places where its text crossed the
// card's edge.
struct RenderedLayout {
    gfx::Image front, back;
    // Texts whose ink leaves the card: "<layout> <side> <tag>".
    std::vector<std::string> outside;
};

// Finds the box around the pixels a field really draws, in the coordinates of the field's parent,
// since the frame alone says little about where letters end. A field that draws nothing has no
// box.
std::optional<gfx::Rect> inkOf(ui::TextField& field)
{
    constexpr double scale = 3;
    auto ink = field.snapshotImage(scale, false);
    // The limits start inside out, so the first inked pixel sets all four, and a maxX still at -1
    // means that none was found.
    int minX = ink.pixelWidth(), minY = ink.pixelHeight(), maxX = -1, maxY = -1;
    for (int y = 0; y < ink.pixelHeight(); ++y)
        for (int x = 0; x < ink.pixelWidth(); ++x)
            if ((ink.pixelARGB(x, y) >> 24) > 40) {
                // Pixels with an alpha of 40 or less are passed over, so the faint rim of a letter
                // does not widen the box.
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    if (maxX < 0)
        return std::nullopt;
    auto frame = field.frame();
    // The last inked pixel belongs to the box, hence the + 1: ink from pixel 6 to pixel 11 is 6
    // pixels, 2 points wide, and begins 2 points inside the frame.
    return gfx::Rect { frame.minX() + minX / scale, frame.minY() + minY / scale, (maxX - minX + 1) / scale,
        (maxY - minY + 1) / scale };
}

// Renders both sides of each layout once for the whole suite, because that is the costly part; the
// tests then only read the shared list.
class ContactSheet : public UiFixture {
protected:
    static void SetUpTestSuite()
    {
        auto layouts = premadeLayouts();
        // The table's size is fixed here on purpose of the sheets: a layout added or removed has
        // to change this number as well.
        ASSERT_EQ(layouts.size(), 139u);
        // One geometry serves all the renders, as each cell has the same size.
        PreviewGeometry geometry;
        for (const auto& layout : layouts) {
            RenderedLayout rendered;
            for (bool back : { false, true }) {
                auto cell = ui::CollectionViewCell::create("Cell");
                cell->setFrame({ 0, 0, cellWidth, cellHeight });
                renderLayoutPreview(layout, back, sampleForm(), {}, geometry, *cell);
                // Frames and pictures are read next, so the layout has to be settled first.
                cell->layoutIfNeeded();
                (back ? rendered.back : rendered.front) = cell->snapshotImage(sheetScale, true);
                // The offset and size are filled in while rendering, so they can be dereferenced
                // only after the call above.
                gfx::Rect card { *geometry.premadeLogoXOffset, 0, geometry.premadeLogoSize->width, geometry.premadeLogoSize->height };
                for (const auto& view : cell->subviews())
                    if (auto field = std::dynamic_pointer_cast<ui::TextField>(view))
                        if (auto ink = inkOf(*field); ink && !card.contains(*ink))
                            rendered.outside.push_back(std::to_string(*layout.place) + (back ? " back " : " front ")
                                + std::to_string(field->tag()));
            }
            // Added in table order, so an index into this list is also the index into the table.
            renders().push_back(std::move(rendered));
        }
    }
    static void TearDownTestSuite() { renders().clear(); }
    static std::vector<RenderedLayout>& renders()
    {
        // Built on first use and emptied when the suite ends, so the pictures do not stay in
        // memory for later suites.
        static std::vector<RenderedLayout> all;
        return all;
    }
};

// Mean difference of two pictures' channels, 0…255, on a coarse grid.
double difference(const gfx::Image& a, const gfx::Image& b)
{
    // Both pictures must have the same size, since the second is read at the first one's
    // coordinates. Every sixth pixel each way is compared, about 7,600 points for a card, by red,
    // green and blue but not alpha.
    double sum = 0;
    int samples = 0;
    for (int y = 2; y < a.pixelHeight(); y += 6)
        for (int x = 2; x < a.pixelWidth(); x += 6) {
            uint32_t p = a.pixelARGB(x, y), q = b.pixelARGB(x, y);
            for (int c = 0; c < 24; c += 8)
                sum += std::abs(static_cast<int>((p >> c) & 255) - static_cast<int>((q >> c) & 255));
            samples += 3;
        }
    return sum / samples;
}

// Mean difference, 0…255, between a picture and the part of a sheet whose
// top-left pixel is at (left, top), on a coarse grid.
double differenceAt(const gfx::Image& sheet, int left, int top, const gfx::Image& picture)
{
    double sum = 0;
    int samples = 0;
    // Two pixels are left out along each edge, where a card drawn at a fractional place mixes with
    // the grey around it.
    for (int y = 2; y < picture.pixelHeight() - 2; y += 6)
        for (int x = 2; x < picture.pixelWidth() - 2; x += 6) {
            // A place that runs off the sheet counts as the greatest possible difference, so it
            // can never pass as a match.
            if (left + x >= sheet.pixelWidth() || top + y >= sheet.pixelHeight())
                return 255;
            uint32_t p = sheet.pixelARGB(left + x, top + y), q = picture.pixelARGB(x, y);
            for (int c = 0; c < 24; c += 8)
                sum += std::abs(static_cast<int>((p >> c) & 255) - static_cast<int>((q >> c) & 255));
            samples += 3;
        }
    return samples ? sum / samples : 255;
}

// Where pair k of a sheet lies, in points: the front's top-left corner.
gfx::Point pairPlace(size_t k, int columns)
{
    // saveSheet uses the same two values. They have to change together, or the test would look for
    // cards where none were drawn.
    constexpr double gap = 12, label = 18;
    double pairWidth = 2 * cellWidth + gap, rowHeight = cellHeight + label + gap;
    // With two columns, pair 3 lies in column 1 and row 1: x is 12 + 726 = 738, and y is 12 +
    // 227.14 + 18, about 257.14.
    return { gap + (k % columns) * (pairWidth + 2 * gap), gap + (k / columns) * rowHeight + label };
}

// Draws up to count layouts from first on, saves the sheet under the given name and also returns
// it. first must not exceed the list's size, because the remainder is computed unsigned.
gfx::Image saveSheet(const std::vector<RenderedLayout>& all, size_t first, size_t count, const std::string& name, int columns,
    double scale)
{
    constexpr double gap = 12, label = 18;
    double pairWidth = 2 * cellWidth + gap, rowHeight = cellHeight + label + gap;
    // The last sheet is shorter: from layout 132 on, 7 of the 139 remain.
    size_t n = std::min(count, all.size() - first);
    // Rounds up, so 7 pairs in two columns get 4 rows.
    int rows = static_cast<int>((n + columns - 1) / columns);
    gfx::ImageContext sheet({ columns * (pairWidth + 2 * gap), rows * rowHeight + gap }, true, scale);
    auto& context = sheet.context();
    context.setFillColor(gfx::Color::rgb(0.55, 0.57, 0.6));
    context.fillRect({ 0, 0, sheet.size().width, sheet.size().height });
    for (size_t k = 0; k < n; ++k) {
        auto place = pairPlace(k, columns);
        // pairPlace gives the top of the card, so the label's height is taken off again to reach
        // the top of the row.
        double x = place.x, y = place.y - label;
        context.drawImage(all[first + k].front, gfx::Rect { x, y + label, cellWidth, cellHeight });
        context.drawImage(all[first + k].back, gfx::Rect { x + cellWidth + gap, y + label, cellWidth, cellHeight });
        // Each pair's layout number, as a bar of its digits' width: the sheet's order is the table's.
        context.setFillColor(gfx::Color::white());
        // Layout 7 gets a bar of 12 points, layout 42 one of 16 and layout 105 one of 20.
        context.fillRect({ x, y + 4, 8.0 + 4 * std::to_string(first + k).size(), 8 });
    }
    templatetests::saveArtifact(sheet.image(), name);
    return sheet.image();
}

}

TEST_F(ContactSheet, AllLayoutsFrontAndBackAreKeptAsSheets)
{
    const auto& all = renders();
    // Everything at a glance, six pairs to a row; this sheet is saved but not compared.
    saveSheet(all, 0, all.size(), "template-previews-all.png", 6, 1);
    // Closer looks, twelve layouts a sheet, drawn at the renders' own scale:
    // each layout's front and back stand in their places, in table order.
    for (size_t first = 0; first < all.size(); first += 12) {
        std::ostringstream name;
        name << "template-previews-" << first << "-" << std::min(first + 11, all.size() - 1) << ".png";
        auto sheet = saveSheet(all, first, 12, name.str(), 2, sheetScale);
        // The check reads the saved file back, so it covers writing the sheet as well as drawing
        // it.
        auto kept = gfx::Image::fromFile(testsupport::artifactPath(name.str()));
        ASSERT_FALSE(kept.isNull()) << name.str() << " was not kept";
        EXPECT_EQ(kept.pixelWidth(), sheet.pixelWidth());
        size_t count = std::min<size_t>(12, all.size() - first);
        for (size_t k = 0; k < count; ++k) {
            auto place = pairPlace(k, 2);
            int left = int(std::lround(place.x * sheetScale)), top = int(std::lround(place.y * sheetScale));
            // The 12 is the gap between front and back, as in saveSheet.
            int backLeft = int(std::lround((place.x + cellWidth + 12) * sheetScale));
            // The pictures are drawn at fractional places, so they come back a
            // little resampled: each place shows its own layout, closer to it
            // than to any other layout of the sheet.
            double front = differenceAt(kept, left, top, all[first + k].front);
            double back = differenceAt(kept, backLeft, top, all[first + k].back);
            EXPECT_LT(front, 10) << "layout " << first + k << " front";
            EXPECT_LT(back, 10) << "layout " << first + k << " back";
            for (size_t other = 0; other < count; ++other) {
                if (other == k)
                    continue;
                // Front and back are judged by their sum, so two layouts that share one side are
                // still told apart by the other.
                EXPECT_LT(front + back, differenceAt(kept, left, top, all[first + other].front)
                        + differenceAt(kept, backLeft, top, all[first + other].back))
                    << "layout " << first + k << "'s place shows layout " << first + other;
            }
        }
    }
}

TEST_F(ContactSheet, NoTwoLayoutsRenderAlike)
{
    const auto& all = renders();
    double closest = 1e9;
    std::string pair;
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j) {
            // Two means added, so the scale runs to 510 and the limit of 4 applies to both sides
            // together.
            double d = difference(all[i].front, all[j].front) + difference(all[i].back, all[j].back);
            // The nearest pair is remembered even when all pass, to show how much room is left
            // above the limit.
            if (d < closest)
                closest = d, pair = std::to_string(i) + " and " + std::to_string(j);
            EXPECT_GT(d, 4) << "layouts " << i << " and " << j << " look alike";
        }
    std::cout << "closest pair: " << pair << " (" << closest << ")\n";
}

TEST_F(ContactSheet, EveryTextLiesInsideTheCard)
{
    // The table places layout 105's extra line mostly below the card's lower
    // edge; it is the one text allowed out.
    std::vector<std::string> outside;
    for (const auto& rendered : renders())
        outside.insert(outside.end(), rendered.outside.begin(), rendered.outside.end());
    // The whole list is compared, so the test fails for a new text outside and also when the known
    // one moves back in.
    EXPECT_EQ(outside, (std::vector<std::string> { "105 back 39" }));
}
