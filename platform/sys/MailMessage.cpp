// A composed message as RFC 5322 / MIME bytes, built with GMime.
#include "platform/sys/MailMessage.h"

#include "platform/sys/GObjectRef.h"

#include <gmime/gmime.h>

#include <mutex>

namespace sys {

namespace {

// Turns a composed mail into bytes ready to send, and its body into plain text. encodeMimeMessage
// drives the encoding: it starts GMime, fills the headers, wraps the body in a text part, adds a
// part per attachment and copies the serialized result out. Its helpers parse the addresses, check
// MIME types and cut down file names before these become headers. plainTextBody works on the body
// string alone and needs no GMime. GMime must be initialized before its other calls, and the once
// flag lets several threads encode without starting it twice.
void initializeGMime()
{
    static std::once_flag once;
    std::call_once(once, [] { g_mime_init(); });
}

// "image/png" -> ("image", "png"); malformed types become application/octet-stream.
std::pair<std::string, std::string> splitMimeType(const std::string& mimeType)
{
    auto slash = mimeType.find('/');
    // A token may hold only printable ASCII without the MIME separators. A UTF-8 byte fails
    // whether char is signed (it is below ' ') or unsigned (it is above 127). Since ';' and '='
    // are barred too, "text/plain; charset=utf-8" counts as malformed.
    auto valid = [](std::string_view token) {
        if (token.empty())
            return false;
        for (char c : token)
            if (c <= ' ' || c >= 127 || std::string_view("()<>@,;:\\\"/[]?=").find(c) != std::string_view::npos)
                return false;
        return true;
    };
    if (slash == std::string::npos || !valid(std::string_view(mimeType).substr(0, slash))
        || !valid(std::string_view(mimeType).substr(slash + 1)))
        return { "application", "octet-stream" };
    return { mimeType.substr(0, slash), mimeType.substr(slash + 1) };
}

void addAddresses(GMimeMessage* message, GMimeAddressType type, const std::vector<std::string>& addresses)
{
    // The list belongs to the message, so it is filled in place and not released here.
    InternetAddressList* list = g_mime_message_get_addresses(message, type);
    for (auto& address : addresses) {
        if (address.empty())
            continue;
        // One entry may hold several addresses, which all join the message's list. Text that does
        // not parse gives null and is left out.
        GObjectRef<InternetAddressList> parsed(internet_address_list_parse(nullptr, address.c_str()));
        if (parsed)
            internet_address_list_append(list, parsed.get());
    }
}

// The caller owns the returned part and must release it; the multipart it is added to takes its
// own reference.
GMimeObject* attachmentPart(const MailAttachment& attachment)
{
    auto [type, subtype] = splitMimeType(attachment.mimeType);
    GMimePart* part = g_mime_part_new_with_type(type.c_str(), subtype.c_str());
    GObjectRef<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(
        reinterpret_cast<const char*>(attachment.data.data()), attachment.data.size()));
    // DEFAULT marks the stream as raw bytes. The base64 encoding set on the part is applied only
    // when the message is written.
    GObjectRef<GMimeDataWrapper> content(g_mime_data_wrapper_new_with_stream(stream.get(), GMIME_CONTENT_ENCODING_DEFAULT));
    g_mime_part_set_content(part, content.get());
    g_mime_part_set_content_encoding(part, GMIME_CONTENT_ENCODING_BASE64);
    g_mime_object_set_disposition(GMIME_OBJECT(part), GMIME_DISPOSITION_ATTACHMENT);
    g_mime_part_set_filename(part, safeFileName(attachment.fileName).c_str());
    return GMIME_OBJECT(part);
}

}

std::string safeFileName(std::string_view name)
{
    auto slash = name.find_last_of("/\\");
    if (slash != std::string_view::npos)
        name = name.substr(slash + 1);
    // ".profile" becomes "profile", while ".." leaves nothing and ends as "attachment".
    while (!name.empty() && (name.front() == '.' || name.front() == ' '))
        name.remove_prefix(1);
    std::string result;
    // Without the cast, a signed char would make UTF-8 bytes negative and turn them into '_'.
    for (char c : name)
        result += (static_cast<unsigned char>(c) < ' ') ? '_' : c;
    return result.empty() ? "attachment" : result;
}

