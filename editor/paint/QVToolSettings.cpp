// The drawing tool settings kept under the "DRAWING_" user defaults.
#include "editor/paint/QVToolSettings.h"

#include "platform/base/UserDefaults.h"

namespace ornivel {
namespace {

// The four user defaults keys under which one colour is stored, so that loadColor and saveColor
// serve both the primary and the secondary colour.
struct ColorKeys {
    const char* red;
    const char* green;
    const char* blue;
    const char* alpha;
};

constexpr ColorKeys kPrimaryKeys { "DRAWING_COLOR1_RED", "DRAWING_COLOR1_GREEN", "DRAWING_COLOR1_BLUE", "DRAWING_COLOR1_ALPHA" };
constexpr ColorKeys kSecondaryKeys { "DRAWING_COLOR2_RED", "DRAWING_COLOR2_GREEN", "DRAWING_COLOR2_BLUE", "DRAWING_COLOR2_ALPHA" };
constexpr const char* kLineWidthKey = "DRAWING_LINE_WIDTH";
constexpr const char* kTransparencyKey = "DRAWING_TRANSPARENCY";
constexpr const char* kToolKey = "DRAWING_TOOL";

gfx::Color loadColor(const base::UserDefaults& defaults, const ColorKeys& keys, gfx::Color fallback)
{
    // The alpha key alone tells whether a colour was ever saved. This holds because saveColor
    // writes all four parts together; a part written on its own would break it.
    if (!defaults.hasKey(keys.alpha))
        return fallback;
    return gfx::Color::rgb(defaults.floatForKey(keys.red), defaults.floatForKey(keys.green), defaults.floatForKey(keys.blue),
        defaults.floatForKey(keys.alpha));
}

void saveColor(base::UserDefaults& defaults, const ColorKeys& keys, const gfx::Color& color)
{
    // A colour without components (a pattern) is stored as zeros.
    auto rgba = color.rgba().value_or(gfx::RGBA {});
    defaults.setFloat(static_cast<float>(rgba.red), keys.red);
    defaults.setFloat(static_cast<float>(rgba.green), keys.green);
    defaults.setFloat(static_cast<float>(rgba.blue), keys.blue);
    defaults.setFloat(static_cast<float>(rgba.alpha), keys.alpha);
}

}

void QVToolSettings::loadFromUserDefaults()
{
    auto& defaults = base::UserDefaults::standard();
    primaryColor = loadColor(defaults, kPrimaryKeys, gfx::Color::white());
    secondaryColor = loadColor(defaults, kSecondaryKeys, gfx::Color::red());
    // hasKey separates a stored 0 from a value never saved: the first is kept, the second becomes
    // 80.
    lineWidth = defaults.hasKey(kLineWidthKey) ? static_cast<uint64_t>(defaults.integerForKey(kLineWidthKey)) : 80;
    transparency = defaults.hasKey(kTransparencyKey) ? static_cast<uint64_t>(defaults.integerForKey(kTransparencyKey)) : 0;
    drawingTool = "Pen";
    if (auto tool = defaults.stringForKey(kToolKey)) {
        // A stored name such as "Brush #3" is shortened to "Brush", so the rest of the program
        // sees no numbered brush names from here.
        drawingTool = *tool;
        if (drawingTool.find("Brush #") != std::string::npos)
            drawingTool = "Brush";
    }
}

void QVToolSettings::saveToUserDefaults() const
{
    auto& defaults = base::UserDefaults::standard();
    saveColor(defaults, kPrimaryKeys, primaryColor);
    saveColor(defaults, kSecondaryKeys, secondaryColor);
    defaults.setInteger(static_cast<int64_t>(lineWidth), kLineWidthKey);
    defaults.setInteger(static_cast<int64_t>(transparency), kTransparencyKey);
    // An empty name is not stored. Its key is removed instead, so the next load falls back to
    // "Pen".
    if (drawingTool.empty())
        defaults.removeObjectForKey(kToolKey);
    else
        defaults.setString(drawingTool, kToolKey);
    defaults.synchronize();
}

} // namespace ornivel
