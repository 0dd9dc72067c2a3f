// Tests of the mail composer: handing to the mail client, the outbox, no client.
#include "platform/sys/MailComposeViewController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/HeadlessHost.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

using namespace sys;

namespace {

// Drives the mail composer through a headless window, with a shell script acting as the mail
// client, and checks what reaches the script, the outbox and the delegate. Set-up points PATH at a
// directory named after the test, so a client is found just when a test installs one. Most tests
// then present a filled-in composer and tap a button; the delegate records the outcome and
// dismisses the composer, and the files written by the script or the composer are read back from
// disk.
struct Finished {
    MailComposeResult result;
    std::optional<base::Error> error;
};

// Outcomes are collected in a list, not kept as a single last value, so that a test can tell one
// report from two.
class RecordingDelegate : public MailComposeViewControllerDelegate {
public:
    void mailComposeControllerDidFinish(MailComposeViewController& composer, MailComposeResult result,
        std::optional<base::Error> error) override
    {
        finished.push_back({ result, error });
        // Taking the composer down is the delegate's job. The send test expects home to present
        // nothing afterwards, and the loop over two statuses presents a second composer from the
        // same home.
        composer.dismiss(false);
    }
    std::vector<Finished> finished;
};

// Binary mode keeps attachment bytes unchanged for exact comparison. A file that cannot be opened
// reads as an empty string, with no error.
std::string readFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Only text ended by a newline counts: "a\nb\n" gives two entries, "a\nb" gives just "a". The
// script ends each argument with a newline, so the last one is not lost, but an argument holding a
// newline would come out as two entries.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        result.push_back(text.substr(start, end - start));
    return result;
}

// A stand-in mail client: an xdg-email that writes its arguments one a
// line and ends with the given status.
class MailComposing : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The application object is shared by the whole process, so it is reset before and after
        // each test to keep windows of one test out of the next.
        ui::Application::shared().resetForTesting();
        const char* path = std::getenv("PATH");
        // Copied into a string at once, because the pointer from getenv may no longer hold the old
        // value after the setenv below.
        savedPath = path ? path : "";
        bin = testsupport::homeDirectory() / "bin" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(bin);
        // PATH is replaced, not extended, so that an xdg-email installed on the machine running
        // the tests cannot be picked up.
        setenv("PATH", bin.c_str(), 1);
        window = ui::Window::create(ui::Screen::main().bounds());
        home = ui::ViewController::create();
        window->setRootViewController(home);
        window->makeKeyAndVisible();
        host.runUntilIdle();
    }
    void TearDown() override
    {
        setenv("PATH", savedPath.c_str(), 1);
        window->setHidden(true);
        ui::Application::shared().resetForTesting();
    }
    void installMailClient(int status)
    {
        auto script = bin / "xdg-email";
        // The shell's printf repeats its format for each argument, which gives one line per
        // argument. The interpreter is named by its full path because PATH holds nothing but this
        // directory. The temporary stream closes at the end of the statement, so the script is
        // complete on disk before it can be run.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << (bin / "args.txt").string() << "'\nexit " << status << "\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    }
    std::shared_ptr<MailComposeViewController> presentCards()
    {
        auto composer = MailComposeViewController::create();
        composer->mailComposeDelegate = delegate;
        composer->setToRecipients({ "cards@example.org" });
        // The subject holds a shell command substitution. If it ever went through a shell
        // unquoted, a file named pwned would appear, which the send test looks for.
        composer->setSubject("My Business Card $(touch pwned)");
        composer->setMessageBody("<html><body><p>My Business Card created - Ornivel </p></body></html>", true);
        composer->addAttachmentData({ 0x89, 'P', 'N', 'G', 1 }, "image/png", "businessCardFront.png");
        // Differs from the front picture in its last byte only, so swapped attachments are
        // noticed.
        composer->addAttachmentData({ 0x89, 'P', 'N', 'G', 2 }, "image/png", "businessCardBack.png");
        home->present(composer, true);
        host.advance(1);
        return composer;
    }
    // Presses the button as a user would, by a tap at its centre converted out of the button's own
    // coordinates. A missing button ends only this helper, not the calling test, so callers go on
    // to assert the number of recorded outcomes before reading one.
    void tap(const std::shared_ptr<ui::Button>& button)
    {
        ASSERT_TRUE(button);
        host.tap(button->convertPoint(button->bounds().center(), nullptr));
        host.advance(1);
        host.runUntilIdle();
    }

    std::string savedPath;
    std::filesystem::path bin;
    // Declared before the window and controllers: members are destroyed in reverse order, so the
    // host outlives them.
    ui::HeadlessHost host;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::ViewController> home;
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
};

}

