// Tests of text views: typing attributes, deleting and selecting.
#include "UiFixture.h"

#include "platform/ui/Clipboard.h"
#include "platform/ui/TextView.h"

using namespace ui;

namespace {

// Writes down what the text view tells its delegate, so the tests can compare whole histories
// instead of single states. Proposed changes and editing notifications go into separate lists,
// each in order of arrival. The fixture below attaches one recorder to the view before the test
// body runs.
class Recorder : public TextViewDelegate {
public:
    // The entry is stored before the verdict, so a refused change is listed too. Its form is
    // location+length:text. Replacing three characters at index 4 with "three" gives "4+3:three",
    // and a pure insertion has length 0.
    bool shouldChangeText(TextView&, gfx::TextRange range, const std::string& text) override
    {
        changes.push_back(std::to_string(range.location) + "+" + std::to_string(range.length) + ":" + text);
        // The whole replacement text is compared, so "#" alone is refused while "a#" would pass.
        return text != "#";
    }
    void textViewDidBeginEditing(TextView&) override { events.push_back("begin"); }
    void textViewDidEndEditing(TextView&) override { events.push_back("end"); }
    void textViewDidChange(TextView&) override { events.push_back("change"); }
    std::vector<std::string> changes;
    std::vector<std::string> events;
};

// Puts a 300 by 200 text view at (10, 10) in the fixture's window. The tests drive it through the
// host's keys and taps, then read the view and the recorder.
class TextViews : public UiFixture {
protected:
    void SetUp() override
    {
        // Must come first, because it creates the window that the view is added to below.
        UiFixture::SetUp();
        view = TextView::create({ 10, 10, 300, 200 });
        view->setDelegate(recorder);
        window->addSubview(view);
    }
    static gfx::TextAttributes red()
    {
        gfx::TextAttributes attributes;
        attributes.font = gfx::Font::boldSystemFont(20);
        attributes.foregroundColor = gfx::Color::red();
        return attributes;
    }
    // Built with the fixture, which GoogleTest constructs anew for each test, so both lists start
    // empty.
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    std::shared_ptr<TextView> view;
};

// The caret is put at the end of a red run and then at the end of a plain one. Text typed there
// has to match the character on its left.
TEST_F(TextViews, TypingContinuesTheStyleBeforeTheCaret)
{
    gfx::AttributedString text("Hello", red());
    text.append(" world");
    view->setAttributedText(text);
    ASSERT_TRUE(view->becomeFirstResponder());
    // Index 5 is the border between the red "Hello" (0 to 4) and the plain " world" (5 to 10).
    view->setSelectedRange({ 5, 0 });
    host.typeText("!!");
    EXPECT_EQ(view->text(), "Hello!! world");
    // Index 6 is the second "!", so the colour has to hold for the whole typed string and not just
    // its first character.
    EXPECT_EQ(view->attributedText().attributesAt(6).foregroundColor, gfx::Color::red());
    view->setSelectedRange({ 13, 0 });
    host.typeText("?");
    EXPECT_NE(view->attributedText().attributesAt(13).foregroundColor, gfx::Color::red());
    // One "change" per typeText call, even for the two characters of "!!". Setting the attributed
    // text from code adds no event.
    EXPECT_EQ(recorder->events, (std::vector<std::string> { "begin", "change", "change" }));
}

TEST_F(TextViews, DeletingKeepsTheAttributesOfWhatRemainsAndOfTheNextTyping)
{
    gfx::AttributedString text("ab", red());
    text.append("cd");
    view->setAttributedText(text);
    view->becomeFirstResponder();
    view->setSelectedRange({ 2, 0 });
    host.pressKey({ KeyCode::Backspace });
    host.pressKey({ KeyCode::Backspace });
    EXPECT_EQ(view->text(), "cd");
    EXPECT_EQ(view->selectedRange(), (gfx::TextRange { 0, 0 }));
    // Everything red went, but typing at the start still types red.
    host.typeText("x");
    EXPECT_EQ(view->attributedText().attributesAt(0).foregroundColor, gfx::Color::red());
    // Index 1 is now the old "c". The red of the typed "x" must not spread to it.
    EXPECT_NE(view->attributedText().attributesAt(1).foregroundColor, gfx::Color::red());
}

// Shift with the arrow extends the selection backwards from 7, yet the range is still given from
// its lower end: location 4, length 3, which is "two".
TEST_F(TextViews, SelectingWithShiftArrowsAndTypingReplacesTheSelection)
{
    view->setText("one two");
    view->becomeFirstResponder();
    view->setSelectedRange({ 7, 0 });
    for (int step = 0; step < 3; ++step)
        host.pressKey({ KeyCode::LeftArrow, {}, KeyModifier::Shift });
    EXPECT_EQ(view->selectedRange(), (gfx::TextRange { 4, 3 }));
    host.typeText("three");
    EXPECT_EQ(view->text(), "one three");
    // The caret lands after the new text: 4 + 5 = 9.
    EXPECT_EQ(view->selectedRange(), (gfx::TextRange { 9, 0 }));
    // Replacing a selection is proposed to the delegate as one change, not as a deletion followed
    // by an insertion.
    EXPECT_EQ(recorder->changes.back(), "4+3:three");
}

// The emoji is one character to the user but takes several code units in UTF-8 and UTF-16. A
// Backspace that removed a single unit would leave broken text behind.
TEST_F(TextViews, DelegateCanRefuseAChangeAndCharactersBeyondTheBasicPlaneDeleteWhole)
{
    view->setText("a😀");
    // No caret is set here. The Backspace below takes the emoji, so the test relies on the caret
    // standing at the end after setText.
    view->becomeFirstResponder();
    host.typeText("#");
    EXPECT_EQ(view->text(), "a😀");
    host.pressKey({ KeyCode::Backspace });
    EXPECT_EQ(view->text(), "a");
}

TEST_F(TextViews, TappingPlacesTheCaretAndDoneEndsEditing)
{
    view->setText("abcdef");
    // Window coordinates: with the view at (10, 10) this is one point inside its left edge, so the
    // caret goes before the "a".
    host.tap({ 11, 20 });
    EXPECT_TRUE(view->isFirstResponder());
    EXPECT_EQ(view->selectedRange(), (gfx::TextRange { 0, 0 }));
    EXPECT_TRUE(view->performAction("done", nullptr));
    EXPECT_FALSE(view->isFirstResponder());
    EXPECT_EQ(recorder->events, (std::vector<std::string> { "begin", "end" }));
}

// Thirty line breaks are typed into a view 200 high. The checks are only lower bounds, so they
// don't depend on the exact line height of the font.
TEST_F(TextViews, LongTextGrowsTheContentAndScrollsToTheCaret)
{
    view->becomeFirstResponder();
    for (int line = 0; line < 30; ++line)
        host.typeText("line\n");
    EXPECT_GT(view->contentSize().height, 200);
    EXPECT_GT(view->contentOffset().y, 0);
}

}

