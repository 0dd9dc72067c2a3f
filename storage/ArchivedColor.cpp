// Keyed coding of colours.
#include "storage/ArchivedColor.h"

#include "platform/base/KeyedArchiver.h"
#include "platform/base/KeyedUnarchiver.h"

#include <cstdio>
#include <sstream>

void ArchivedColor::encodeWithCoder(base::KeyedArchiver& coder) const
{
    char text[128];
    if (auto white = color.whiteComponent()) {
        coder.encodeInt32(4, "NSColorSpace");
        std::snprintf(text, sizeof text, "%.17g %.17g", *white, color.alpha());
        coder.encodeObject(base::Data(text, text + std::char_traits<char>::length(text)), "NSWhite");
        coder.encodeInt32(2, "UIColorComponentCount");
        coder.encodeFloat(static_cast<float>(*white), "UIWhite");
        coder.encodeFloat(static_cast<float>(color.alpha()), "UIAlpha");
        return;
    }
    auto rgba = color.rgba().value_or(gfx::RGBA {});
    coder.encodeInt32(2, "NSColorSpace");
    std::snprintf(text, sizeof text, "%.17g %.17g %.17g %.17g", rgba.red, rgba.green, rgba.blue, rgba.alpha);
    coder.encodeObject(base::Data(text, text + std::char_traits<char>::length(text)), "NSRGB");
    coder.encodeInt32(4, "UIColorComponentCount");
    coder.encodeFloat(static_cast<float>(rgba.red), "UIRed");
    coder.encodeFloat(static_cast<float>(rgba.green), "UIGreen");
    coder.encodeFloat(static_cast<float>(rgba.blue), "UIBlue");
    coder.encodeFloat(static_cast<float>(rgba.alpha), "UIAlpha");
}

namespace {

std::vector<double> numbersInText(const base::Value& value)
{
    std::string text;
    if (auto* data = value.data())
        text.assign(data->begin(), data->end());
    else
        text = value.stringValue();
    std::istringstream stream(text);
    std::vector<double> numbers;
    double number;
    while (numbers.size() < 4 && stream >> number)
        numbers.push_back(number);
    return numbers;
}

}

void ArchivedColor::initWithCoder(base::KeyedUnarchiver& coder)
{
    // The texts carry full precision; the single-precision members are the fallback.
    if (auto rgb = numbersInText(coder.decodeObject("NSRGB")); rgb.size() >= 3) {
        color = gfx::Color::rgb(rgb[0], rgb[1], rgb[2], rgb.size() > 3 ? rgb[3] : 1.0);
        return;
    }
    if (auto white = numbersInText(coder.decodeObject("NSWhite")); !white.empty()) {
        color = gfx::Color::grey(white[0], white.size() > 1 ? white[1] : 1.0);
        return;
    }
    double alpha = coder.containsValue("UIAlpha") ? coder.decodeDouble("UIAlpha") : 1.0;
    if (coder.containsValue("UIRed"))
        color = gfx::Color::rgb(coder.decodeDouble("UIRed"), coder.decodeDouble("UIGreen"), coder.decodeDouble("UIBlue"), alpha);
    else if (coder.containsValue("UIWhite"))
        color = gfx::Color::grey(coder.decodeDouble("UIWhite"), alpha);
    else
        color = gfx::Color::black();
}
