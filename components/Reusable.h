#pragma once

#include "platform/ui/TableViewCell.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

// A table cell class as the settings rows name it: its display name, from
// which its reuse identifier follows, and how to make one.
namespace ornivel {

struct Reusable {
    using Factory = std::function<std::shared_ptr<ui::TableViewCell>(ui::TableViewCellStyle, const std::string& reuseIdentifier)>;

    // A cell class C offers `static constexpr std::string_view displayName` and
    // `static std::shared_ptr<C> create(ui::TableViewCellStyle, std::string reuseIdentifier)`.
    template<typename C>
    static Reusable of()
    {
        return { std::string(C::displayName), [](ui::TableViewCellStyle style, const std::string& identifier) {
                    return std::static_pointer_cast<ui::TableViewCell>(C::create(style, identifier));
                } };
    }
    // The platform's own cell class.
    static Reusable plainCell();

    // The display name, or the inner name of a private-type name "(Name in _1A2B)".
    std::string reuseIdentifier() const { return reuseIdentifierFor(displayName); }
    static std::string reuseIdentifierFor(std::string_view displayName);

    std::string displayName;
    Factory make;
};

} // namespace ornivel
