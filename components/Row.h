#pragma once

#include "components/RowStyle.h"
#include "components/Subtitle.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ornivel {
namespace components {

// One row of a settings table: what it shows and what using it does. Every
// row also says how its cell is made (RowStyle). Rows are shared by reference.
class Row : public RowStyle, public std::enable_shared_from_this<Row> {
public:
    using Action = std::function<void(Row&)>;

    virtual const std::string& title() const = 0;
    virtual std::optional<Subtitle> subtitle() const = 0;
    virtual const Action& action() const = 0;

    // Equal to another row of the same class by that class's rule; actions and customisations never count.
    virtual bool isEqual(const Row&) const = 0;

    // Runs the action later on the main queue, unless the row is gone by then:
    // a row lives as long as the table that shows it, so a closed table's
    // actions never run.
    void scheduleAction();
};

inline bool operator==(const Row& a, const Row& b) { return a.isEqual(b); }

}

} // namespace ornivel
