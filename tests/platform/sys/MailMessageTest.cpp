// Tests of MIME mail messages built with GMime.
#include "platform/sys/GObjectRef.h"
#include "platform/sys/MailMessage.h"

#include <gmime/gmime.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace sys;

namespace {

// Encodes mail messages and reads them back with an independent parser, so the checks rest on what
// a receiver would see and not on the exact encoded text. The parse helper turns the bytes into
// subject, recipients and a flat list of decoded parts, which the tests compare with what they put
// in. Further checks cover cleaned-up file names and types, and the plain text drawn from an HTML
// body.
struct ParsedPart {
    std::string mimeType;
    std::string fileName;
    std::vector<uint8_t> bytes;
};

// Reads the message back with GMime's own parser, decoding every leaf part.
struct ParsedMessage {
    std::string subject;
    std::string to;
    std::vector<ParsedPart> parts;
};

// Writing through the data wrapper undoes the transfer encoding. The byte array belongs to the
// memory stream, so its contents are copied out before the stream is released on return.
std::vector<uint8_t> decodedContent(GMimePart* part)
{
    GObjectRef<GMimeStream> out(g_mime_stream_mem_new());
    g_mime_data_wrapper_write_to_stream(g_mime_part_get_content(part), out.get());
    GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(out.get()));
    return std::vector<uint8_t>(bytes->data, bytes->data + bytes->len);
}

ParsedMessage parse(const std::vector<uint8_t>& encoded)
{
    ParsedMessage result;
    GObjectRef<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(reinterpret_cast<const char*>(encoded.data()), encoded.size()));
    GObjectRef<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
    GObjectRef<GMimeMessage> message(g_mime_parser_construct_message(parser.get(), nullptr));
    // Input that cannot be parsed gives an empty result, so the caller fails on its part count and
    // does not crash here.
    if (!message)
        return result;
    if (const char* subject = g_mime_message_get_subject(message.get()))
        result.subject = subject;
    // The returned string is newly allocated and must be freed with g_free; it may be null when
    // there are no recipients.
    char* to = internet_address_list_to_string(g_mime_message_get_to(message.get()), nullptr, FALSE);
    result.to = to ? to : "";
    g_free(to);
    GMimeObject* root = g_mime_message_get_mime_part(message.get());
    // These pointers are borrowed from the message, which stays alive until the function returns,
    // so they are not released.
    std::vector<GMimeObject*> leaves;
    if (GMIME_IS_MULTIPART(root)) {
        // Only one level is opened. A multipart nested inside another is not a leaf part and is
        // skipped by the check in the loop below.
        for (int i = 0; i < g_mime_multipart_get_count(GMIME_MULTIPART(root)); ++i)
            leaves.push_back(g_mime_multipart_get_part(GMIME_MULTIPART(root), i));
    } else {
        leaves.push_back(root);
    }
    for (GMimeObject* leaf : leaves) {
        if (!GMIME_IS_PART(leaf))
            continue;
        ParsedPart part;
        char* type = g_mime_content_type_get_mime_type(g_mime_object_get_content_type(leaf));
        part.mimeType = type;
        g_free(type);
        if (const char* name = g_mime_part_get_filename(GMIME_PART(leaf)))
            part.fileName = name;
        part.bytes = decodedContent(GMIME_PART(leaf));
        result.parts.push_back(std::move(part));
    }
    return result;
}

// Builds repeatable binary data: the PNG signature followed by bytes computed from the index and
// seed. With seed 7, index 0 gives 7 and index 8 gives (1048 + 7) ^ 1 = 1054, stored as 30. A size
// below 8 still yields the 8 signature bytes.
std::vector<uint8_t> pseudoPng(size_t size, uint8_t seed)
{
    std::vector<uint8_t> bytes { 0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A };
    for (size_t i = 0; bytes.size() < size; ++i)
        bytes.push_back(static_cast<uint8_t>((i * 131 + seed) ^ (i >> 3)));
    return bytes;
}

}

TEST(MailMessage, TwoAttachmentsComeBackWholeThroughGMime)
{
    MailMessage mail;
    mail.toRecipients = { "cards@example.org" };
    mail.subject = "My Business Card";
    mail.body = "<html><body><p>My Business Card created - Ornivel </p></body></html>";
    mail.bodyIsHTML = true;
    // Different sizes and seeds make a swapped, cut or mixed-up attachment fail the byte
    // comparison.
    auto front = pseudoPng(40000, 7);
    auto back = pseudoPng(25003, 99);
    mail.attachments = { { front, "image/png", "businessCardFront.png" }, { back, "image/png", "businessCardBack.png" } };

    auto parsed = parse(encodeMimeMessage(mail));
    EXPECT_EQ(parsed.subject, "My Business Card");
    EXPECT_EQ(parsed.to, "cards@example.org");
    ASSERT_EQ(parsed.parts.size(), 3u);
    EXPECT_EQ(parsed.parts[0].mimeType, "text/html");
    EXPECT_EQ(std::string(parsed.parts[0].bytes.begin(), parsed.parts[0].bytes.end()), mail.body);
    EXPECT_EQ(parsed.parts[1].mimeType, "image/png");
    EXPECT_EQ(parsed.parts[1].fileName, "businessCardFront.png");
    EXPECT_EQ(parsed.parts[1].bytes, front);
    EXPECT_EQ(parsed.parts[2].mimeType, "image/png");
    EXPECT_EQ(parsed.parts[2].fileName, "businessCardBack.png");
    EXPECT_EQ(parsed.parts[2].bytes, back);
}

TEST(MailMessage, HostileNamesAndTypesAreTamed)
{
    MailMessage mail;
    mail.body = "Hi, Here's my feedback. ";
    // The type has no slash and the name climbs out of its directory. The message is still built,
    // with a generic type and only the last path component as the name.
    mail.attachments = { { { 1, 2, 3 }, "not a type", "../../etc/passwd" } };
    auto parsed = parse(encodeMimeMessage(mail));
    ASSERT_EQ(parsed.parts.size(), 2u);
    EXPECT_EQ(parsed.parts[0].mimeType, "text/plain");
    EXPECT_EQ(parsed.parts[1].mimeType, "application/octet-stream");
    EXPECT_EQ(parsed.parts[1].fileName, "passwd");
    EXPECT_EQ(parsed.parts[1].bytes, (std::vector<uint8_t> { 1, 2, 3 }));
    // Nothing usable is left of this name, so a fixed fallback takes its place; the next name
    // loses just its leading dot.
    EXPECT_EQ(safeFileName(".."), "attachment");
    EXPECT_EQ(safeFileName(".hidden"), "hidden");
}

TEST(MailMessage, PlainTextOfAnHtmlBody)
{
    MailMessage mail;
    mail.body = "<html><body><p>Fish &amp; chips &lt;3</p><p>Bye</p></body></html>";
    mail.bodyIsHTML = true;
    // Entities are decoded, and the break between the two paragraphs becomes one newline, with
    // none after the last.
    EXPECT_EQ(mail.plainTextBody(), "Fish & chips <3\nBye");
}
