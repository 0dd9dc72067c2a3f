// A group of settings rows with an optional header and footer text.
#include "components/Section.h"

namespace ornivel {
namespace components {

// Creates a section that owns its texts and shares its rows with whoever else holds them. The
// local subclass is there because std::make_shared cannot reach the protected constructor.
std::shared_ptr<Section> Section::create(std::optional<std::string> title, std::vector<std::shared_ptr<Row>> rows,
    std::optional<std::string> footer)
{
    struct Made : Section {
        Made(std::optional<std::string> t, std::vector<std::shared_ptr<Row>> r, std::optional<std::string> f)
            : Section(std::move(t), std::move(r), std::move(f)) { }
    };
    return std::make_shared<Made>(std::move(title), std::move(rows), std::move(footer));
}

// Also the entry point for subclasses; RadioSection passes no rows and stores its own.
Section::Section(std::optional<std::string> title, std::vector<std::shared_ptr<Row>> rows, std::optional<std::string> footer)
    : m_title(std::move(title))
    , m_rows(std::move(rows))
    , m_footer(std::move(footer))
{
}

}

} // namespace ornivel
