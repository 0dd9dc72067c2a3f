// The screen checker on small hand-made screens: each fault it must find,
// and the look-alikes it must leave alone.
#include "tests/platform/ui/UiFixture.h"
#include "tests/support/ScreenChecker.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"

#include <functional>

using testsupport::ScreenChecker;
using testsupport::ScreenFault;

namespace {

// Fixture for the cases that build their screen by hand. The helpers put views into the window,
// and count() then checks the window as it stands at that moment. GoogleTest makes a new fixture
// for each test, so views and allowances do not carry over from one test to the next.
class ScreenCheckerTest : public UiFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the next step already uses the window.
        UiFixture::SetUp();
        // The ground the texts are read against, as an app's window has.
        window->setBackgroundColor(gfx::Color::white());
    }
    // Adds a view that paints, which is what makes it count as reaching outside. The frame is in
    // the coordinates of the given parent, or of the window when none is given.
    std::shared_ptr<ui::View> box(gfx::Rect frame, const std::shared_ptr<ui::View>& in = nullptr)
    {
        auto view = ui::View::create(frame);
        view->setBackgroundColor(gfx::Color::rgb(0.2, 0.4, 0.8));
        (in ? in : std::static_pointer_cast<ui::View>(window))->addSubview(view);
        return view;
    }
    // Adds a 17 point label straight to the window, on one line unless told otherwise. The size
    // matters to the cases below, whose boxes are chosen to hold or to cut letters of that height.
    std::shared_ptr<ui::Label> label(gfx::Rect frame, const std::string& text, int lines = 1)
    {
        auto made = ui::Label::create(frame);
        made->setFont(gfx::Font::systemFont(17));
        made->setNumberOfLines(lines);
        made->setText(text);
        window->addSubview(made);
        return made;
    }
    // Runs the whole check again on each call, so a test can change a view and count once more.
    // Findings of other kinds are left out of the number.
    size_t count(ScreenFault fault)
    {
        auto found = checker.check(*window);
        return size_t(std::count_if(found.begin(), found.end(), [&](auto& f) { return f.fault == fault; }));
    }

    // Kept for the whole test: an allowance or a note rule set on it applies to each later check
    // in that test.
    ScreenChecker checker;
};

TEST_F(ScreenCheckerTest, APaintedViewReachingPastAnyEdgeIsFound)
{
    // The window is 320 by 480. The four frames cross one edge each: left at -10, right at 250 +
    // 100 = 350, bottom at 460 + 40 = 500, top at -5.
    for (auto frame : { gfx::Rect { -10, 40, 100, 40 }, gfx::Rect { 250, 40, 100, 40 }, gfx::Rect { 20, 460, 100, 40 }, gfx::Rect { 20, -5, 10, 10 } }) {
        auto view = box(frame);
        EXPECT_EQ(count(ScreenFault::OutsideWindow), 1u) << frame.minX() << "," << frame.minY();
        // Taken out again so that the next frame is counted alone.
        view->removeFromSuperview();
    }
    box({ 0, 0, 320, 480 });
    EXPECT_EQ(count(ScreenFault::OutsideWindow), 0u) << "a view filling the window exactly is inside";
}

