// Tests of sticker labels: their frame, first edit, style kept through edits, the caret and tool bar.
#include "TextFixture.h"

#include "editor/text/QVStickerLabelView.h"
#include "platform/ui/Key.h"

using namespace ornivel;

namespace {

// Start and done events go into one list, so a test can check their order and number together.
// Text changes are counted apart, so typing does not disturb the expected lists.
class Recorder : public QVStickerLabelViewDelegate {
public:
    void labelViewDidStartEditing(QVStickerLabelView&) override { events.push_back("start"); }
    void setUpResizeButtonsAndView(QVStickerLabelView&) override { events.push_back("done"); }
    void labelTextChanged(QVStickerLabelView&) override { ++textChanges; }
    std::vector<std::string> events;
    int textChanges { 0 };
};

// The label is built anew for each test and does not have the focus until beginTyping gives it.
// The fixture keeps its own reference to the recorder, so a test can read it at any point.
class StickerLabel : public TextFixture {
protected:
    void SetUp() override
    {
        TextFixture::SetUp();
        // As the editor makes them: at the origin, then centred.
        label = QVStickerLabelView::create({ 0, 0, 200, 120 });
        // A 200 by 120 label centred here spans 100 to 300 across and 240 to 360 down, inside the
        // 414 by 896 window.
        label->setCenter({ 200, 300 });
        label->delegate = recorder;
        window->addSubview(label);
        host.runUntilIdle();
    }
    QVAttributedTextView& text() { return *label->labelTextView; }
    void beginTyping()
    {
        // A failed ASSERT returns from this helper, not from the calling test, which goes on with
        // the failure recorded.
        ASSERT_TRUE(text().becomeFirstResponder());
    }
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    std::shared_ptr<QVStickerLabelView> label;
};

TEST_F(StickerLabel, ATinyFrameGrowsToTheMinimumAndTheTextViewIsInset)
{
    auto tiny = QVStickerLabelView::create({ 0, 0, 10, 10 });
    // 25 is a lower bound, so the minimum itself may be larger without breaking this test.
    EXPECT_GE(tiny->bounds().size.width, 25);
    EXPECT_EQ(label->globalInset, 19);
    // The inset is taken from every side: bounds of 200 by 120 give a text frame of (19, 19, 162,
    // 82).
    EXPECT_EQ(text().frame(), label->bounds().insetBy(19, 19));
    EXPECT_EQ(text().text(), "Sample \nText");
}

TEST_F(StickerLabel, TheFirstEditReplacesTheSampleTextAndLaterOnesNever)
{
    beginTyping();
    host.typeText("Hi");
    EXPECT_EQ(text().text(), "Hi");
    // A range of length 0 is a caret. Location 2 puts it after "Hi", so the next text is appended.
    text().setSelectedRange({ 2, 0 });
    // Typing the sample text itself shows that a later edit is kept even when its content equals
    // what the first edit replaced.
    host.typeText(QVStickerLabelView::sampleText);
    EXPECT_EQ(text().text(), std::string("Hi") + QVStickerLabelView::sampleText);
    // Two edits were made, yet editing started once.
    EXPECT_EQ(recorder->events, (std::vector<std::string> { "start" }));
}

TEST_F(StickerLabel, EveryEditKeepsTheLabelsStyleOnAllOfTheText)
{
    // The colour is set while the sample text is still there, so it has to survive the replacement
    // made by the first edit as well as the later insertion.
    text().setForegroundColor(gfx::Color::red());
    beginTyping();
    host.typeText("Card");
    // The caret stands between "Ca" and "rd", so the new letter lands inside an existing run and
    // not at its end.
    text().setSelectedRange({ 2, 0 });
    host.typeText("x");
    EXPECT_EQ(text().text(), "Caxrd");
    for (auto& run : text().attributedText().runs())
        EXPECT_EQ(run.attributes.foregroundColor, gfx::Color::red());
    // Equal colours would still allow the text to be split by some other attribute. A single run
    // shows that the inserted letter took on the whole style of its neighbours.
    EXPECT_EQ(text().attributedText().runs().size(), 1u);
}

// Carets are counted in UTF-16 units, not in characters or in the bytes of these strings. A
// character outside the basic plane is four bytes here but two units.
struct CaretCase {
    const char* name;
    const char* start;
    size_t caret;
    const char* typed;   // empty: one backspace
    const char* result;
    size_t caretAfter;
};

// Each row of the table runs as its own test, with a new label that still holds the sample text.
class CaretRestoration : public StickerLabel, public ::testing::WithParamInterface<CaretCase> {};

TEST_P(CaretRestoration, PutsTheCaretWhereTheUserTyped)
{
    const auto& c = GetParam();
    beginTyping();
    // This is the first edit, so it replaces the sample text and leaves exactly the start string.
    // The caret positions in the table rely on that.
    host.typeText(c.start);
    text().setSelectedRange({ c.caret, 0 });
    // The first character of an empty string is its terminating zero, which selects the backspace.
    if (*c.typed)
        host.typeText(c.typed);
    else
        host.pressKey({ ui::KeyCode::Backspace });
    EXPECT_EQ(text().text(), c.result);
    // The length must be 0 too: an edit leaves a caret and no selection.
    EXPECT_EQ(text().selectedRange(), (gfx::TextRange { c.caretAfter, 0 }));
}

// An insertion moves the caret by the units typed: 2 + 3 = 5 for "XYZ", 2 + 2 = 4 for the emoji. A
// backspace at 3 behind the emoji removes both of its units and leaves the caret at 1. The
// literals are split after \x80 because a hex escape takes in every hex digit that follows, and b,
// c and d are hex digits.
INSTANTIATE_TEST_SUITE_P(Table, CaretRestoration, ::testing::Values(
    CaretCase { "InsertOne", "abcd", 2, "X", "abXcd", 3 },
    CaretCase { "PasteSeveral", "abcd", 2, "XYZ", "abXYZcd", 5 },
    CaretCase { "DeleteInTheMiddle", "abcd", 2, "", "acd", 1 },
    CaretCase { "EditAtTheEnd", "abcd", 4, "e", "abcde", 5 },
    CaretCase { "OutsideTheBasicPlane", "abcd", 2, "\xF0\x9F\x98\x80", "ab\xF0\x9F\x98\x80" "cd", 4 },
    CaretCase { "DeleteOutsideTheBasicPlane", "a\xF0\x9F\x98\x80" "b", 3, "", "ab", 1 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StickerLabel, ToolbarArrowsMoveTheCaretAndStopAtTheEnds)
{
    beginTyping();
    // The text is four units long: "a" takes 0 to 1, the emoji 1 to 3 and "b" 3 to 4. The caret
    // may therefore rest at 0, 1, 3 and 4, but not at 2.
    host.typeText("a\xF0\x9F\x98\x80" "b");
    text().setSelectedRange({ 0, 0 });
    // The caret is already at the start, so this step must leave it at 0.
    label->leftFromKeyboardClicked();
    EXPECT_EQ(text().selectedRange().location, 0u);
    label->rightFromKeyboardClicked();
    EXPECT_EQ(text().selectedRange().location, 1u);
    label->rightFromKeyboardClicked();
    // One step crosses the whole surrogate pair, from 1 to 3.
    EXPECT_EQ(text().selectedRange().location, 3u);
    label->rightFromKeyboardClicked();
    // The step before reached the end at 4, and this one has nowhere to go.
    label->rightFromKeyboardClicked();
    EXPECT_EQ(text().selectedRange().location, 4u);
    label->leftFromKeyboardClicked();
    label->leftFromKeyboardClicked();
    // Two steps back go from 4 to 3 and then over the pair to 1.
    EXPECT_EQ(text().selectedRange().location, 1u);
}

TEST_F(StickerLabel, DoneReportsAndClosesTheKeyboard)
{
    beginTyping();
    // Triggering the button goes through its own action, so the wiring is tested along with the
    // handler.
    label->btnDoneOnKeyboard->trigger();
    // Nothing was typed, so the "start" event comes from taking the focus and not from an edit.
    EXPECT_EQ(recorder->events, (std::vector<std::string> { "start", "done" }));
    EXPECT_FALSE(text().isFirstResponder());
}

TEST_F(StickerLabel, DeletingTheLastCharacterLeavesTheWidthAlone)
{
    beginTyping();
    host.typeText("W");
    // The bounds are taken after the "W" is in place, so the comparison shows the effect of the
    // deletion alone.
    auto bounds = label->bounds();
    host.pressKey({ ui::KeyCode::Backspace });
    EXPECT_EQ(text().text(), "");
    EXPECT_EQ(label->bounds(), bounds);
}

TEST_F(StickerLabel, TheToolbarFollowsTheInterfaceStyle)
{
    EXPECT_EQ(label->btnDoneOnKeyboard->tintColor(), gfx::Color::darkGray());
    label->setOverrideUserInterfaceStyle(ui::UserInterfaceStyle::Dark);
    // The test makes this call itself, so the check does not depend on when a style change is
    // delivered.
    label->traitCollectionDidChange();
    EXPECT_EQ(label->arrowLeftOnKeyboard->tintColor(), gfx::Color::white());
}

TEST_F(StickerLabel, MovingWithRestrictionStopsAtTheSuperviewsEdge)
{
    // The area lies at the window's origin, so the sticker's centre in the area is also the point
    // to touch in the window.
    auto area = ui::View::create({ 0, 0, 400, 400 });
    auto sticker = QVStickerLabelView::create({ 100, 100, 100, 100 });
    area->addSubview(sticker);
    window->addSubview(area);
    sticker->addGestureRecognizer(sticker->moveGestureRecognizer());
    host.runUntilIdle();
    double halfWidth = sticker->frame().width() / 2;
    auto start = sticker->center();

    // Dragged far to the left: the label stops before its edge would cross the area's.
    host.drag(start, { 5, start.y }, 20, 0.4);
    host.advance(0.1);
    EXPECT_GT(sticker->center().x - halfWidth, 0);
    // The drag covers 145 points, from 150 to 5, in 20 steps of 7.25. A label that refuses the
    // step which would cross the edge stops less than one step short of it, and 12 leaves some
    // slack.
    EXPECT_LT(sticker->center().x - halfWidth, 12) << "it went as far as the steps allowed";
    EXPECT_EQ(sticker->center().y, start.y);

    // Down, well inside: it follows the finger from where the pan began
    // (the finger's first steps only tell a pan from a tap).
    auto from = sticker->center();
    host.drag(from, { from.x, from.y + 100 }, 10, 0.3);
    host.advance(0.1);
    // The lower bound allows 20 of the 100 points to be lost while the pan is recognised. The
    // upper bound rules out overshooting the finger.
    EXPECT_GT(sticker->center().y, from.y + 80);
    EXPECT_LE(sticker->center().y, from.y + 100);
    EXPECT_NEAR(sticker->center().x, from.x, 1e-6);
}

}

#include "editor/text/QVStickerImageView.h"

namespace {

// This test uses the base fixture directly, as it needs the window but not the ready-made label.
TEST_F(TextFixture, AStickerImageViewAddsLabelsNearItsMiddleAndForwardsTheCurrentLabelsText)
{
    auto host_view = QVStickerImageView::create({ 0, 0, 300, 200 });
    window->addSubview(host_view);
    // With no label there is no current font to report, so the getter gives an empty optional.
    EXPECT_FALSE(host_view->fontName().has_value());
    host_view->setTextColor(gfx::Color::red());
    host_view->addLabel();
    ASSERT_EQ(host_view->labels.size(), 1u);
    auto label = host_view->labels[0];
    EXPECT_EQ(host_view->currentlyEditingLabel, label);
    auto origin = label->frame().origin;
    // 150 is the middle of the 300 wide view and 131 is 19 less, the same 19 as the label's inset.
    // With 30 allowed on either side, the origin may lie from 101 to 180.
    EXPECT_GE(origin.x, 131 - 30);
    EXPECT_LE(origin.x, 150 + 30);
    EXPECT_EQ(host_view->fontName(), "Baskerville-BoldItalic");
    host_view->setTextShadowBlur(6.0);
    EXPECT_EQ(host_view->textShadowBlur(), 6.0);
    // The shadow is removed on the label's text view, behind the image view's back. The getter
    // must follow, so it has to read from the label and not from a value kept by the setter.
    label->labelTextView->setShadow(std::nullopt);
    EXPECT_FALSE(host_view->textShadowOffset().has_value());
}

}
