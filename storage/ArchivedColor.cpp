// Keyed coding of colours.
#include "storage/ArchivedColor.h"

#include "platform/base/KeyedArchiver.h"
#include "platform/base/KeyedUnarchiver.h"

#include <sstream>

void ArchivedColor::encodeWithCoder(base::KeyedArchiver& coder) const
{
    // The component members only: "NSRGB" and "NSWhite" are inline bytes in
    // other writers' archives, which this archiver does not write.
    if (auto white = color.whiteComponent()) {
        coder.encodeInt32(4, "NSColorSpace");
        coder.encodeInt32(2, "UIColorComponentCount");
        coder.encodeDouble(*white, "UIWhite");
        coder.encodeDouble(color.alpha(), "UIAlpha");
        return;
    }
    auto rgba = color.rgba().value_or(gfx::RGBA {});
    coder.encodeInt32(2, "NSColorSpace");
    coder.encodeInt32(4, "UIColorComponentCount");
    coder.encodeDouble(rgba.red, "UIRed");
    coder.encodeDouble(rgba.green, "UIGreen");
    coder.encodeDouble(rgba.blue, "UIBlue");
    coder.encodeDouble(rgba.alpha, "UIAlpha");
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
    double alpha = coder.containsValue("UIAlpha") ? coder.decodeDouble("UIAlpha") : 1.0;
    if (coder.containsValue("UIRed")) {
        color = gfx::Color::rgb(coder.decodeDouble("UIRed"), coder.decodeDouble("UIGreen"), coder.decodeDouble("UIBlue"), alpha);
        return;
    }
    if (coder.containsValue("UIWhite")) {
        color = gfx::Color::grey(coder.decodeDouble("UIWhite"), alpha);
        return;
    }
    // Colours with only the text forms (written as referenced strings or data).
    if (auto rgb = numbersInText(coder.decodeObject("NSRGB")); rgb.size() >= 3) {
        color = gfx::Color::rgb(rgb[0], rgb[1], rgb[2], rgb.size() > 3 ? rgb[3] : 1.0);
        return;
    }
    if (auto white = numbersInText(coder.decodeObject("NSWhite")); !white.empty()) {
        color = gfx::Color::grey(white[0], white.size() > 1 ? white[1] : 1.0);
        return;
    }
    color = gfx::Color::black();
}