TEST_F(ScreenCheckerTest, HiddenTransparentEmptyAndClippedViewsAreNotFound)
{
    box({ 300, 40, 100, 40 })->setHidden(true);
    box({ 300, 90, 100, 40 })->setAlpha(0);
    box({ 300, 140, 0, 40 });
    ui::View::create({ 300, 190, 100, 40 }); // not in the window
    window->addSubview(ui::View::create({ 300, 240, 100, 40 })); // paints nothing
    // The faded parent itself fits the window. Its child is opaque and reaches x = 400, so the
    // case holds only if a parent's alpha hides what is inside it.
    auto faded = ui::View::create({ 0, 0, 320, 480 });
    faded->setAlpha(0);
    window->addSubview(faded);
    box({ 300, 10, 100, 10 }, faded);
    // Content scrolled past the edge of a scroll view that clips.
    auto scroll = ui::ScrollView::create({ 0, 300, 320, 100 });
    scroll->setClipsToBounds(true);
    window->addSubview(scroll);
    // In the window this box runs from x = 280 to 480, but the scroll view clips it at 320, so
    // nothing is drawn outside.
    box({ 280, 10, 200, 50 }, scroll);
    EXPECT_EQ(count(ScreenFault::OutsideWindow), 0u) << ScreenChecker::describe(checker.check(*window));

    // The same content in a plain container that does not clip shows outside.
    auto container = ui::View::create({ 0, 300, 320, 100 });
    // The container paints nothing of its own and fits the window, so the single finding is the
    // box inside it.
    window->addSubview(container);
    box({ 280, 10, 200, 50 }, container);
    EXPECT_EQ(count(ScreenFault::OutsideWindow), 1u);
}

TEST_F(ScreenCheckerTest, AViewFollowsItsParentOutOnlyOnce)
{
    auto parent = box({ 250, 40, 100, 100 });
    // The child's frame is relative to the parent: it spans x = 260 to 340, past the edge at 320
    // just as the parent's 250 to 350 is. One finding stands for both.
    box({ 10, 10, 80, 20 }, parent);
    EXPECT_EQ(count(ScreenFault::OutsideWindow), 1u);
}

TEST_F(ScreenCheckerTest, TextThatDoesNotFitItsLabelIsFound)
{
    label({ 10, 10, 300, 30 }, "Fits well");
    label({ 10, 50, 300, 60 }, "Two lines of text that wrap inside a box tall enough for both", 2);
    EXPECT_EQ(count(ScreenFault::TextCutOff), 0u) << ScreenChecker::describe(checker.check(*window));

    auto cut = label({ 10, 120, 60, 30 }, "Far too long for sixty points");
    EXPECT_EQ(count(ScreenFault::TextCutOff), 1u) << "truncated to one line";
    // Each faulty label is removed before the next is added, so a count of 1 belongs to the newest
    // one.
    cut->removeFromSuperview();
    auto low = label({ 10, 160, 300, 9 }, "Glyph tops clipped");
    EXPECT_EQ(count(ScreenFault::TextCutOff), 1u) << "a box lower than the letters";
    low->removeFromSuperview();
    auto third = label({ 10, 200, 120, 44 }, "More words than two lines of this narrow label can hold at all", 2);
    EXPECT_EQ(count(ScreenFault::TextCutOff), 1u) << "a third line cut";
    third->removeFromSuperview();

    // Shrinking to fit is not cutting; shrinking that cannot reach is.
    auto shrinking = label({ 10, 250, 90, 30 }, "Shrinks to fit here");
    shrinking->setAdjustsFontSizeToFitWidth(true);
    // The scale is a share of the 17 point font: 0.3 lets it go down to 5.1 points, which is
    // enough for this text in 90 points of width, while 0.9 stops at 15.3, which is not.
    shrinking->setMinimumScaleFactor(0.3);
    EXPECT_EQ(count(ScreenFault::TextCutOff), 0u);
    shrinking->setMinimumScaleFactor(0.9);
    EXPECT_EQ(count(ScreenFault::TextCutOff), 1u);
}

