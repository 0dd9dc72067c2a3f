// The swatch strip colours what the tool in hand needs: once the designs'
// tools are left (their tab closed, another tab opened, the design deleted
// or its placing undone), a colour tapped for a new label colours the label.
#include "LabelTouchSteps.h"

#include "editor/EditorButtonRow.h"
#include "editor/LayerFrame.h"
#include "editor/text/QVAttributedTextView.h"

using namespace ornivel;

namespace {

// What the finger does to the design that landed from the open vector tab,
// and how it then leaves the tab.
enum class First { Nothing, DeleteTheDesign, UndoThePlacing };
enum class Leaving { TabTappedAgain, TextTabOpened, LayerListOpened };

struct LeavingCase {
    const char* name;
    First first;
    Leaving way;
};
void PrintTo(const LeavingCase& c, std::ostream* out) { *out << c.name; }

class SwatchMode : public LabelTouchSteps, public ::testing::WithParamInterface<LeavingCase> {
protected:
    void SetUp() override
    {
        LabelTouchSteps::SetUp();
        useDevice("iphone-8");
        openEditor(kUSCard);
        settle(1);
    }
    void touchTheDesign(First first)
    {
        if (first == First::DeleteTheDesign)
            press(editor->layerFrame().resizeDeleteButton());
        else if (first == First::UndoThePlacing)
            press(editor->buttonRow().undoButton());
    }
    void leave(Leaving way)
    {
        auto& panels = editor->panels();
        switch (way) {
        case Leaving::TabTappedAgain:
            press(panels.vectorTabButton());
            return;
        case Leaving::TextTabOpened:
            press(panels.textToolButton());
            return;
        case Leaving::LayerListOpened:
            // The list opens once the design panel has made way, a second or so.
            press(panels.toggleLayersButton(), 2);
            EXPECT_EQ(editor->activeTabName, "LayersPreview");
            return;
        }
    }
};

// A swatch far from the label's white default.
constexpr int kSwatch = 40;

TEST_P(SwatchMode, AColourTappedForANewLabelColoursTheLabel)
{
    press(editor->panels().vectorTabButton());
    ASSERT_EQ(editor->activeTabName, "Vector");
    ASSERT_TRUE(tapPatternTile(0)) << "no design landed";
    touchTheDesign(GetParam().first);
    leave(GetParam().way);
    EXPECT_NE(editor->activeTabName, "Vector");
    EXPECT_FALSE(editor->paintTools().colorMenus().toolsMenuActive()) << "the strip stays in the designs' tint mode";

    auto added = addLabel("Ornivel");
    ASSERT_TRUE(added.label);
    auto before = added.label->labelTextView->foregroundColor();
    auto colour = tapSwatch(kSwatch);
    ASSERT_NE(colour, before);
    EXPECT_EQ(added.label->labelTextView->foregroundColor(), colour) << "the tapped colour went elsewhere";
}

INSTANTIATE_TEST_SUITE_P(Ways, SwatchMode,
    ::testing::Values(LeavingCase { "TheTabTappedAgain", First::Nothing, Leaving::TabTappedAgain },
        LeavingCase { "TheTextTabOpenedInstead", First::Nothing, Leaving::TextTabOpened },
        LeavingCase { "TheLayerListOpenedInstead", First::Nothing, Leaving::LayerListOpened },
        LeavingCase { "TheDesignDeletedThenTheTabTapped", First::DeleteTheDesign, Leaving::TabTappedAgain },
        LeavingCase { "TheDesignDeletedThenTheTextTab", First::DeleteTheDesign, Leaving::TextTabOpened },
        LeavingCase { "ThePlacingUndoneThenTheTabTapped", First::UndoThePlacing, Leaving::TabTappedAgain },
        LeavingCase { "ThePlacingUndoneThenTheTextTab", First::UndoThePlacing, Leaving::TextTabOpened }),
    [](auto const& info) { return std::string(info.param.name); });

}
