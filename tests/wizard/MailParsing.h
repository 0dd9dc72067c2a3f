/*
 * Turns the raw bytes of a mail into plain structs, so that tests can compare its subject, file
 * names and attachment contents. The bytes pass through a memory stream into the parser, and the
 * resulting message is split into parts that are decoded one by one. The results are copies and
 * hold nothing of GMime's.
 */
#pragma once

#include "platform/sys/GObjectRef.h"

#include <gmime/gmime.h>

#include <string>
#include <vector>

namespace wizardtest {

struct ParsedMailPart {
    std::string mimeType;
    std::string fileName;
    std::vector<uint8_t> bytes;
};

struct ParsedMail {
    // Stays false when the parser builds no message; subject and parts are then empty.
    bool valid { false };
    std::string subject;
    std::vector<ParsedMailPart> parts;
};

// Reads a MIME message back with GMime's parser, decoding every leaf part.
inline ParsedMail parseMail(const std::vector<uint8_t>& encoded)
{
    using sys::GObjectRef;
    ParsedMail result;
    GObjectRef<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(reinterpret_cast<const char*>(encoded.data()), encoded.size()));
    GObjectRef<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
    GObjectRef<GMimeMessage> message(g_mime_parser_construct_message(parser.get(), nullptr));
    if (!message)
        return result;
    result.valid = true;
    if (const char* subject = g_mime_message_get_subject(message.get()))
        result.subject = subject;
    GMimeObject* root = g_mime_message_get_mime_part(message.get());
    // Borrowed pointers: the message owns these objects and must outlive the loop below.
    std::vector<GMimeObject*> leaves;
    if (GMIME_IS_MULTIPART(root)) {
        for (int i = 0; i < g_mime_multipart_get_count(GMIME_MULTIPART(root)); ++i)
            leaves.push_back(g_mime_multipart_get_part(GMIME_MULTIPART(root), i));
    } else {
        // A message without a multipart body counts as a single leaf and takes the same path.
        leaves.push_back(root);
    }
    for (GMimeObject* leaf : leaves) {
        if (!GMIME_IS_PART(leaf))
            continue;
        ParsedMailPart part;
        char* type = g_mime_content_type_get_mime_type(g_mime_object_get_content_type(leaf));
        part.mimeType = type;
        // GMime allocates the type string for the caller, so it is freed once copied.
        g_free(type);
        if (const char* name = g_mime_part_get_filename(GMIME_PART(leaf)))
            part.fileName = name;
        GObjectRef<GMimeStream> out(g_mime_stream_mem_new());
        // Writing through the data wrapper undoes the transfer encoding, so base64 content arrives
        // as the file's own bytes.
        g_mime_data_wrapper_write_to_stream(g_mime_part_get_content(GMIME_PART(leaf)), out.get());
        GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(out.get()));
        // The array belongs to the stream, so its bytes are copied before the stream goes.
        part.bytes.assign(bytes->data, bytes->data + bytes->len);
        result.parts.push_back(std::move(part));
    }
    return result;
}

}