std::string MailMessage::plainTextBody() const
{
    if (!bodyIsHTML)
        return body;
    std::string text;
    bool inTag = false;
    // "<p>One</p><p>Two</p>" gives "One", a newline, "Two" and a last newline that is stripped at
    // the end. Breaks in a row add only one newline, and none is added before the first text.
    for (size_t i = 0; i < body.size(); ++i) {
        char c = body[i];
        if (c == '<') {
            inTag = true;
            // Paragraph and line breaks end a line of the plain text.
            std::string_view rest = std::string_view(body).substr(i);
            if ((rest.starts_with("</p") || rest.starts_with("<br")) && !text.empty() && text.back() != '\n')
                text += '\n';
            continue;
        }
        if (c == '>' && inTag) {
            inTag = false;
            continue;
        }
        if (!inTag)
            text += c;
    }
    // Entities are decoded after the tags are gone, so "&lt;b&gt;" survives as the text "<b>".
    // "&amp;" must stay last: decoded first, it would turn "&amp;lt;" into "&lt;" and then wrongly
    // into "<".
    static constexpr std::pair<std::string_view, std::string_view> entities[] {
        { "&lt;", "<" }, { "&gt;", ">" }, { "&quot;", "\"" }, { "&#39;", "'" }, { "&nbsp;", " " }, { "&amp;", "&" },
    };
    for (auto [entity, replacement] : entities)
        for (size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + replacement.size()))
            text.replace(at, entity.size(), replacement);
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

std::vector<uint8_t> encodeMimeMessage(const MailMessage& mail)
{
    initializeGMime();
    GObjectRef<GMimeMessage> message(g_mime_message_new(TRUE));
    addAddresses(message.get(), GMIME_ADDRESS_TYPE_TO, mail.toRecipients);
    addAddresses(message.get(), GMIME_ADDRESS_TYPE_CC, mail.ccRecipients);
    addAddresses(message.get(), GMIME_ADDRESS_TYPE_BCC, mail.bccRecipients);
    g_mime_message_set_subject(message.get(), mail.subject.c_str(), "utf-8");
    GDateTime* now = g_date_time_new_now_local();
    g_mime_message_set_date(message.get(), now);
    g_date_time_unref(now);
    char* messageId = g_mime_utils_generate_message_id("ornivel.localhost");
    g_mime_message_set_message_id(message.get(), messageId);
    g_free(messageId);

    GObjectRef<GMimeTextPart> text(g_mime_text_part_new_with_subtype(mail.bodyIsHTML ? "html" : "plain"));
    g_mime_text_part_set_text(text.get(), mail.body.c_str());
    if (mail.attachments.empty()) {
        g_mime_message_set_mime_part(message.get(), GMIME_OBJECT(text.get()));
    } else {
        GObjectRef<GMimeMultipart> mixed(g_mime_multipart_new_with_subtype("mixed"));
        g_mime_multipart_add(mixed.get(), GMIME_OBJECT(text.get()));
        for (auto& attachment : mail.attachments) {
            GObjectRef<GMimeObject> part(attachmentPart(attachment));
            g_mime_multipart_add(mixed.get(), part.get());
        }
        g_mime_message_set_mime_part(message.get(), GMIME_OBJECT(mixed.get()));
    }

    GObjectRef<GMimeStream> output(g_mime_stream_mem_new());
    g_mime_object_write_to_stream(GMIME_OBJECT(message.get()), nullptr, output.get());
    // The byte array still belongs to the stream, so its bytes are copied before the stream is
    // released on return.
    GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(output.get()));
    return std::vector<uint8_t>(bytes->data, bytes->data + bytes->len);
}

}
