// Tests that a label's glyphs draw whole inside its text view.
#include "TextFixture.h"

#include "editor/text/QVStickerLabelView.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/TextLayout.h"
#include "tests/support/TestEnvironment.h"

#include <fstream>

using namespace ornivel;

namespace {

struct InkCase {
    const char* fontName;
    double size;
    const char* text;
    gfx::TextAlignment alignment { gfx::TextAlignment::Center };
};

void PrintTo(const InkCase& c, std::ostream* out)
{
    *out << c.fontName << " " << c.size << " \"" << c.text << "\" aligned " << static_cast<int>(c.alignment);
}

// The rows and columns of a rendered picture that hold dark pixels.
struct InkBox {
    int top { -1 }, bottom { -1 }, left { -1 }, right { -1 };
};

InkBox darkPixels(const gfx::Image& picture)
{
    InkBox box;
    for (int y = 0; y < picture.pixelHeight(); ++y) {
        for (int x = 0; x < picture.pixelWidth(); ++x) {
            if ((picture.pixelARGB(x, y) & 0xff) > 0x80)
                continue;
            if (box.top < 0)
                box.top = y;
            box.bottom = y;
            box.left = box.left < 0 ? x : std::min(box.left, x);
            box.right = std::max(box.right, x);
        }
    }
    return box;
}

class LabelInk : public TextFixture, public ::testing::WithParamInterface<InkCase> {};

// A label sized to its text shows every glyph whole, also in the faces
// whose tallest glyphs rise above the line the layout gives them, and in the
// slanted and script faces whose letters reach past their lines' ends.
TEST_P(LabelInk, TheTextsGlyphsDrawWholeInsideTheTextView)
{
    auto param = GetParam();
    auto label = QVStickerLabelView::create({ 0, 0, 300, 120 });
    window->addSubview(label);
    auto& text = *label->labelTextView;
    text.setStrokeWidth(0);
    text.setForegroundColor(gfx::Color::black());
    text.setText(param.text);
    text.setFontName(param.fontName);
    text.setFontSize(param.size);
    text.setTextAlignment(param.alignment);
    label->refitToText();
    host.runUntilIdle();

    text.setBackgroundColor(gfx::Color::white());
    auto picture = text.snapshotImage(1, true);
    ASSERT_FALSE(picture.isNull());
    auto png = picture.pngData();
    std::ofstream(testsupport::artifactPath(std::string("label-ink-") + param.fontName + ".png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));

    auto drawn = darkPixels(picture);
    ASSERT_GE(drawn.top, 0) << "no text drawn";
    // No glyph reaches the edges where the view's drawing stops.
    EXPECT_GT(drawn.top, 0) << "top inset " << text.textContainerInset().top;
    EXPECT_LT(drawn.bottom, picture.pixelHeight() - 1);
    // The tops are drawn where the glyphs' outlines put them, not cut off.
    gfx::TextLayout layout(text.attributedText(), { text.bounds().width() });
    // Nor are the letters that lean or reach past the ends of their lines:
    // the drawn ink is as wide as the outlines (less its faint edge pixels).
    EXPECT_GE(drawn.right - drawn.left + 1, layout.inkRect().width() - 2)
        << "ink drawn from x " << drawn.left << " to " << drawn.right << " of " << picture.pixelWidth();
    double inkTop = text.textContainerInset().top + layout.inkRect().minY();
    EXPECT_NEAR(drawn.top, inkTop, 1.5) << "top inset " << text.textContainerInset().top;
}

INSTANTIATE_TEST_SUITE_P(Faces, LabelInk, ::testing::Values(
    InkCase { "Futura-Bold", 254, "Caf\u00e9 \u00d8rsted" },
    InkCase { "HelveticaNeue", 127, "Good cards" },
    InkCase { "HelveticaNeue", 60, "\u00c5se \u00c9clair" },
    InkCase { "Courier-Bold", 80, "Bold Ideas" },
    InkCase { "Verdana", 63, "Zo\u00eb \u00c5ngstr\u00f6m" },
    InkCase { "AvenirNext-Medium", 90, "Hold fast" },
    InkCase { "KaushanScript-Regular", 120, "Caf\u00e9 \u00d1and\u00fa" },
    InkCase { "KaushanScript-Regular", 90, "fly jig", gfx::TextAlignment::Left },
    InkCase { "KaushanScript-Regular", 90, "Position", gfx::TextAlignment::Right },
    InkCase { "Georgia-Italic", 100, "fjord", gfx::TextAlignment::Left },
    InkCase { "HelveticaNeue-Italic", 110, "Cliff", gfx::TextAlignment::Right }),
    [](const auto& info) {
        std::string name = info.param.fontName;
        std::erase(name, '-');
        return name + std::to_string(info.index);
    });

}
