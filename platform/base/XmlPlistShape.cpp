// A look at an XML property list's shape before a parser builds it.
#include "platform/base/XmlPlistShape.h"

#include <vector>

namespace base {

namespace {

bool isNameEnd(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '/' || c == '>';
}

}

bool xmlPlistShapeWithin(std::string_view xml, size_t maximumDepth, size_t maximumElements)
{
    std::vector<std::string_view> open;
    size_t elements = 0;
    size_t at = 0;
    while ((at = xml.find('<', at)) != std::string_view::npos) {
        std::string_view rest = xml.substr(at);
        // Parts whose text is not markup, each skipped to its own end.
        std::string_view skippedEnd;
        if (rest.starts_with("<!--"))
            skippedEnd = "-->";
        else if (rest.starts_with("<![CDATA["))
            skippedEnd = "]]>";
        else if (rest.starts_with("<?"))
            skippedEnd = "?>";
        else if (rest.starts_with("<!"))
            skippedEnd = ">";
        if (!skippedEnd.empty()) {
            size_t end = xml.find(skippedEnd, at + 2);
            if (end == std::string_view::npos)
                return true;  // unterminated: the parser refuses it
            at = end + skippedEnd.size();
            continue;
        }
        size_t close = xml.find('>', at);
        if (close == std::string_view::npos)
            return true;
        std::string_view tag = xml.substr(at + 1, close - at - 1);
        at = close + 1;
        bool closing = tag.starts_with('/');
        if (closing)
            tag.remove_prefix(1);
        size_t nameLength = 0;
        while (nameLength < tag.size() && !isNameEnd(tag[nameLength]))
            ++nameLength;
        std::string_view name = tag.substr(0, nameLength);
        if (closing) {
            if (open.empty() || open.back() != name)
                return false;
            open.pop_back();
            continue;
        }
        if (++elements > maximumElements)
            return false;
        // "<true/>" holds nothing; a tag with quotes is taken as open, whatever it ends with.
        bool empty = tag.ends_with('/') && tag.find_first_of("\"'") == std::string_view::npos;
        if (empty)
            continue;
        open.push_back(name);
        if (open.size() > maximumDepth)
            return false;
    }
    return true;
}

}