TEST_F(MailComposing, SendHandsEachPartToTheMailClientAsItsOwnArgument)
{
    installMailClient(0);
    ASSERT_TRUE(MailComposeViewController::canSendMail());
    auto composer = presentCards();
    tap(composer->sendButton());

    ASSERT_EQ(delegate->finished.size(), 1u);
    EXPECT_EQ(delegate->finished[0].result, MailComposeResult::Sent);
    EXPECT_FALSE(home->presentedViewController());
    auto args = lines(readFile(bin / "args.txt"));
    // The count is 1 for the encoding option, 2 for the subject, 2 for the body, 2 for each of two
    // attachments and 1 for the recipient. It is asserted first because the lines below index up
    // to 9.
    ASSERT_EQ(args.size(), 10u);
    EXPECT_EQ(args[0], "--utf8");
    EXPECT_EQ(args[1], "--subject");
    EXPECT_EQ(args[2], "My Business Card $(touch pwned)");
    EXPECT_EQ(args[3], "--body");
    // The HTML body arrives as plain text: the tags are gone, while the space before the closing
    // tag stays.
    EXPECT_EQ(args[4], "My Business Card created - Ornivel ");
    EXPECT_EQ(args[5], "--attach");
    // Only the last path component is compared, as the directory holding the attachment is the
    // composer's choice.
    EXPECT_EQ(std::filesystem::path(args[6]).filename(), "businessCardFront.png");
    EXPECT_EQ(readFile(args[6]), std::string("\x89PNG\x01"));
    EXPECT_EQ(std::filesystem::path(args[8]).filename(), "businessCardBack.png");
    EXPECT_EQ(readFile(args[8]), std::string("\x89PNG\x02"));
    EXPECT_EQ(args[9], "cards@example.org");
    // The path is relative, so this looks in the working directory, which a child process
    // inherits.
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST_F(MailComposing, AMessageTheMailProgramRefusesIsKeptInTheOutboxWithTheReason)
{
    // xdg-email ends with 3 when the desktop has no mail program set up, 4
    // when the program failed: either way the message must not be lost.
    for (int status : { 3, 4 }) {
        SCOPED_TRACE(status);
        installMailClient(status);
        // Both rounds share one delegate; without clearing, the second round would count two
        // outcomes.
        delegate->finished.clear();
        auto composer = presentCards();
        tap(composer->sendButton());
        ASSERT_EQ(delegate->finished.size(), 1u);
        EXPECT_EQ(delegate->finished[0].result, MailComposeResult::Saved);
        // A saved message still carries an error, so the user can be told why it was not sent.
        ASSERT_TRUE(delegate->finished[0].error);
        EXPECT_EQ(delegate->finished[0].error->code(), MailSendFailed);
        EXPECT_NE(delegate->finished[0].error->localizedDescription().find("status " + std::to_string(status)), std::string::npos);
        ASSERT_EQ(composer->savedMessagePath().parent_path(), MailComposeViewController::outboxFolder());
        auto saved = readFile(composer->savedMessagePath());
        EXPECT_NE(saved.find("Subject: My Business Card $(touch pwned)"), std::string::npos);
        EXPECT_NE(saved.find("businessCardFront.png"), std::string::npos);
        EXPECT_NE(saved.find("businessCardBack.png"), std::string::npos);
    }
}

TEST_F(MailComposing, WithoutAMailClientTheMessageIsSavedToTheOutbox)
{
    EXPECT_FALSE(MailComposeViewController::canSendMail());
    auto composer = presentCards();
    // The edit is made in the field after setSubject, which shows that the message is built from
    // what the fields hold when Send is tapped.
    composer->subjectField()->setText("Edited subject");
    tap(composer->sendButton());
    ASSERT_EQ(delegate->finished.size(), 1u);
    EXPECT_EQ(delegate->finished[0].result, MailComposeResult::Saved);
    EXPECT_EQ(composer->savedMessagePath().parent_path(), MailComposeViewController::outboxFolder());
    auto saved = readFile(composer->savedMessagePath());
    EXPECT_NE(saved.find("Subject: Edited subject"), std::string::npos);
    EXPECT_NE(saved.find("businessCardBack.png"), std::string::npos);
}

TEST_F(MailComposing, ARecipientThatLooksLikeAnOptionIsRefused)
{
    installMailClient(0);
    auto composer = presentCards();
    // The second entry starts with dashes, so as an argument the client would take it for an
    // option. One such entry fails the whole message, although the first is valid.
    composer->toField()->setText("cards@example.org, --attach=/etc/passwd");
    tap(composer->sendButton());
    ASSERT_EQ(delegate->finished.size(), 1u);
    EXPECT_EQ(delegate->finished[0].result, MailComposeResult::Failed);
    EXPECT_EQ(delegate->finished[0].error->code(), MailInvalidRecipient);
    EXPECT_FALSE(std::filesystem::exists(bin / "args.txt"));
}

TEST_F(MailComposing, CancelIsReportedAsCancelled)
{
    // With a client installed, the absence of args.txt below shows that Cancel did not start it,
    // not that there was none to start.
    installMailClient(0);
    auto composer = presentCards();
    tap(composer->cancelButton());
    ASSERT_EQ(delegate->finished.size(), 1u);
    EXPECT_EQ(delegate->finished[0].result, MailComposeResult::Cancelled);
    EXPECT_FALSE(std::filesystem::exists(bin / "args.txt"));
}

// Each attached file's name is read in full, however many there are: the
// line wraps, and the message body starts below it.
TEST_F(MailComposing, TheAttachedLineShowsEveryFileName)
{
    auto composer = MailComposeViewController::create();
    for (auto name : { "businessCardFront-with-a-long-name.png", "businessCardBack-with-a-long-name.png", "contact.vcf" })
        composer->addAttachmentData({ 1, 2, 3 }, "application/octet-stream", name);
    home->present(composer, true);
    host.advance(1);
    host.runUntilIdle();

    std::shared_ptr<ui::Label> attached;
    std::shared_ptr<ui::View> body;
    for (auto& view : composer->view()->subviews()) {
        if (auto label = std::dynamic_pointer_cast<ui::Label>(view); label && label->text().starts_with("Attached: "))
            attached = label;
        if (std::dynamic_pointer_cast<ui::TextView>(view))
            body = view;
    }
    ASSERT_TRUE(attached && body);
    auto frame = attached->frame();
    auto probe = ui::Label::create();
    probe->setFont(attached->font());
    probe->setText(attached->text());
    // Guards the test itself: were the text to fit on one line, the height check below would pass
    // without any wrapping.
    ASSERT_GT(probe->sizeThatFits({ 1e6, 1e6 }).width, frame.width()) << "the names fit on one line: the case shows nothing";
    // Zero lifts the limit on lines, so the probe measures the height the full text needs at the
    // label's width. The half unit allowed below absorbs rounding.
    probe->setNumberOfLines(0);
    probe->setLineBreakMode(gfx::LineBreakMode::WordWrapping);
    EXPECT_LE(probe->sizeThatFits({ frame.width(), 1e6 }).height, frame.height() + 0.5);
    EXPECT_GE(body->frame().minY(), frame.maxY());
}
