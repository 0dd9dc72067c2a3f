// On every phone profile: the text tools' colour strip keeps off the card
// (the card goes above the open tools), the QR strip's pictures and captions
// lie inside the window, and the top bar keeps its titles readable over a
// card zoomed under it.
#include "EditorTouchSteps.h"
#include "editor/EditorButtonRow.h"
#include "editor/EditorEffects.h"
#include "editor/EditorQRPanel.h"
#include "editor/EditorTextToolBar.h"
#include "editor/EditorPaintTools.h"
#include "templates/QRTemplateCells.h"
#include "templates/QRTemplateSelectionViewController.h"
#include "tests/support/ScreenChecker.h"


using namespace ornivel;

namespace {

class EditorPhoneChrome : public EditorTouchSteps, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        EditorTouchSteps::SetUp();
        useDevice(GetParam());
        openEditor(kUSCard);
    }
    static gfx::Rect inWindow(const std::shared_ptr<ui::View>& view) { return view->convertRect(view->bounds(), nullptr); }
    gfx::Rect card() const { return inWindow(editor->panels().layerContainerViewMain()); }
    static std::string text(const gfx::Rect& r)
    {
        std::ostringstream out;
        out << "(" << r.minX() << ", " << r.minY() << ", " << r.width() << " x " << r.height() << ")";
        return out.str();
    }
};

// A label added with "+T" is being edited: the text tools and their colour
// strip stand over the bottom menu, and the whole card lies above them.
TEST_P(EditorPhoneChrome, TheTextToolsColourStripKeepsOffTheCard)
{
    press(editor->panels().textToolButton());
    press(editor->panels().textButtonAdd());
    settle(2);
    auto strip = editor->paintTools().mainColorPickerView();
    ASSERT_TRUE(strip);
    ASSERT_FALSE(strip->isHidden()) << "the colour strip shows while a label is edited";
    auto shown = card();
    auto swatches = inWindow(strip);
    EXPECT_LE(shown.maxY(), swatches.minY() + 0.5) << "the strip " << text(swatches) << " covers the card " << text(shown);
    auto tools = inWindow(editor->textToolBar().textBlackOverview());
    EXPECT_LE(shown.maxY(), tools.minY() + 0.5) << "the text tools " << text(tools) << " cover the card " << text(shown);
    for (const auto& button : { editor->buttonRow().undoButton(), editor->buttonRow().redoButton() })
        EXPECT_FALSE(inWindow(button).intersects(shown)) << "the row lies on the card";
    EXPECT_GT(shown.minY(), 0) << "the card stays inside the window";

    // The tools closed, the card takes its place again, clear of the menu.
    press(editor->panels().textToolButton());
    settle(2);
    EXPECT_LE(card().maxY(), inWindow(editor->panels().bottomMenuView()).minY());
}

// The QR button opens the strip of styles: each picture and its caption lie
// whole inside the strip and the window.
TEST_P(EditorPhoneChrome, TheQRStripsCaptionsLieInsideTheWindow)
{
    press(editor->qrPanel().qrButton());
    settle(1.5);
    auto strip = editor->qrPanel().qrTemplateSelectionViewController();
    ASSERT_TRUE(strip) << "the QR button opens the style strip";
    auto collection = strip->collectionView;
    ASSERT_TRUE(collection);
    auto seen = inWindow(collection).intersection(window->bounds());
    int captions = 0;
    for (const auto& cell : collection->visibleCells()) {
        auto style = std::dynamic_pointer_cast<QRTemplateCell>(cell);
        if (!style)
            continue;
        ++captions;
        auto caption = inWindow(style->titleLabel);
        auto picture = inWindow(style->imageView);
        // Cells scroll along the strip; up and down, each shows whole.
        auto within = [&seen](const gfx::Rect& r) { return r.minY() >= seen.minY() - 0.5 && r.maxY() <= seen.maxY() + 0.5; };
        EXPECT_TRUE(within(caption)) << "the caption \"" << style->titleLabel->text() << "\" " << text(caption)
                                            << " is cut by the strip or the window, which show " << text(seen);
        EXPECT_TRUE(within(picture)) << "the picture of \"" << style->titleLabel->text() << "\" " << text(picture)
                                            << " is cut; the strip shows " << text(seen);
    }
    EXPECT_GT(captions, 0) << "no style shows in the strip";
}

// The card's "+" zoom held until the card reaches under the top bar: the
// bar's titles stand on the bar's own ground, not on the card.
TEST_P(EditorPhoneChrome, TheTopBarsTitlesStayReadableOverAZoomedCard)
{
    // The card's own ground is dark (as a card coloured in the wizard is).
    editor->panels().layerContainerViewMain()->setBackgroundColor(gfx::Color::rgb8(0x22, 0x2A, 0x3A));

    auto plus = editor->buttonRow().zoomPlusButton();
    ASSERT_TRUE(plus);
    auto at = middleOf(plus);
    host.touchDown(1, at);
    for (int step = 0; step < 40 && card().minY() > 0; ++step)
        host.advance(0.25);
    host.touchUp(1, at);
    settle(1);

    auto effects = editor->effects().efxButton();
    ASSERT_TRUE(effects);
    ASSERT_LT(card().minY(), inWindow(effects).minY()) << "the card does not reach under the top bar";

    testsupport::ScreenChecker checker;
    auto findings = checker.check(*window);
    std::erase_if(findings, [](const testsupport::ScreenFinding& finding) { return finding.fault != testsupport::ScreenFault::LowContrast; });
    saveScreen(std::string("editor-top-bar-over-zoomed-card-") + GetParam() + ".png");
    EXPECT_TRUE(findings.empty()) << testsupport::ScreenChecker::describe(findings);
}

INSTANTIATE_TEST_SUITE_P(Phones, EditorPhoneChrome, ::testing::Values("iphone-se", "iphone-x", "iphone-xr"),
    [](const auto& info) {
        std::string name = info.param;
        for (auto& c : name)
            if (c == '-')
                c = '_';
        return name;
    });

}