TEST_F(ScreenCheckerTest, ButtonTitlesAndTextFieldsAreRead)
{
    auto button = ui::Button::create(ui::ButtonType::System, { 10, 10, 60, 30 });
    button->setTitle("A title much wider than the button");
    window->addSubview(button);
    EXPECT_EQ(count(ScreenFault::TextCutOff), 1u);
    // Same title, wider frame: the finding depends on the room the title has, not on its length.
    button->setFrame({ 10, 10, 300, 30 });
    EXPECT_EQ(count(ScreenFault::TextCutOff), 0u) << ScreenChecker::describe(checker.check(*window));

    // A placeholder cannot scroll: one wider than the field is cut.
    auto field = ui::TextField::create({ 10, 60, 80, 30 });
    field->setPlaceholder("someone.with.a.long.name@example.com");
    window->addSubview(field);
    EXPECT_EQ(count(ScreenFault::TextCutOff), 1u);
    // Typed text wider than the field scrolls to the caret while edited and
    // ends with an ellipsis otherwise, as desktop fields do.
    field->setText("someone.with.a.long.name@example.com");
    EXPECT_EQ(count(ScreenFault::TextCutOff), 0u) << ScreenChecker::describe(checker.check(*window));
    // The same text is checked in both states, first unfocused, now being edited. The offset above
    // zero proves that the field really scrolled, so the zero count after it is not just the
    // unfocused result again.
    field->becomeFirstResponder();
    EXPECT_GT(field->textScrollOffset(), 0) << "the edited field scrolls to its caret";
    EXPECT_EQ(count(ScreenFault::TextCutOff), 0u) << ScreenChecker::describe(checker.check(*window));
    // One that cannot be edited does not scroll: its cut text is a finding.
    field->resignFirstResponder();
    // Focus is given up first, so the field is neither edited nor editable when it is checked.
    field->setEnabled(false);
    EXPECT_EQ(count(ScreenFault::TextCutOff), 1u);
    // Shrinking clears the finding for a disabled field too, given a minimum size low enough for
    // the text to fit in 80 points.
    field->setAdjustsFontSizeToFitWidth(true);
    field->setMinimumFontSize(4);
    EXPECT_EQ(count(ScreenFault::TextCutOff), 0u) << "shrunk to fit";
}

TEST_F(ScreenCheckerTest, AnAllowanceAcceptsItsViewAndSubtreeAndIsCounted)
{
    // Ends at y = -50, wholly above the window. Its child lies outside as well, and must be
    // covered by the parent's allowance instead of turning up as a finding of its own.
    auto parked = box({ 0, -200, 320, 150 });
    box({ 10, 10, 80, 20 }, parked);
    auto cut = label({ 10, 120, 60, 30 }, "Far too long for sixty points");
    checker.allowView(ScreenFault::OutsideWindow, parked, "waits above the window until it slides in");
    checker.allowClass<ui::Label>(ScreenFault::TextCutOff, "names truncate");
    EXPECT_TRUE(checker.check(*window).empty());
    // Both allowances were needed in the check just made, so both count as used.
    EXPECT_EQ(checker.usedAllowances().size(), 2u);
    // An allowance for one fault does not cover the other.
    cut->setFrame({ 300, 120, 60, 30 });
    auto found = checker.check(*window);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].fault, ScreenFault::OutsideWindow);
}

// A note shown for a moment (a toast, a hint banner) over a control: the
// control's words under the note's dark ground are not read, the note's own are.
TEST_F(ScreenCheckerTest, WordsUnderANoteAreNotReadButTheNotesOwnAre)
{
    // Lies wholly within the note, which spans x = 20 to 300 and y = 290 to 340 and is added
    // later, so it is drawn on top.
    auto mode = label({ 40, 300, 30, 30 }, "O");
    mode->setTextColor(gfx::Color::grey(0.12));
    mode->setBackgroundColor(gfx::Color::grey(0.8));
    auto note = label({ 20, 290, 280, 50 }, "Tap on a layer first");
    note->setTextColor(gfx::Color::white());
    // At 0.65 black the 0.8 grey ground beneath comes through as about 0.8 * 0.35 = 0.28 and the
    // 0.12 letters as about 0.04, too close to read.
    note->setBackgroundColor(gfx::Color::black().withAlpha(0.65));
    EXPECT_EQ(count(ScreenFault::LowContrast), 1u) << "the dark letters under the dark note";

    const ui::View* noteView = note.get();
    // Matches by address, so only this very view is the note. The view has to outlive the checks,
    // since the lambda holds a bare pointer.
    checker.setNote([noteView](const ui::View& view) { return &view == noteView; });
    EXPECT_EQ(count(ScreenFault::LowContrast), 0u);

    // Over the white window the note's ground is about 0.35 grey, so letters of 0.25 hardly stand
    // out. Being a note excuses the words beneath it, not its own.
    note->setTextColor(gfx::Color::grey(0.25));
    EXPECT_EQ(count(ScreenFault::LowContrast), 1u) << "the note's own dark words on its dark ground";
}

