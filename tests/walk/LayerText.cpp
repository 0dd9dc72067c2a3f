#include "tests/walk/LayerText.h"

#include <cmath>
#include <cstdio>

namespace walk {

namespace {

std::string rounded(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", std::abs(value) < 0.005 ? 0.0 : value);
    return text;
}

std::string valueText(const base::Value& value)
{
    if (value.isString())
        return "\"" + value.stringValue() + "\"";
    if (value.isNumber())
        return rounded(value.doubleValue());
    if (auto dictionary = value.dictionary()) {
        std::string text = "{";
        for (auto& entry : *dictionary)
            text += entry.key + "=" + valueText(entry.value) + " ";
        return text + "}";
    }
    return std::string(base::Value::kindName(value.kind()));
}

std::string transformText(const gfx::AffineTransform& t)
{
    return rounded(t.a) + "," + rounded(t.b) + "," + rounded(t.c) + "," + rounded(t.d) + "," + rounded(t.tx) + "," + rounded(t.ty);
}

}

std::vector<std::string> describeLayers(const ornivel::CardSideSnapshot& side)
{
    std::vector<std::string> lines;
    for (auto& layer : side.layers) {
        auto& record = *layer.record;
        std::string line = record.layerName + " " + record.layerID + (record.visible ? " shown" : " hidden");
        if (auto& a = layer.attributes) {
            line += " centre " + rounded(a->center.x) + "," + rounded(a->center.y) + " size " + rounded(a->bounds.width()) + "x"
                + rounded(a->bounds.height()) + " transform " + transformText(a->transform) + " alpha " + rounded(a->alpha);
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
    for (size_t i = 0; i < std::max(expected.size(), actual.size()); ++i) {
        auto want = i < expected.size() ? expected[i] : "(none)";
        auto got = i < actual.size() ? actual[i] : "(none)";
        if (want != got)
            text += "\n  layer " + std::to_string(i) + " was: " + want + "\n  layer " + std::to_string(i) + " is:  " + got;
    }
    return text;
}

}
