#pragma once

#include "platform/ui/TableViewCell.h"

#include <optional>
#include <string>

// What a settings row shows besides its title, and so which cell style it needs.
namespace ornivel {

struct Subtitle {
    enum class Kind { belowTitle, rightAligned, leftAligned, none };

    static Subtitle belowTitle(std::string text) { return { Kind::belowTitle, std::move(text) }; }
    static Subtitle rightAligned(std::string text) { return { Kind::rightAligned, std::move(text) }; }
    static Subtitle leftAligned(std::string text) { return { Kind::leftAligned, std::move(text) }; }
    static Subtitle none() { return { Kind::none, {} }; }

    ui::TableViewCellStyle style() const;
    std::optional<std::string> text() const;

    bool operator==(const Subtitle& other) const { return kind == other.kind && text() == other.text(); }

    Kind kind { Kind::none };
    std::string payload;
};

// ".default", ".value1", ".value2" or ".subtitle": the suffix a style adds to a reuse identifier.
std::string stringValue(ui::TableViewCellStyle);

} // namespace ornivel