// A small editing screen: a white window, a card in the middle, a title
// above it and a Done button beside the title. Each case adds one thing.
struct OverlapCase {
    const char* name;
    // Called after the card, title and Done button are in place, so what it adds lies on top of
    // them.
    std::function<void(ui::Window&)> add;
    // The single fault the checker must report, or empty when the screen must pass.
    std::optional<ScreenFault> expected;
};

// Prints the case by its name, since the function it holds has no readable form. It must stay in
// the namespace of OverlapCase for GoogleTest to find it.
void PrintTo(const OverlapCase& overlap, std::ostream* out)
{
    *out << overlap.name;
}

// The light grey ground gives the button a surface of its own. It goes on top of what the window
// already holds, so the order of calls in a case decides what covers what.
std::shared_ptr<ui::Button> titledButton(ui::Window& window, gfx::Rect frame, const std::string& title)
{
    auto button = ui::Button::create(ui::ButtonType::System, frame);
    button->setTitle(title);
    button->setBackgroundColor(gfx::Color::grey(0.92));
    window.addSubview(button);
    return button;
}

// Built on UiFixture and not on ScreenCheckerTest, so the test below sets the white ground and
// makes its own checker.
class ScreenCheckerCases : public UiFixture, public ::testing::WithParamInterface<OverlapCase> { };

