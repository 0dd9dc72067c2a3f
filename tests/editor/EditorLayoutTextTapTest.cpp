// A click on the company's name on a card made from any premade layout
// chooses the name's label, never the background picture or the icon around
// it: every layout's front is made as the wizard makes it, reopened, and the
// middle of the name tapped. Opening a card takes seconds, so the test takes
// a spread of the layouts (every kind of background and name placement the
// table holds), not each one.
#include "EditorTouchSteps.h"
#include "editor/LayerFrame.h"

#include "editor/text/QVAttributedTextView.h"
#include "editor/text/QVStickerLabelView.h"
#include "storage/QVDrawingLayer.h"
#include "templates/PremadeLayoutTable.h"

#include <sstream>

using namespace ornivel;

namespace {

// The company's and the slogan's font sizes in card units, as the wizard
// takes them from a picker preview about 300 points wide.
constexpr double kPreviewCardUnitsPerPoint = cardUnitsWide / 300;
constexpr const char* kCompanyName = "Łódź Maps";

void fillFrontFrom(const FrontCardItems& layout, QVDrawingViewController& filler)
{
    if (!layout.iconName.value_or("").empty()) {
        filler.premade.iconName = *layout.iconName;
        filler.premade.iconColor = layout.iconColor;
        filler.premade.iconSize = layout.iconSize.value_or(gfx::Size {});
        filler.premade.iconCenter = layout.iconCenter.value_or(gfx::Point {});
    }
    if (!layout.bgTemplateName.value_or("").empty())
        filler.premade.bgTemplateName = "front" + *layout.bgTemplateName;
    filler.premade.companyText = kCompanyName;
    filler.premade.companySize = layout.companySize.value_or(gfx::Size {});
    filler.premade.companyCenter = layout.companyCenter.value_or(gfx::Point {});
    filler.premade.companyFontName = layout.companyFontName.value_or("");
    filler.premade.companyFontSize = (40 + layout.fontOffset.value_or(0)) * kPreviewCardUnitsPerPoint;
    filler.premade.companyColor = layout.companyColor.value_or(gfx::Color::black());
    filler.premade.sloganText = "Every street, née lane";
    filler.premade.sloganSize = layout.sloganSize.value_or(gfx::Size {});
    filler.premade.sloganCenter = layout.sloganCenter.value_or(gfx::Point {});
    filler.premade.sloganFontName = layout.sloganFontName.value_or("");
    filler.premade.sloganFontSize = 20 * kPreviewCardUnitsPerPoint;
    filler.premade.sloganColor = layout.sloganColor.value_or(gfx::Color::black());
}

// Every so many layouts one is tried, and the light grey ones (front24 and
// front57), whose card edge is hardest to tell from the editor's ground.
constexpr size_t kLayoutStride = 15;

bool isTried(size_t index, const FrontCardItems& layout)
{
    auto background = layout.bgTemplateName.value_or("");
    return index % kLayoutStride == 0 || background == "24" || background == "57";
}

class EditorLayoutTextTap : public EditorTouchSteps {
protected:
    void SetUp() override
    {
        EditorTouchSteps::SetUp();
        useDevice("iphone-x");
    }
    void closeEditor()
    {
        if (editor && !editor->sideState().isCacheCleared)
            editor->cleanEditView();
        editor.reset();
        host.advance(1);
    }
    // The label showing `text`, shown with its middle on the card.
    std::shared_ptr<QVStickerLabelView> shownLabel(const std::string& text) const
    {
        auto card = editor->panels().layerContainerView()->bounds();
        for (auto& label : editor->layerStack().labels)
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
        if (editor->layerStack().currentlyEditingLabel == label)
            return {};
        auto index = editor->layerStack().activeLayerIndex;
        auto record = index >= 0 && size_t(index) < editor->layerStack().layers.size() ? editor->layerStack().layers[size_t(index)] : nullptr;
        std::ostringstream chose;
        chose << "layer " << index << " (" << (record ? record->layerName : "none") << ")";
        if (editor->layerStack().currentlyEditingLabel && editor->layerStack().currentlyEditingLabel->labelTextView)
            chose << ", editing \"" << editor->layerStack().currentlyEditingLabel->labelTextView->text() << "\"";
        return chose.str();
    }
};

TEST_F(EditorLayoutTextTap, ATapOnTheCompanysNameOnTheLayoutsFrontsChoosesTheName)
{
    auto layouts = templates::premadeLayouts();
    ASSERT_FALSE(layouts.empty());
    for (size_t k = 0; k < layouts.size(); ++k) {
        if (!isTried(k, layouts[k]))
            continue;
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

}