TEST_F(TextViews, TurningEditingOffKeepsTheFocusOnlyWhileTheTextCanBeSelected)
{
    view->setText("Fixed");
    ASSERT_TRUE(view->becomeFirstResponder());
    view->setEditable(false);
    EXPECT_TRUE(view->isFirstResponder()) << "selectable text keeps the focus";
    host.typeText("x");
    EXPECT_EQ(view->text(), "Fixed") << "typing no longer reaches it";
    // Editing is turned back on before selecting is turned off, so it is the last call that leaves
    // the view neither editable nor selectable.
    view->setEditable(true);
    view->setSelectable(false);
    view->setEditable(false);
    EXPECT_FALSE(view->isFirstResponder());
    // A single "end" and no "change": the "x" typed while editing was off left no trace.
    EXPECT_EQ(recorder->events, (std::vector<std::string> { "begin", "end" }));
}

namespace {

using namespace ui;

// Builds a letter key held with Control, the form the tests below use for the clipboard shortcuts.
Key control(const char* letter)
{
    return { KeyCode::Character, letter, KeyModifier::Control };
}

// Ctrl+C, Ctrl+X and Ctrl+V as a person uses them: select with the keys,
// copy or cut, move, paste. The pasted text asks the delegate and is told as
// a change, as typing is, and takes the style before the caret.
TEST_F(TextViews, CopyCutAndPasteGoThroughTheClipboardAndTheDelegate)
{
    gfx::AttributedString text("Hello", red());
    text.append(" world");
    view->setAttributedText(text);
    view->setSelectedRange({ 0, 0 });
    ASSERT_TRUE(view->becomeFirstResponder());
    // Five steps from index 0 select exactly "Hello".
    for (int i = 0; i < 5; ++i)
        host.pressKey({ KeyCode::RightArrow, "", KeyModifier::Shift });
    host.pressKey(control("c"));
    EXPECT_EQ(Clipboard::current().text(), "Hello");
    EXPECT_EQ(view->text(), "Hello world") << "copying changed the text";

    // End drops the selection and moves the caret to 11. Otherwise the paste would replace "Hello"
    // instead of adding to the text.
    host.pressKey({ KeyCode::End, "", KeyModifier::None });
    host.pressKey(control("v"));
    EXPECT_EQ(view->text(), "Hello worldHello");
    ASSERT_FALSE(recorder->changes.empty());
    EXPECT_EQ(recorder->changes.back(), "11+0:Hello");
    EXPECT_EQ(recorder->events.back(), "change");
    EXPECT_EQ(view->selectedRange().location, 16u) << "the caret follows the pasted text";

    // Cut: the selection goes to the clipboard and leaves the text.
    view->setSelectedRange({ 5, 6 });
    host.pressKey(control("x"));
    EXPECT_EQ(Clipboard::current().text(), " world");
    EXPECT_EQ(view->text(), "HelloHello");
    host.pressKey(control("v"));
    EXPECT_EQ(view->text(), "Hello worldHello");

    // Text copied in another program arrives as well.
    Clipboard::current().setText("\xF0\x9F\x99\x82 hi");
    // Selecting everything first makes the paste replace the old text, so the result is exactly
    // the clipboard's content.
    host.pressKey(control("a"));
    host.pressKey(control("v"));
    EXPECT_EQ(view->text(), "\xF0\x9F\x99\x82 hi");
}

TEST_F(TextViews, TextThatCannotBeEditedIsCopiedButNotCutNorPastedInto)
{
    view->setText("read only");
    view->setEditable(false);
    // Taking focus succeeds with editing off, which copying by key needs.
    ASSERT_TRUE(view->becomeFirstResponder());
    view->setSelectedRange({ 0, 4 });
    host.pressKey(control("x"));
    EXPECT_EQ(view->text(), "read only");
    host.pressKey(control("c"));
    EXPECT_EQ(Clipboard::current().text(), "read");
    host.pressKey(control("v"));
    EXPECT_EQ(view->text(), "read only");
}

}
