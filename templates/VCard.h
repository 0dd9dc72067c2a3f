#pragma once

#include <optional>
#include <string>

// The contact data a card's QR code carries. A value that is absent is not
// the same as an empty one: only the name distinguishes them (an absent name
// takes the sample name, an empty one gives an empty "N:" line).
namespace ornivel {

struct VCardFields {
    std::optional<std::string> name;
    std::optional<std::string> company;
    std::optional<std::string> title;
    std::optional<std::string> telephone;
    std::optional<std::string> email;
    std::optional<std::string> url;
    std::optional<std::string> location;
};

// The name put on a vCard whose name was never given.
inline constexpr const char* kVCardPlaceholderName = "Alex Morgan";

// The vCard 2.1 text of the fields: BEGIN, VERSION, N, then ORG, TITLE, TEL,
// EMAIL, URL and ADR for the values that are not empty, and END, joined by
// line feeds with none after the last line.
//
// Values are escaped the 2.1 way ("\" and ";" get a backslash) so that a
// semicolon in a company or an address does not split the structured field,
// and line breaks become spaces. A line whose value is not plain ASCII is
// marked CHARSET=UTF-8 so that readers decode accented names correctly;
// plain ASCII lines are written exactly as before.
std::string vCardText(const VCardFields&);

// One vCard property line: "NAME:value", or "NAME;CHARSET=UTF-8:value" for
// non-ASCII values; `prefix` is written before the value unescaped (the
// empty components of ADR).
std::string vCardLine(const std::string& property, const std::string& value, const std::string& prefix = {});

// The value escaped for a vCard 2.1 line.
std::string escapeVCardValue(const std::string& value);

} // namespace ornivel