TEST_P(ScreenCheckerCases, EachFaultIsFoundAsItsOwnKindAndACleanScreenPasses)
{
    window->setBackgroundColor(gfx::Color::white());
    // Covers x = 40 to 280 and y = 120 to 260. A case that should leave the card alone keeps its
    // controls below y = 260, unless a sheet or alert is the point of it.
    auto card = ui::View::create({ 40, 120, 240, 140 });
    card->setBackgroundColor(gfx::Color::rgb(0.98, 0.95, 0.85));
    window->addSubview(card);
    auto title = ui::Label::create({ 20, 40, 180, 30 });
    title->setFont(gfx::Font::systemFont(17));
    title->setText("Edit the card");
    window->addSubview(title);
    titledButton(*window, { 220, 40, 80, 30 }, "Done");
    GetParam().add(*window);

    ScreenChecker checker;
    const ui::View* cardView = card.get();
    // The checker is told which view is the card; the CoversCard case depends on it.
    checker.setCard([cardView](const ui::View& view) { return &view == cardView; });
    auto found = checker.check(*window);
    if (!GetParam().expected) {
        EXPECT_TRUE(found.empty()) << ScreenChecker::describe(found);
        return;
    }
    // Exactly one: the same flaw reported under a second kind would fail here, before the kind is
    // compared.
    ASSERT_EQ(found.size(), 1u) << ScreenChecker::describe(found);
    EXPECT_EQ(found[0].fault, *GetParam().expected) << ScreenChecker::describe(found);

    // An allowance with its reason accepts it, and only it.
    checker.allow({ *GetParam().expected, [](const ui::View&) { return true; }, "the case's own fault" });
    EXPECT_TRUE(checker.check(*window).empty());
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenCheckerCases,
    ::testing::Values(
        OverlapCase { "clean", [](ui::Window& window) { titledButton(window, { 40, 300, 110, 40 }, "Front"); }, std::nullopt },
        OverlapCase { "two buttons overlapping",
            [](ui::Window& window) {
                // Front spans x = 40 to 150 and y = 300 to 340, Back starts at 120, 310: they
                // share a patch 30 points square.
                titledButton(window, { 40, 300, 110, 40 }, "Front");
                titledButton(window, { 120, 310, 110, 40 }, "Back");
            },
            ScreenFault::ControlCoversControl },
        OverlapCase { "a button over the card",
            [](ui::Window& window) { titledButton(window, { 100, 200, 110, 40 }, "Share"); }, ScreenFault::CoversCard },
        OverlapCase { "grey text on grey",
            [](ui::Window& window) {
                auto ground = ui::View::create({ 20, 300, 280, 60 });
                ground->setBackgroundColor(gfx::Color::grey(0.55));
                window.addSubview(ground);
                // Lies wholly inside the ground view, so the letters are judged against its 0.55
                // grey and not against the white window.
                auto faint = ui::Label::create({ 30, 310, 260, 40 });
                faint->setFont(gfx::Font::systemFont(17));
                faint->setTextColor(gfx::Color::grey(0.7));
                faint->setText("Grey words on grey");
                window.addSubview(faint);
            },
            ScreenFault::LowContrast },
        OverlapCase { "white text on a white window",
            [](ui::Window& window) {
                auto faint = ui::Label::create({ 30, 310, 260, 40 });
                faint->setFont(gfx::Font::boldSystemFont(17));
                faint->setTextColor(gfx::Color::white());
                faint->setText("Layers");
                window.addSubview(faint);
            },
            ScreenFault::LowContrast },
        // Look-alikes that are not faults.
        OverlapCase { "two fields of a preview that takes no touch",
            [](ui::Window& window) {
                // The frames overlap by 10 points, from x = 190 to 200. With interaction off
                // neither field can take a touch, so neither covers a control.
                for (auto frame : { gfx::Rect { 40, 300, 160, 28 }, gfx::Rect { 190, 296, 110, 28 } }) {
                    auto field = ui::TextField::create(frame);
                    field->setText("+46 70 123 45 67");
                    field->setUserInteractionEnabled(false);
                    window.addSubview(field);
                }
            },
            std::nullopt },
        OverlapCase { "a button on an opaque sheet over another",
            [](ui::Window& window) {
                titledButton(window, { 40, 300, 110, 40 }, "Front");
                // The sheet has to come between the two buttons: it hides Front completely, so
                // Close overlaps only something that can no longer be seen.
                auto sheet = ui::View::create({ 0, 280, 320, 200 });
                sheet->setBackgroundColor(gfx::Color::white());
                window.addSubview(sheet);
                titledButton(window, { 60, 310, 110, 40 }, "Close");
            },
            std::nullopt },
        OverlapCase { "a button under a dimmed alert",
            [](ui::Window& window) {
                titledButton(window, { 40, 300, 110, 40 }, "Front");
                auto dim = ui::View::create(window.bounds());
                dim->setBackgroundColor(gfx::Color::black().withAlpha(0.4));
                window.addSubview(dim);
                // The alert hides the part of the card it lies over and the whole of Front, and OK
                // overlaps Front's frame. None of this counts, because the dimming view over the
                // full window sets everything beneath it apart.
                auto alert = ui::View::create({ 30, 160, 260, 200 });
                alert->setBackgroundColor(gfx::Color::white());
                window.addSubview(alert);
                titledButton(window, { 60, 300, 200, 40 }, "OK");
            },
            std::nullopt },
        OverlapCase { "light text on a dark button",
            [](ui::Window& window) {
                auto button = titledButton(window, { 40, 300, 110, 40 }, "Next");
                // Replaces the light ground from titledButton. White letters on that 0.92 grey
                // would be faint, so the two colours are set together.
                button->setBackgroundColor(gfx::Color::rgb(0.1, 0.2, 0.5));
                button->setTitleColor(gfx::Color::white(), ui::ControlState::Normal);
            },
            std::nullopt }),
    [](const auto& info) {
        // Turns "two buttons overlapping" into "two_buttons_overlapping", as GoogleTest allows no
        // spaces. Names must still differ after this, or the suite will not register.
        std::string name;
        for (char c : std::string(info.param.name))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

}
