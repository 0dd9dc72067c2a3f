// Keyed coding of fonts.
#include "storage/ArchivedFont.h"

#include "platform/base/KeyedArchiver.h"
#include "platform/base/KeyedUnarchiver.h"

namespace ornivel {

// Stores a font in a keyed archive as its name and point size, and reads them back. The traits and
// system font entries are written as fixed values and not read here.
void ArchivedFont::encodeWithCoder(base::KeyedArchiver& coder) const
{
    coder.encodeObject(fontName, "UIFontName");
    coder.encodeDouble(pointSize, "UIFontPointSize");
    coder.encodeInt32(0, "UIFontTraits");
    coder.encodeBool(false, "UISystemFont");
}

void ArchivedFont::initWithCoder(base::KeyedUnarchiver& coder)
{
    // The name's key decides where both values come from; without it the "NS" pair is read.
    if (coder.containsValue("UIFontName")) {
        fontName = coder.decodeObject("UIFontName").stringValue();
        pointSize = coder.decodeDouble("UIFontPointSize");
    } else {
        fontName = coder.decodeObject("NSName").stringValue();
        pointSize = coder.decodeDouble("NSSize");
    }
}

} // namespace ornivel
