// The vCard text a card's QR code carries.
#include "templates/VCard.h"

#include <algorithm>
#include <vector>

namespace ornivel {
namespace {

// Builds the vCard as a list of lines and joins them with line feeds. vCardText passes the name
// and the other values that are not empty to vCardLine, which looks at the raw value to decide on
// the charset mark and then appends it as escaped by escapeVCardValue. No state is kept between
// calls.
bool isPlainASCII(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}

// Going byte by byte leaves UTF-8 text whole, since the bytes of its multi-byte characters are
// 0x80 or above and match none of the cases.
std::string escapeVCardValue(const std::string& value)
{
    std::string escaped;
    escaped.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        char c = value[i];
        switch (c) {
        case '\\':
        case ';':
            escaped += '\\';
            escaped += c;
            break;
        case '\r':
            // A CR LF pair is one break.
            if (i + 1 < value.size() && value[i + 1] == '\n')
                ++i;
            escaped += ' ';
            break;
        case '\n':
            escaped += ' ';
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

std::string vCardLine(const std::string& property, const std::string& value, const std::string& prefix)
{
    std::string line = property;
    if (!isPlainASCII(value))
        line += ";CHARSET=UTF-8";
    line += ':';
    // The prefix's semicolons separate components and must stay bare, so the location "Main St; 5"
    // gives "ADR;WORK:;;Main St\; 5".
    line += prefix;
    line += escapeVCardValue(value);
    return line;
}

std::string vCardText(const VCardFields& fields)
{
    std::vector<std::string> lines { "BEGIN:VCARD", "VERSION:2.1" };
    lines.push_back(vCardLine("N", fields.name.value_or(kVCardPlaceholderName)));

    struct Optional {
        const char* property;
        const std::optional<std::string>& value;
        const char* prefix;
    };
    const Optional optionalLines[] = {
        { "ORG", fields.company, "" },
        { "TITLE", fields.title, "" },
        { "TEL;WORK;VOICE", fields.telephone, "" },
        { "EMAIL;WORK;INTERNET", fields.email, "" },
        { "URL", fields.url, "" },
        { "ADR;WORK", fields.location, ";;" },
    };
    for (const auto& line : optionalLines)
        if (line.value && !line.value->empty())
            lines.push_back(vCardLine(line.property, *line.value, line.prefix));
    lines.push_back("END:VCARD");

    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i)
            text += '\n';
        text += lines[i];
    }
    return text;
}

} // namespace ornivel
