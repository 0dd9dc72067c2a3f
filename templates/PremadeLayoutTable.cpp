// Reads the premade layouts from "templates/PremadeLayouts.txt", one line per layout.
#include "templates/PremadeLayoutTable.h"

#include "platform/base/Bundle.h"
#include "platform/base/Log.h"
#include "templates/HexColor.h"

#include <charconv>
#include <fstream>

namespace ornivel {
namespace templates {

namespace {

// Turns the table's text into FrontCardItems records. premadeLayouts finds the resource and
// readPremadeLayouts walks its lines, handing those that are neither blank nor comments to
// parsePremadeLayout. That function splits a line, checks the number of fields and lets a
// FieldReader convert them strictly from left to right. A failure costs one layout, not the table:
// the reason comes back as text and is logged with the line's number. The count below must equal
// the number of reads in parsePremadeLayout, because the reader does not check for running past
// the end.
constexpr size_t fieldCount = 31;

// The parts are views into `text`, so they hold only while its characters do. Empty parts are
// kept: "a||b" gives "a", "" and "b", and an empty text gives one empty part, so the number of
// parts is the number of separators plus one.
std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

// The whole text has to be a number: from_chars stops at the first character it can't use, and
// comparing `end` with the end of the text turns down "12x". It skips no leading blanks, so " 12"
// fails too.
std::optional<double> number(std::string_view text)
{
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc {} || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// "120,45.5" gives 120 and 45.5. "120" has one part and "1,2,3" has three, so both are refused
// before a number is read.
std::optional<std::pair<double, double>> pair(std::string_view text, char separator)
{
    auto parts = split(text, separator);
    if (parts.size() != 2)
        return std::nullopt;
    auto a = number(parts[0]), b = number(parts[1]);
    if (!a || !b)
        return std::nullopt;
    return std::pair { *a, *b };
}

// Exactly six digits with no leading "#"; this keeps malformed text away from colorFromHex.
bool isHex(std::string_view text)
{
    return text.size() == 6 && text.find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos;
}

std::optional<gfx::Color> color(std::string_view text)
{
    if (text == "clear")
        return gfx::Color::clear();
    if (text == "white")
        return gfx::Color::white();
    if (isHex(text))
        return colorFromHex(text, 1.0);
    return std::nullopt;
}

// Reads the fields in order; the first that fails names itself.
class FieldReader {
public:
    // The fields are views, so the line they were cut from must outlive the reader.
    explicit FieldReader(std::vector<std::string_view> fields) : m_fields(std::move(fields)) { }

    const char* failed() const { return m_failed; }

    // Text is never refused, hence the unused name. An empty field comes back as an empty string,
    // which is how a layout without an icon is recognised later.
    std::string text(const char*) { return std::string(next()); }
    std::optional<gfx::Point> point(const char* name)
    {
        auto value = pair(next(), ',');
        return value ? std::optional(gfx::Point { value->first, value->second }) : fail<gfx::Point>(name);
    }
    std::optional<gfx::Size> size(const char* name)
    {
        auto value = pair(next(), 'x');
        return value ? std::optional(gfx::Size { value->first, value->second }) : fail<gfx::Size>(name);
    }
    std::optional<double> real(const char* name)
    {
        auto value = number(next());
        return value ? value : fail<double>(name);
    }
    std::optional<gfx::Color> colour(const char* name)
    {
        auto value = color(next());
        return value ? value : fail<gfx::Color>(name);
    }
    // An empty result has two meanings here: "-" leaves failed() untouched, while an unreadable
    // colour sets it. The caller must ask failed() to tell them apart.
    std::optional<gfx::Color> optionalColour(const char* name)
    {
        auto field = next();
        if (field == "-")
            return std::nullopt;
        auto value = color(field);
        return value ? value : fail<gfx::Color>(name);
    }

private:
    // Moves on by one field whether or not the conversion then succeeds, so a bad field does not
    // shift the ones after it.
    std::string_view next() { return m_fields[m_index++]; }
    template<typename T>
    std::optional<T> fail(const char* name)
    {
        // Reading goes on after a failure, so later failures must not replace the first name. Only
        // the pointer is kept, which is why the names passed in are string literals.
        if (!m_failed)
            m_failed = name;
        return std::nullopt;
    }

    std::vector<std::string_view> m_fields;
    size_t m_index { 0 };
    const char* m_failed { nullptr };
};

}

std::optional<FrontCardItems> parsePremadeLayout(std::string_view line, std::string* error)
{
    auto fields = split(line, '|');
    if (fields.size() != fieldCount) {
        if (error)
            *error = "expected " + std::to_string(fieldCount) + " fields, found " + std::to_string(fields.size());
        return std::nullopt;
    }
    FieldReader read(std::move(fields));
    FrontCardItems item;
    auto place = read.real("place");
    // The field is read as a real number and its fraction dropped, so "3" and "3.0" both give 3.
    item.place = place ? std::optional(static_cast<int>(*place)) : std::nullopt;
    // The order of these reads is the file format, since each takes the next field. Swapping two
    // reads of the same kind would still parse but put the values in the wrong members; a new
    // field needs its read, the field count and the table changed together.
    item.companyFontName = read.text("companyFontName");
    item.sloganFontName = read.text("sloganFontName");
    item.extraTxtFontName = read.text("extraTxtFontName");
    item.companyCenter = read.point("companyCenter");
    item.sloganCenter = read.point("sloganCenter");
    item.iconCenter = read.point("iconCenter");
    item.nameCenter = read.point("nameCenter");
    item.titleCenter = read.point("titleCenter");
    item.telephoneCenter = read.point("telephoneCenter");
    item.locationCenter = read.point("locationCenter");
    item.emailCenter = read.point("emailCenter");
    item.urlCenter = read.point("urlCenter");
    item.extraCenter = read.point("extraCenter");
    item.companySize = read.size("companySize");
    item.sloganSize = read.size("sloganSize");
    item.iconSize = read.size("iconSize");
    item.extraTxtSize = read.size("extraTxtSize");
    item.companyColor = read.colour("companyColor");
    item.sloganColor = read.colour("sloganColor");
    item.extraTxtColor = read.colour("extraTxtColor");
    item.secondaryTxtColor = read.colour("secondaryTxtColor");
    item.backgroundColor = read.colour("backgroundColor");
    item.bgTemplateName = read.text("bgTemplateName");
    item.fontOffset = read.real("fontOffset");
    item.yPointOffset = read.real("yPointOffset");
    item.iconName = read.text("iconName");
    item.iconColor = read.optionalColour("iconColor");
    item.qrCenter = read.point("qrCenter");
    item.qrTemplate = read.text("qrTemplate");
    item.qrSize = read.size("qrSize");
    // One check after all the reads is enough: the count was verified above, so the reader can't
    // run out, and it remembers the first field that failed.
    if (read.failed() || !place) {
        if (error)
            *error = std::string("unreadable ") + (read.failed() ? read.failed() : "place");
        return std::nullopt;
    }
    // An icon colour belongs to an icon; a colour without one is a slip of the table.
    if (item.iconName->empty() != !item.iconColor) {
        // Reached when just one of the two is there: an icon name with "-" as its colour, or an
        // empty name with a colour such as "ff0000". Both present or both absent passes.
        if (error)
            *error = "icon colour without an icon, or an icon without a colour";
        return std::nullopt;
    }
    return item;
}

std::vector<FrontCardItems> readPremadeLayouts(const std::filesystem::path& file)
{
    std::vector<FrontCardItems> layouts;
    std::ifstream in(file);
    if (!in) {
        base::log("Premade layouts could not be read: " + file.string());
        return layouts;
    }
    std::string line;
    // Skipped lines are counted as well, so the logged number is the one a text editor shows.
    for (int number = 1; std::getline(in, line); ++number) {
        // A file with Windows line ends leaves "\r" on each line. Kept, it would make the last
        // field, a size such as "80x80", unreadable, and a blank line would no longer look empty.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line.front() == '#')
            continue;
        std::string error;
        if (auto item = parsePremadeLayout(line, &error))
            layouts.push_back(std::move(*item));
        else
            base::log("Premade layout on line " + std::to_string(number) + " of " + file.filename().string()
                + " left out: " + error);
    }
    return layouts;
}

std::vector<FrontCardItems> premadeLayouts()
{
    auto path = base::Bundle::main().pathForResource("PremadeLayouts", "txt", "templates");
    if (!path) {
        // An empty list is also what an unreadable file or one with no valid line gives; only the
        // log tells these cases apart.
        base::log("Premade layouts are missing from the resources");
        return {};
    }
    return readPremadeLayouts(*path);
}

}

} // namespace ornivel
