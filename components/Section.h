/*
 * Holds the rows and texts of one table group. The table asks rows() for its contents, and a
 * subclass may keep them elsewhere by overriding both rows() and setRows().
 */
#pragma once

#include "components/Row.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ornivel {
namespace components {

// A group of rows in a settings table, with an optional header and footer text.
class Section {
public:
    static std::shared_ptr<Section> create(std::optional<std::string> title, std::vector<std::shared_ptr<Row>> rows,
        std::optional<std::string> footer = {});
    virtual ~Section() = default;

    const std::optional<std::string>& title() const { return m_title; }
    // Returned by value because an override may build the list on the spot. Changing the returned
    // vector leaves the section as it was, but the rows in it are shared.
    virtual std::vector<std::shared_ptr<Row>> rows() const { return m_rows; }
    virtual void setRows(std::vector<std::shared_ptr<Row>> rows) { m_rows = std::move(rows); }
    const std::optional<std::string>& footer() const { return m_footer; }
    void setFooter(std::optional<std::string> footer) { m_footer = std::move(footer); }

protected:
    Section(std::optional<std::string> title, std::vector<std::shared_ptr<Row>> rows, std::optional<std::string> footer);

private:
    std::optional<std::string> m_title;
    std::vector<std::shared_ptr<Row>> m_rows;
    std::optional<std::string> m_footer;
};

}

} // namespace ornivel
