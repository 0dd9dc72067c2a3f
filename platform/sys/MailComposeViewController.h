#pragma once

#include "platform/base/Error.h"
#include "platform/sys/MailMessage.h"
#include "platform/ui/Forward.h"
#include "platform/ui/ViewController.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sys {

class MailComposeViewController;

// The platform's result codes, in its order.
enum class MailComposeResult { Cancelled = 0, Saved = 1, Sent = 2, Failed = 3 };

inline constexpr const char* kMailErrorDomain = "OrnivelMailErrorDomain";
enum MailErrorCode : int64_t { MailSaveFailed = 0, MailSendFailed = 1, MailInvalidRecipient = 2 };

class MailComposeViewControllerDelegate {
public:
    virtual ~MailComposeViewControllerDelegate() = default;
    // The composer stays on screen until the delegate dismisses it.
    virtual void mailComposeControllerDidFinish(MailComposeViewController&, MailComposeResult, std::optional<base::Error>) { }
};

// The mail composer: recipients, subject and body the user can still edit,
// the attachments listed. Send builds the MIME message (GMime) and hands
// it to the desktop's mail client through xdg-email (subject, plain body,
// attachment files and recipients as separate arguments; "sent" means the
// client took it). Without xdg-email, or when it does not take the message
// (no mail program set up: status 3), the message is saved as an .eml file
// in the documents' Outbox folder instead ("saved", with the refusal as the
// error when there was one).
class MailComposeViewController : public ui::ViewController {
public:
    static std::shared_ptr<MailComposeViewController> create();
    // A mail client can be reached: xdg-email is on $PATH.
    static bool canSendMail();
    static std::filesystem::path outboxFolder();

    void setToRecipients(std::vector<std::string>);
    void setCcRecipients(std::vector<std::string>);
    void setBccRecipients(std::vector<std::string>);
    void setSubject(std::string);
    void setMessageBody(std::string body, bool isHTML);
    void addAttachmentData(std::vector<uint8_t> data, std::string mimeType, std::string fileName);
    // The message as it stands, the user's edits included.
    MailMessage message() const;

    std::weak_ptr<MailComposeViewControllerDelegate> mailComposeDelegate;

    std::shared_ptr<ui::Button> sendButton() const { return m_send; }
    std::shared_ptr<ui::Button> cancelButton() const { return m_cancel; }
    std::shared_ptr<ui::TextField> toField() const { return m_to; }
    std::shared_ptr<ui::TextField> subjectField() const { return m_subject; }
    // Where the last saved message went.
    const std::filesystem::path& savedMessagePath() const { return m_savedPath; }

    // What Send and Cancel do. The result reaches the delegate on the main
    // queue (after the mail client has answered).
    void send();
    void cancel();

    void loadView() override;
    void viewDidLayoutSubviews() override;

    MailComposeViewController();

private:
    void finish(MailComposeResult, std::optional<base::Error>);
    void handToMailClient(const MailMessage&, const std::filesystem::path& program);
    // Saves the message as an .eml file in the outbox and reports "saved",
    // with `notTaken` saying why when the mail program refused it.
    void saveToOutbox(const MailMessage&, std::optional<base::Error> notTaken = std::nullopt);

    MailMessage m_message;
    std::filesystem::path m_savedPath;
    bool m_busy { false };
    std::shared_ptr<ui::TextField> m_to;
    std::shared_ptr<ui::TextField> m_subject;
    std::shared_ptr<ui::TextView> m_body;
    std::shared_ptr<ui::Label> m_attachments;
    std::shared_ptr<ui::Button> m_send;
    std::shared_ptr<ui::Button> m_cancel;
};

}
