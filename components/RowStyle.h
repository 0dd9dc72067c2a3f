/*
 * An abstract interface through which the table obtains, reuses and decorates a cell without
 * knowing the row's class.
 */
#pragma once

#include "components/Icon.h"
#include "components/Reusable.h"

#include <functional>
#include <optional>
#include <string>

namespace ornivel {
namespace components {
// Only declared, because Row.h includes this header to derive Row from RowStyle.
class Row;
}

// How a settings row's cell is made and looks.
class RowStyle {
public:
    using Customize = std::function<void(ui::TableViewCell&, components::Row&)>;

    virtual ~RowStyle() = default;
    virtual const Reusable& cellType() const = 0;
    virtual std::string cellReuseIdentifier() const = 0;
    virtual ui::TableViewCellStyle cellStyle() const = 0;
    virtual std::optional<components::Icon> icon() const = 0;
    virtual ui::TableViewCellAccessoryType accessoryType() const = 0;
    virtual bool isSelectable() const = 0;
    // May be empty, so test it before calling.
    virtual const Customize& customize() const = 0;
};

} // namespace ornivel
