// Parses ".strings" tables of localized texts.
#include "platform/base/StringsTable.h"

#include "platform/base/PropertyList.h"
#include "platform/base/Unicode.h"

#include <cctype>
#include <string>

namespace base {

namespace {

// Turns the bytes of a table into a Dictionary. parseStringsTable sends what starts like a
// property list to PropertyList and the rest to this parser, which moves one cursor, m_at, through
// the text. token() expects the cursor on the first character of a key or value, so spaces and
// comments are skipped before each call. The first malformed entry rejects the whole table, and
// the text is only viewed, so it must outlive the parser.
class StringsParser {
public:
    explicit StringsParser(std::string_view text)
        : m_text(text)
    {
    }

    std::optional<Dictionary> parse()
    {
        Dictionary table;
        // The skip comes before the end test, so blanks or a comment after the last entry are not
        // taken for a key.
        while (skipSpaceAndComments(), m_at < m_text.size()) {
            auto key = token();
            if (!key)
                return std::nullopt;
            skipSpaceAndComments();
            // A key without "=" is its own value: `"Done";` stores Done under Done.
            std::string value = *key;
            if (peek() == '=') {
                ++m_at;
                skipSpaceAndComments();
                auto text = token();
                if (!text)
                    return std::nullopt;
                value = *text;
                skipSpaceAndComments();
            }
            // The semicolon is required after the last entry too.
            if (peek() != ';')
                return std::nullopt;
            ++m_at;
            table.set(std::move(*key), std::move(value));
        }
        return table;
    }

private:
    // The null character at the end equals none of the marks the callers look for, so a text cut
    // short fails their ordinary tests.
    char peek() const { return m_at < m_text.size() ? m_text[m_at] : '\0'; }

    void skipSpaceAndComments()
    {
        while (m_at < m_text.size()) {
            if (std::isspace(static_cast<unsigned char>(m_text[m_at]))) {
                ++m_at;
            } else if (m_text.compare(m_at, 2, "//") == 0) {
                while (m_at < m_text.size() && m_text[m_at] != '\n')
                    ++m_at;
            } else if (m_text.compare(m_at, 2, "/*") == 0) {
                auto end = m_text.find("*/", m_at + 2);
                m_at = end == std::string_view::npos ? m_text.size() : end + 2;
            } else {
                break;
            }
        }
    }

    // A quoted string with escapes, or a bare word of letters, digits and "_.-".
    std::optional<std::string> token()
    {
        if (peek() != '"') {
            size_t start = m_at;
            while (m_at < m_text.size()
                && (std::isalnum(static_cast<unsigned char>(m_text[m_at])) || m_text[m_at] == '_' || m_text[m_at] == '.' || m_text[m_at] == '-'))
                ++m_at;
            if (m_at == start)
                return std::nullopt;
            return std::string(m_text.substr(start, m_at - start));
        }
        ++m_at;
        std::string out;
        while (m_at < m_text.size() && m_text[m_at] != '"') {
            char c = m_text[m_at++];
            if (c != '\\') {
                out += c;
                continue;
            }
            if (m_at >= m_text.size())
                return std::nullopt;
            char escaped = m_text[m_at++];
            switch (escaped) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case 'U':
            case 'u': {
                if (m_at + 4 > m_text.size())
                    return std::nullopt;
                unsigned value = 0;
                for (int i = 0; i < 4; ++i) {
                    char h = m_text[m_at++];
                    if (!std::isxdigit(static_cast<unsigned char>(h)))
                        return std::nullopt;
                    // Shifts in one hexadecimal digit: "00e9" goes 0, 0, 14, 233. Four digits fit
                    // a char16_t exactly.
                    value = value * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(h)) ? h - '0' : (std::tolower(h) - 'a' + 10));
                }
                auto utf8 = utf16ToUtf8(std::u16string(1, static_cast<char16_t>(value)));
                if (!utf8)
                    return std::nullopt;
                out += *utf8;
                break;
            }
            // Any other escaped character stands for itself, which covers the quote and the
            // backslash.
            default:
                out += escaped;
                break;
            }
        }
        // The loop ended without meeting a closing quote.
        if (m_at >= m_text.size())
            return std::nullopt;
        ++m_at;
        return out;
    }

    std::string_view m_text;
    size_t m_at { 0 };
};

}

std::optional<Dictionary> parseStringsTable(const Data& data)
{
    std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    // The byte order mark goes first, since it would hide the format tests below and is no part of
    // a key.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    if (text.starts_with("bplist") || text.starts_with("<?xml")) {
        auto parsed = PropertyList::parse(data);
        if (!parsed || !parsed->isDictionary())
            return std::nullopt;
        return *parsed->dictionary();
    }
    return StringsParser(text).parse();
}

}
