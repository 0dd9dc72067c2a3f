// The mail composer: editable recipients, subject and body, sent as MIME through the desktop's mail client.
#include "platform/sys/MailComposeViewController.h"

#include "platform/base/DispatchQueue.h"
#include "platform/base/FileManager.h"
#include "platform/base/UUID.h"
#include "platform/gfx/Font.h"
#include "platform/sys/Process.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"

#include <algorithm>
#include <cmath>

namespace sys {

namespace {

// Lets the user edit a message and passes it to xdg-email or stores it as an .eml file. Before
// loadView the setters fill only m_message; afterwards the fields hold the current To, subject and
// plain body, and message() merges both. send checks the addresses, sets m_busy and picks
// handToMailClient or saveToOutbox; the client's exit status is awaited off the main queue, and a
// refusal leads to saveToOutbox as well. The outcomes meet in finish, which clears m_busy and
// tells the delegate, or dismisses.
constexpr double kMargin = 12;
constexpr double kRowHeight = 40;

std::vector<std::string> splitRecipients(const std::string& text)
{
    std::vector<std::string> result;
    size_t start = 0;
    // After a trailing comma start equals text.size(), where substr is still valid and gives an
    // empty piece. "ann, , bob," thus yields "ann" and "bob".
    while (start <= text.size()) {
        auto comma = text.find(',', start);
        auto piece = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        auto first = piece.find_first_not_of(" \t");
        auto last = piece.find_last_not_of(" \t");
        // A piece of only spaces and tabs has no first character to find and is dropped; otherwise
        // the blanks around it are cut off.
        if (first != std::string::npos)
            result.push_back(piece.substr(first, last - first + 1));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return result;
}

std::string joinRecipients(const std::vector<std::string>& recipients)
{
    std::string text;
    for (auto& recipient : recipients)
        text += (text.empty() ? "" : ", ") + recipient;
    return text;
}

// An address the mail client gets as an argument of its own: never an
// option ("-…"), no spaces or control characters.
bool isPlainAddress(std::string_view address)
{
    if (address.empty() || address.front() == '-' || address.find('@') == std::string_view::npos)
        return false;
    // The cast matters where char is signed: bytes of 0x80 and above, as in UTF-8 text, would be
    // negative there and be refused as if they were below a space.
    return std::none_of(address.begin(), address.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

base::Error mailError(MailErrorCode code, std::string description)
{
    return base::Error::withDescription(kMailErrorDomain, code, std::move(description));
}

}

std::shared_ptr<MailComposeViewController> MailComposeViewController::create()
{
    return std::make_shared<MailComposeViewController>();
}

MailComposeViewController::MailComposeViewController() = default;

bool MailComposeViewController::canSendMail()
{
    return Process::findExecutable("xdg-email").has_value();
}

std::filesystem::path MailComposeViewController::outboxFolder()
{
    return base::FileManager::defaultManager().documentsDirectory() / "Outbox";
}

void MailComposeViewController::setToRecipients(std::vector<std::string> recipients)
{
    m_message.toRecipients = std::move(recipients);
    // The field is null until loadView, which fills it from m_message, so this setter works before
    // and after loading.
    if (m_to)
        m_to->setText(joinRecipients(m_message.toRecipients));
}

void MailComposeViewController::setCcRecipients(std::vector<std::string> recipients)
{
    // Cc and Bcc have no field on screen, so what is set here goes out unchanged.
    m_message.ccRecipients = std::move(recipients);
}

void MailComposeViewController::setBccRecipients(std::vector<std::string> recipients)
{
    m_message.bccRecipients = std::move(recipients);
}

void MailComposeViewController::setSubject(std::string subject)
{
    m_message.subject = std::move(subject);
    if (m_subject)
        m_subject->setText(m_message.subject);
}

void MailComposeViewController::setMessageBody(std::string body, bool isHTML)
{
    m_message.body = std::move(body);
    m_message.bodyIsHTML = isHTML;
    if (m_body) {
        m_body->setText(m_message.plainTextBody());
        // An HTML body is read-only because message() ignores the text view for it; edits would
        // not reach the sent mail.
        m_body->setEditable(!isHTML);
    }
}

void MailComposeViewController::addAttachmentData(std::vector<uint8_t> data, std::string mimeType, std::string fileName)
{
    m_message.attachments.push_back({ std::move(data), std::move(mimeType), std::move(fileName) });
}

MailMessage MailComposeViewController::message() const
{
    // Works on a copy: the user's edits are merged into the result and m_message keeps what the
    // setters gave it.
    MailMessage message = m_message;
    if (m_to)
        message.toRecipients = splitRecipients(m_to->text());
    if (m_subject)
        message.subject = m_subject->text();
    // An HTML body is shown as text and sent as written.
    if (m_body && !message.bodyIsHTML)
        message.body = m_body->text();
    return message;
}

void MailComposeViewController::finish(MailComposeResult result, std::optional<base::Error> error)
{
    // Cleared before the delegate is told, so that it can call send again from its callback, for
    // instance after a failure.
    m_busy = false;
    if (m_send)
        m_send->setEnabled(true);
    if (auto listener = mailComposeDelegate.lock())
        listener->mailComposeControllerDidFinish(*this, result, std::move(error));
    else
        dismiss(true);
}

void MailComposeViewController::send()
{
    if (m_busy)
        return;
    // A snapshot: the checks and the hand-over use this copy, so typing while the client runs does
    // not change the message.
    auto mail = message();
    auto all = mail.toRecipients;
    all.insert(all.end(), mail.ccRecipients.begin(), mail.ccRecipients.end());
    all.insert(all.end(), mail.bccRecipients.begin(), mail.bccRecipients.end());
    for (auto& address : all) {
        // The first address that fails ends the attempt before m_busy is set or a file is written.
        // An empty list passes, so a message without recipients still goes on.
        if (!isPlainAddress(address)) {
            auto self = sharedAs<MailComposeViewController>();
            // Posted rather than called directly, so the delegate hears of it after send has
            // returned; the captured self keeps the composer alive until then.
            base::DispatchQueue::main().async([self, address] {
                self->finish(MailComposeResult::Failed, mailError(MailInvalidRecipient, "Not a mail address: " + address));
            });
            return;
        }
    }
    // Set before the work starts: until finish clears it, a second send and a cancel both return
    // at once.
    m_busy = true;
    if (m_send)
        m_send->setEnabled(false);
    if (auto program = Process::findExecutable("xdg-email"))
        handToMailClient(mail, *program);
    else
        saveToOutbox(mail);
}

void MailComposeViewController::cancel()
{
    if (m_busy)
        return;
    finish(MailComposeResult::Cancelled, std::nullopt);
}

void MailComposeViewController::saveToOutbox(const MailMessage& mail, std::optional<base::Error> notTaken)
{
    auto bytes = encodeMimeMessage(mail);
    // A fresh UUID names each file, so messages saved earlier are not overwritten.
    auto path = outboxFolder() / (base::UUID().uuidString() + ".eml");
    auto& files = base::FileManager::defaultManager();
    base::Result<void> written = files.createDirectory(outboxFolder());
    // Written only when the folder could be made; otherwise the result still holds the folder's
    // error, which is the one reported below.
    if (written)
        written = files.writeData(bytes, path);
    auto self = sharedAs<MailComposeViewController>();
    // Set before finish is posted, so the delegate can read savedMessagePath in its callback.
    if (written)
        m_savedPath = path;
    base::DispatchQueue::main().async([self, written, notTaken] {
        if (written)
            self->finish(MailComposeResult::Saved, notTaken);
        else
            self->finish(MailComposeResult::Failed, mailError(MailSaveFailed, written.error().localizedDescription()));
    });
}

void MailComposeViewController::handToMailClient(const MailMessage& mail, const std::filesystem::path& program)
{
    auto self = sharedAs<MailComposeViewController>();
    // Reports through the main queue, as the success path does. m_busy stays set until the posted
    // finish runs.
    auto fail = [self](std::string reason) {
        base::DispatchQueue::main().async([self, reason] {
            self->finish(MailComposeResult::Failed, mailError(MailSendFailed, reason));
        });
    };
    // The client reads the attachments after xdg-email returns, so they
    // stay in a folder of their own under the app's temporary files.
    auto folder = base::FileManager::defaultManager().temporaryDirectory() / "Mail" / base::UUID().uuidString();
    auto& files = base::FileManager::defaultManager();
    if (auto made = files.createDirectory(folder); !made)
        return fail(made.error().localizedDescription());

    // Each option and its value are separate elements, so a subject with spaces stays one
    // argument. Empty subjects and bodies are left out together with their option.
    std::vector<std::string> argv { program.string(), "--utf8" };
    if (!mail.subject.empty())
        argv.insert(argv.end(), { "--subject", mail.subject });
    if (!mail.body.empty())
        argv.insert(argv.end(), { "--body", mail.plainTextBody() });
    for (auto& address : mail.ccRecipients)
        argv.insert(argv.end(), { "--cc", address });
    for (auto& address : mail.bccRecipients)
        argv.insert(argv.end(), { "--bcc", address });
    for (auto& attachment : mail.attachments) {
        auto name = safeFileName(attachment.fileName);
        auto path = folder / name;
        // Keeps attachments with equal names apart: the second "a.pdf" is stored as "2-a.pdf" and
        // the third as "3-a.pdf".
        for (int n = 2; std::filesystem::exists(path); ++n)
            path = folder / (std::to_string(n) + "-" + name);
        if (auto written = files.writeData(attachment.data, path); !written)
            return fail(written.error().localizedDescription());
        argv.insert(argv.end(), { "--attach", path.string() });
    }
    // To addresses follow without an option in front of them, which is why isPlainAddress refuses
    // a leading '-': the client would read it as an option.
    argv.insert(argv.end(), mail.toRecipients.begin(), mail.toRecipients.end());

    auto started = Process::spawn(argv);
    if (!started)
        return fail(started.error().localizedDescription());
    pid_t pid = started.value();
    // Waiting blocks until the program exits, so it happens off the main queue and only the
    // outcome comes back to it. mail is captured by copy because the reference points to a local
    // of send, which has returned by then.
    base::DispatchQueue::global(base::QoS::Utility).async([self, pid, mail] {
        int status = Process::wait(pid);
        base::DispatchQueue::main().async([self, status, mail] {
            if (status == 0) {
                self->finish(MailComposeResult::Sent, std::nullopt);
                return;
            }
            // The desktop has no mail program set up (status 3) or it failed:
            // the message is kept in the outbox rather than lost.
            self->saveToOutbox(mail,
                mailError(MailSendFailed, "The mail program did not take the message (xdg-email status "
                        + std::to_string(status) + ")."));
        });
    });
}

void MailComposeViewController::loadView()
{
    auto root = ui::View::create(ui::Screen::main().bounds());
    root->setBackgroundColor(gfx::Color::white());
    auto weak = std::weak_ptr(sharedAs<MailComposeViewController>());
    auto makeButton = [&](const char* title, bool send) {
        auto button = ui::Button::create(ui::ButtonType::System);
        button->setTitle(std::string(title));
        // The handler outlives loadView, so it captures weak and send by value; the outer lambda
        // may use references because it runs only inside this method.
        button->addTarget(this, ui::ControlEvent::TouchUpInside, [weak, send](auto&) {
            if (auto self = weak.lock())
                send ? self->send() : self->cancel();
        });
        root->addSubview(button);
        return button;
    };
    m_cancel = makeButton("Cancel", false);
    m_send = makeButton("Send", true);

    m_to = ui::TextField::create();
    m_to->setPlaceholder("To:");
    m_to->setText(joinRecipients(m_message.toRecipients));
    root->addSubview(m_to);
    m_subject = ui::TextField::create();
    m_subject->setPlaceholder("Subject:");
    m_subject->setText(m_message.subject);
    root->addSubview(m_subject);

    std::string names;
    // Lists the names after safeFileName, the same form handToMailClient starts from when it
    // writes the files.
    for (auto& attachment : m_message.attachments)
        names += (names.empty() ? "" : ", ") + safeFileName(attachment.fileName);
    m_attachments = ui::Label::create();
    m_attachments->setFont(gfx::Font::systemFont(13));
    m_attachments->setTextColor(gfx::Color::gray());
    // Every file name stays readable: long lists wrap instead of being cut.
    m_attachments->setNumberOfLines(0);
    m_attachments->setLineBreakMode(gfx::LineBreakMode::WordWrapping);
    m_attachments->setText(names.empty() ? "" : "Attached: " + names);
    root->addSubview(m_attachments);

    m_body = ui::TextView::create();
    m_body->setText(m_message.plainTextBody());
    m_body->setEditable(!m_message.bodyIsHTML);
    root->addSubview(m_body);
    setView(root);
}

void MailComposeViewController::viewDidLayoutSubviews()
{
    auto root = viewIfLoaded();
    // m_send stands for all the controls: loadView creates them together, and the lines below use
    // them without further checks.
    if (!root || !m_send)
        return;
    auto bounds = root->bounds();
    double y = root->safeAreaInsets().top;
    double width = bounds.width() - 2 * kMargin;
    m_cancel->setFrame({ kMargin, y, 80, kRowHeight });
    m_send->setFrame({ bounds.width() - kMargin - 80, y, 80, kRowHeight });
    y += kRowHeight;
    m_to->setFrame({ kMargin, y, width, kRowHeight });
    y += kRowHeight;
    m_subject->setFrame({ kMargin, y, width, kRowHeight });
    y += kRowHeight;
    // The height follows the wrapped text, with 24 as the minimum, so one short line or no
    // attachments still leave a steady gap. With no top inset the label starts at 120 (three rows
    // of 40), and at height 24 the body starts at 148.
    double attachmentsHeight = std::max(24.0, std::ceil(m_attachments->sizeThatFits({ width, 1e6 }).height));
    m_attachments->setFrame({ kMargin, y, width, attachmentsHeight });
    y += attachmentsHeight + 4;
    // The body takes what is left above the bottom margin; the lower bound of 0 prevents a
    // negative height when the window is short or the attachment list is long.
    m_body->setFrame({ kMargin, y, width, std::max(0.0, bounds.height() - y - kMargin) });
}

}
