// A side's layers written as text (kinds, order, label attributes, rounded numbers) for the walker's comparisons.
#include "tests/walk/LayerText.h"

#include "storage/CardProjectPaths.h"

#include <cctype>
#include <cmath>
#include <cstdio>

namespace walk {

namespace {

// Turns the layers of a card side into plain strings, so that two sides can be compared line by
// line. describeLayers builds the lines, and the numbers in them pass through rounding to two
// decimals, whether they stand alone, in a transform or inside a label's text, so that tiny
// differences from saving and reading do not count. layerDifference sets two such lists side by
// side by index, which makes a layer's place in the order count as much as its contents.
std::string rounded(double value)
{
    char text[32];
    // Tiny negative values would print as "-0.00" and differ from "0.00" as text: -0.004 becomes
    // 0.0 first and gives "0.00", as 0.004 does.
    std::snprintf(text, sizeof text, "%.2f", std::abs(value) < 0.005 ? 0.0 : value);
    return text;
}

// Decimal numbers inside a text (a frame or a transform written out)
// rounded as the others; colour texts ("#546E7A") and names stay as they are.
std::string roundedNumbers(const std::string& text)
{
    // The cast matters because isdigit is undefined for negative values, which the bytes of
    // non-ASCII text can be where char is signed.
    auto digit = [&](size_t at) { return at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); };
    std::string out;
    for (size_t i = 0; i < text.size();) {
        // A number cannot start right after a letter, a digit or '#'. In "#546E7A" the 5 follows
        // '#' and each later character follows a letter or digit, so the whole colour is copied
        // one character at a time.
        bool afterWord = i > 0 && (std::isalnum(static_cast<unsigned char>(text[i - 1])) || text[i - 1] == '#');
        size_t end = i + (text[i] == '-' ? 1 : 0);
        if (afterWord || !digit(end)) {
            out += text[i++];
            continue;
        }
        while (digit(end))
            ++end;
        // The point belongs to the number only when a digit follows it: "3.14159, 2." becomes
        // "3.14, 2.00.", with its full stop kept.
        if (end < text.size() && text[end] == '.' && digit(end + 1))
            for (++end; digit(end);)
                ++end;
        // Digits that run straight into a letter, as in "12pt", are copied without rounding.
        bool partOfWord = end < text.size() && (std::isalpha(static_cast<unsigned char>(text[end])));
        out += partOfWord ? text.substr(i, end - i) : rounded(std::stod(text.substr(i, end - i)));
        i = end;
    }
    return out;
}

std::string valueText(const base::Value& value)
{
    if (value.isString())
        return "\"" + roundedNumbers(value.stringValue()) + "\"";
    if (value.isNumber())
        return rounded(value.doubleValue());
    // Entries are written in the dictionary's own order, and nested dictionaries by the same
    // function, so a changed order shows as a difference.
    if (auto dictionary = value.dictionary()) {
        std::string text = "{";
        for (auto& entry : *dictionary)
            text += entry.key + "=" + valueText(entry.value) + " ";
        return text + "}";
    }
    // A value of another kind gives only the name of its kind, not its contents.
    return std::string(base::Value::kindName(value.kind()));
}

std::string transformText(const gfx::AffineTransform& t)
{
    return rounded(t.a) + "," + rounded(t.b) + "," + rounded(t.c) + "," + rounded(t.d) + "," + rounded(t.tx) + "," + rounded(t.ty);
}

}

std::vector<std::string> describeLayers(const ornivel::CardSideSnapshot& side, bool withoutEmptyLayers)
{
    std::vector<std::string> lines;
    for (auto& layer : side.layers) {
        auto& record = *layer.record;
        // A text layer does not count as empty even when it has no label, so it keeps its line.
        bool empty = record.layerName != ornivel::layerkind::Text && !layer.label && !layer.image;
        if (withoutEmptyLayers && empty)
            continue;
        std::string line = record.layerName + " " + record.layerID + (record.visible ? " shown" : " hidden");
        if (auto& a = layer.attributes) {
            line += " centre " + rounded(a->center.x) + "," + rounded(a->center.y) + " size " + rounded(a->bounds.width()) + "x"
                + rounded(a->bounds.height()) + " transform " + transformText(a->transform) + " alpha " + rounded(a->alpha);
            // A missing alpha is written as 1, so a side that stores none and one that stores 1
            // read the same.
            if (a->layerBackgroundColor)
                line += " card colour " + *a->layerBackgroundColor + " alpha " + rounded(a->layerBackgroundAlpha.value_or(1));
        }
        if (auto& label = layer.label)
            for (auto& entry : label->dictionary())
                line += " " + entry.key + "=" + valueText(entry.value);
        lines.push_back(line);
    }
    return lines;
}

std::string layerDifference(const std::vector<std::string>& expected, const std::vector<std::string>& actual)
{
    std::string text;
    // Runs to the longer list's end, with "(none)" for the side that ran out. Since lines are
    // matched by index, A, B, C against B, C reports all three places, not just the missing A.
    for (size_t i = 0; i < std::max(expected.size(), actual.size()); ++i) {
        auto want = i < expected.size() ? expected[i] : "(none)";
        auto got = i < actual.size() ? actual[i] : "(none)";
        if (want != got)
            text += "\n  layer " + std::to_string(i) + " was: " + want + "\n  layer " + std::to_string(i) + " is:  " + got;
    }
    return text;
}

}
