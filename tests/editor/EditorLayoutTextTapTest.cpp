// A click on the company's name on a card made from any premade layout
// chooses the name's label, never the background picture or the icon around
// it: every layout's front is made as the wizard makes it, reopened, and the
// middle of the name tapped. The layouts are taken in groups, so that the
// groups can run side by side.
#include "EditorTouchSteps.h"
#include "editor/layers/LayerFrame.h"

#include "editor/text/QVAttributedTextView.h"
#include "editor/text/QVStickerLabelView.h"
#include "storage/QVDrawingLayer.h"
#include "templates/PremadeLayoutTable.h"

#include <sstream>

namespace {

// The company's and the slogan's font sizes in card units, as the wizard
// takes them from a picker preview about 300 points wide.
constexpr double kPreviewCardUnitsPerPoint = cardUnitsWide / 300;
constexpr const char* kCompanyName = "Łódź Maps";

void fillFrontFrom(const FrontCardItems& layout, QVDrawingViewController& filler)
{
    if (!layout.iconName.value_or("").empty()) {
        filler.iconName = *layout.iconName;
        filler.iconColor = layout.iconColor;
        filler.iconSize = layout.iconSize.value_or(gfx::Size {});
        filler.iconCenter = layout.iconCenter.value_or(gfx::Point {});
    }
    if (!layout.bgTemplateName.value_or("").empty())
        filler.bgTemplateName = "front" + *layout.bgTemplateName;
    filler.companyText = kCompanyName;
    filler.companySize = layout.companySize.value_or(gfx::Size {});
    filler.companyCenter = layout.companyCenter.value_or(gfx::Point {});
    filler.companyFontName = layout.companyFontName.value_or("");
    filler.companyFontSize = (40 + layout.fontOffset.value_or(0)) * kPreviewCardUnitsPerPoint;
    filler.companyColor = layout.companyColor.value_or(gfx::Color::black());
    filler.sloganText = "Every street, née lane";
    filler.sloganSize = layout.sloganSize.value_or(gfx::Size {});
    filler.sloganCenter = layout.sloganCenter.value_or(gfx::Point {});
    filler.sloganFontName = layout.sloganFontName.value_or("");
    filler.sloganFontSize = 20 * kPreviewCardUnitsPerPoint;
    filler.sloganColor = layout.sloganColor.value_or(gfx::Color::black());
}

// Layouts per test: each front is made, saved and opened, which takes a while.
constexpr size_t kLayoutsPerGroup = 20;
constexpr int kLayoutGroups = 7;

class EditorLayoutTextTap : public EditorTouchSteps, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        EditorTouchSteps::SetUp();
        useDevice("iphone-x");
    }
    void closeEditor()
    {
        if (editor && !editor->isCacheCleared)
            editor->cleanEditView();
        editor.reset();
        host.advance(1);
    }
    // The label showing `text`, shown with its middle on the card.
    std::shared_ptr<QVStickerLabelView> shownLabel(const std::string& text) const
    {
        auto card = editor->layerContainerView.lock()->bounds();
        for (auto& label : editor->labels)
            if (label && !label->isHidden() && label->labelTextView && label->labelTextView->text() == text
                && card.contains(label->center()))
                return label;
        return nullptr;
    }
    // What a tap on the middle of the label chose, in words; empty when it chose the label.
    std::string tapChooses(const std::shared_ptr<QVStickerLabelView>& label)
    {
        host.tap(middleOf(label));
        settle(0.3);
        if (editor->currentlyEditingLabel == label)
            return {};
        auto index = editor->activeLayerIndex;
        auto record = index >= 0 && size_t(index) < editor->layers.size() ? editor->layers[size_t(index)] : nullptr;
        std::ostringstream chose;
        chose << "layer " << index << " (" << (record ? record->layerName : "none") << ")";
        if (editor->currentlyEditingLabel && editor->currentlyEditingLabel->labelTextView)
            chose << ", editing \"" << editor->currentlyEditingLabel->labelTextView->text() << "\"";
        return chose.str();
    }
};

TEST_P(EditorLayoutTextTap, ATapOnTheCompanysNameOnEachLayoutsFrontChoosesTheName)
{
    auto layouts = templates::premadeLayouts();
    ASSERT_FALSE(layouts.empty());
    if (GetParam() == kLayoutGroups - 1) {
        EXPECT_LE(layouts.size(), kLayoutGroups * kLayoutsPerGroup) << "the last layouts are in no group";
    }
    size_t first = size_t(GetParam()) * kLayoutsPerGroup;
    for (size_t k = first; k < std::min(layouts.size(), first + kLayoutsPerGroup); ++k) {
        auto id = makePremadeCard([&](QVDrawingViewController& filler) { fillFrontFrom(layouts[k], filler); });
        ASSERT_FALSE(id.empty());
        openEditor(kUSCard, id);
        auto name = shownLabel(kCompanyName);
        if (!name) {
            ADD_FAILURE() << "layout " << k << ": the company's name is not on the card";
        } else if (auto chose = tapChooses(name); !chose.empty()) {
            ADD_FAILURE() << "layout " << k << " (front" << layouts[k].bgTemplateName.value_or("") << "): " << chose;
        }
        closeEditor();
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, EditorLayoutTextTap, ::testing::Range(0, kLayoutGroups),
    [](auto const& info) { return "from" + std::to_string(size_t(info.param) * kLayoutsPerGroup); });

}
