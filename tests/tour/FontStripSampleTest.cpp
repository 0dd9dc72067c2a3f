// The font strip's two-line samples fit their rows: shrunk, not cut, on a
// phone and a tablet, with the size column shown or hidden.
#include "tests/platform/ui/UiFixture.h"
#include "tests/support/ScreenChecker.h"
#include "tests/support/TestEnvironment.h"

#include "editor/text/FPFontPickerView.h"
#include "platform/ui/Label.h"

#include <functional>

using namespace ornivel;

namespace {

// One row of the table below. sampleSize is the sample's font size in points before shrinking, so
// the test uses it as the upper bound and half of it as the lower.
struct StripCase {
    const char* profile;
    bool sizeComponentHidden;
    double sampleSize;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StripCase.
void PrintTo(const StripCase& strip, std::ostream* out)
{
    *out << strip.profile << (strip.sizeComponentHidden ? ", size column hidden" : ", size column shown");
}

class FontStripSample : public UiFixture, public ::testing::WithParamInterface<StripCase> { };

// Walks the tree depth first and appends to the vector without clearing it. The view is
// dereferenced, so it must not be null.
void collectLabels(const std::shared_ptr<ui::View>& view, std::vector<std::shared_ptr<ui::Label>>& into)
{
    if (auto label = std::dynamic_pointer_cast<ui::Label>(view))
        into.push_back(label);
    for (const auto& subview : view->subviews())
        collectLabels(subview, into);
}

TEST_P(FontStripSample, TheSampleShrinksToFitItsRowAndNoMore)
{
    auto param = GetParam();
    // The profile is chosen before the window is made, because the window takes its size from the
    // main screen's bounds.
    ui::Screen::main().useProfile(*ui::DeviceProfile::named(param.profile));
    window = ui::Window::create(ui::Screen::main().bounds());
    window->makeKeyAndVisible();
    auto strip = FPFontPickerView::create();
    strip->setSizeComponentHidden(param.sizeComponentHidden);
    strip->setCenter({ strip->center().x, 300 });
    window->addSubview(strip);
    host.runUntilIdle();
    host.advance(0.2);

    std::vector<std::shared_ptr<ui::Label>> labels;
    collectLabels(strip, labels);
    int samples = 0;
    for (const auto& label : labels) {
        // The match is exact, including the space before the line break. Labels with other texts
        // are passed over.
        if (label->text() != "Sample \nText")
            continue;
        ++samples;
        auto box = label->bounds().size;
        auto needed = label->sizeThatFits({ 0, 0 });
        EXPECT_LE(needed.height, box.height) << "two lines at " << label->font().pointSize() << " pt in a row " << box.height << " thick";
        // For the 18 point case the font may end anywhere from 9 to 18 points; the 1e-9 absorbs
        // rounding.
        EXPECT_GE(label->font().pointSize(), param.sampleSize * 0.5 - 1e-9) << "shrunk past the label's minimum scale";
        EXPECT_LE(label->font().pointSize(), param.sampleSize + 1e-9);
    }
    // Without this count the loop would pass even if no label matched the sample text.
    EXPECT_EQ(samples, 5);

    testsupport::ScreenChecker checker;
    // Only cut text fails here; findings of other kinds are ignored.
    for (const auto& finding : checker.check(*window))
        EXPECT_NE(finding.fault, testsupport::ScreenFault::TextCutOff) << finding.view << ": " << finding.detail;
    host.writeScreen(testsupport::artifactPath(std::string("font-strip-") + param.profile
        + (param.sizeComponentHidden ? "-wide" : "-narrow") + ".png"), 2);
}

INSTANTIATE_TEST_SUITE_P(Profiles, FontStripSample,
    ::testing::Values(StripCase { "iphone-xr", false, 18 }, StripCase { "iphone-xr", true, 18 },
        StripCase { "iphone-se", false, 16 }, StripCase { "ipad-pro-11", false, 20 }, StripCase { "ipad-pro-11", true, 20 }),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores in these names, so "iphone-xr"
        // with the column hidden becomes "iphone_xr_wide". The suffix keeps two cases of one
        // profile apart.
        std::string name = std::string(info.param.profile) + (info.param.sizeComponentHidden ? "_wide" : "_narrow");
        for (auto& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

}
