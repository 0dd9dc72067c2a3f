// On every phone profile: the text tools' colour strip keeps off the card
// (the card goes above the open tools), the text bar's controls stand apart
// in each of its modes, the QR strip's pictures and captions lie inside the
// window, and the top bar keeps its titles readable over a card zoomed under it.
#include "EditorOnDevice.h"
#include "editor/EditorButtonRow.h"
#include "editor/EditorEffects.h"
#include "editor/EditorQRPanel.h"
#include "components/ValueStepper.h"
#include "platform/kit/ValuePopUpSlider.h"
#include "editor/EditorTextToolBar.h"
#include "editor/EditorPaintTools.h"
#include "templates/QRTemplateCells.h"
#include "templates/QRTemplateSelectionViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/support/ScreenChecker.h"

using namespace ornivel;

namespace {

class EditorPhoneChrome : public EditorOnDevice {
protected:
    gfx::Rect card() const { return inWindow(editor->panels().layerContainerViewMain()); }
};

// A label added with "+T" is being edited: the text tools and their colour
// strip stand over the bottom menu, and the whole card lies above them.
TEST_P(EditorPhoneChrome, TheTextToolsColourStripKeepsOffTheCard)
{
    press(editor->panels().textToolButton());
    press(editor->panels().textButtonAdd());
    settle(2);
    auto strip = editor->paintTools().colorMenus().mainColorPickerView();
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

// A label added with "+T", then each mode of the text bar chosen in turn:
// the opacity stepper and its caption stand clear of the mode buttons ("A",
// "S", "O") and the size slider's caption ("Stroke Size" in the outline
// mode) clear of the underline buttons, wherever both show.
TEST_P(EditorPhoneChrome, TheTextBarsControlsStandApartInEachMode)
{
    press(editor->panels().textToolButton());
    press(editor->panels().textButtonAdd());
    settle(2);
    auto& bar = editor->textToolBar();
    using Named = std::pair<std::string, std::shared_ptr<ui::View>>;
    auto shownInTheWindow = [this](const std::shared_ptr<ui::View>& view) {
        if (!view || !view->window())
            return false;
        for (auto at = view; at; at = at->superview())
            if (at->isHidden() || at->alpha() <= 0.01)
                return false;
        return inWindow(view).intersects(window->bounds());
    };
    // What a control draws, in window points: a caption its letters, a
    // button without a ground its picture; otherwise its whole rectangle.
    auto drawn = [](const std::shared_ptr<ui::View>& view) {
        if (auto label = std::dynamic_pointer_cast<ui::Label>(view))
            return label->convertRect(label->textRect(label->bounds(), label->numberOfLines()), nullptr);
        auto button = std::dynamic_pointer_cast<ui::Button>(view);
        if (button && (!button->backgroundColor() || button->backgroundColor()->alpha() <= 0) && button->imageView() && !button->imageView()->isHidden())
            return inWindow(button->imageView());
        return inWindow(view);
    };
    auto expectApart = [&](const std::string& mode, const std::vector<Named>& upper, const std::vector<Named>& lower) {
        for (const auto& [upperName, upperView] : upper)
            for (const auto& [lowerName, lowerView] : lower) {
                if (!shownInTheWindow(upperView) || !shownInTheWindow(lowerView))
                    continue;
                auto a = drawn(upperView);
                auto b = drawn(lowerView);
                auto both = a.intersection(b);
                EXPECT_FALSE(!both.isNull() && both.width() > 0.5 && both.height() > 0.5)
                    << mode << ": " << upperName << " " << text(a) << " lies on " << lowerName << " " << text(b);
            }
    };
    struct Mode {
        const char* name;
        std::shared_ptr<ui::Button> button;
        bool (EditorTextToolBar::*active)() const;
    };
    for (const auto& mode : { Mode { "the title mode", bar.titleEditButton(), &EditorTextToolBar::titleEditingActive },
             Mode { "the shadow mode", bar.shadowEditButton(), &EditorTextToolBar::shadowEditingActive },
             Mode { "the outline mode", bar.strokeEditButton(), &EditorTextToolBar::strokeEditingActive } }) {
        ASSERT_TRUE(mode.button) << mode.name;
        press(mode.button);
        settle(1);
        ASSERT_TRUE((bar.*mode.active)()) << mode.name << " is not chosen";
        ASSERT_TRUE(shownInTheWindow(bar.stepper())) << mode.name << ": the stepper does not show";
        expectApart(mode.name, { { "the stepper", bar.stepper() }, { "its caption", bar.stepperLabel() } },
            { { "\"A\"", bar.titleEditButton() }, { "\"S\"", bar.shadowEditButton() }, { "\"O\"", bar.strokeEditButton() } });
        auto caption = bar.sizeSliderLabel();
        expectApart(mode.name, { { caption ? "\"" + caption->text() + "\"" : "the size caption", caption } },
            { { "\"no underline\"", bar.underlineNone() }, { "\"single underline\"", bar.underlineSingle() },
                { "\"double underline\"", bar.underlineDouble() } });
        if (mode.button == bar.strokeEditButton()) {
            ASSERT_TRUE(shownInTheWindow(caption) && shownInTheWindow(bar.underlineNone())) << "the outline mode shows \"Stroke Size\" and the underline row";
            EXPECT_EQ(caption->text(), "Stroke Size");
        }
    }
    saveScreen(std::string("editor-text-bar-modes-") + GetParam() + ".png");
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

// The text tools open over a chosen label, then the pen picker dropped from
// the top: each time a finger on Save's face (its middle and both ends)
// lands on Save, not on the QR button.
TEST_P(EditorPhoneChrome, SaveTakesItsTapsWithTheTextToolsOrThePenPickerOpen)
{
    auto save = editor->panels().saveTabButton();
    ASSERT_TRUE(save);
    auto expectSaveTakesItsTaps = [&](const std::string& when) {
        auto face = inWindow(save);
        for (double share : { 0.25, 0.5, 0.75 }) {
            gfx::Point at { face.minX() + face.width() * share, face.midY() };
            auto hit = window->hitTest(at, nullptr);
            while (hit && hit != save)
                hit = hit->superview();
            EXPECT_EQ(hit, save) << when << ": a tap on Save at (" << at.x << ", " << at.y << ") does not reach it; the QR button lies at "
                                 << text(inWindow(editor->qrPanel().qrButton()));
        }
    };
    expectSaveTakesItsTaps("no panel");
    auto qrButton = editor->qrPanel().qrButton();
    auto qrAtRest = inWindow(qrButton).center();

    press(editor->panels().textToolButton());
    host.tap(onCard(editor->panels().layerContainerView()->bounds().center()));
    settle(2);
    expectSaveTakesItsTaps("the text tools open");
    saveScreen(std::string("editor-save-with-text-tools-") + GetParam() + ".png");
    press(editor->panels().textToolButton());
    settle(2);

    auto eraser = editor->paintTools().eraserButton();
    ASSERT_TRUE(eraser);
    host.touchDown(1, middleOf(eraser));
    host.advance(1);
    host.touchUp(1, middleOf(eraser));
    settle(2);
    ASSERT_TRUE(editor->paintTools().penPicker().isPenPickerOpen()) << "a long press on the eraser opens the pen picker";
    expectSaveTakesItsTaps("the pen picker open");
    saveScreen(std::string("editor-save-with-pen-picker-") + GetParam() + ".png");

    // The picker put away, the QR button is back where it stood.
    host.touchDown(1, middleOf(eraser));
    host.advance(1);
    host.touchUp(1, middleOf(eraser));
    settle(2);
    ASSERT_FALSE(editor->paintTools().penPicker().isPenPickerOpen()) << "a second long press on the eraser puts the pen picker away";
    auto qrBack = inWindow(qrButton).center();
    EXPECT_NEAR(qrBack.x, qrAtRest.x, 1) << "the QR button stays aside at (" << qrBack.x << ", " << qrBack.y << ")";
    EXPECT_NEAR(qrBack.y, qrAtRest.y, 1) << "the QR button stays aside at (" << qrBack.x << ", " << qrBack.y << ")";
}

INSTANTIATE_TEST_SUITE_P(Phones, EditorPhoneChrome, ::testing::Values("iphone-se", "iphone-x", "iphone-xr"), deviceTestName);

}
