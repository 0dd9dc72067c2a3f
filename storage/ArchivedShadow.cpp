// Keyed coding of text shadows.
#include "storage/ArchivedShadow.h"

#include "storage/ArchivedColor.h"

#include "platform/base/KeyedArchiver.h"
#include "platform/base/KeyedUnarchiver.h"

namespace ornivel {

// Stores a shadow's offset, blur and colour under four keys and reads them back from the same
// ones, so a key changed in one method must change in the other.
void ArchivedShadow::encodeWithCoder(base::KeyedArchiver& coder) const
{
    coder.encodeDouble(shadow.offset.width, "NSShadowHoriz");
    coder.encodeDouble(shadow.offset.height, "NSShadowVert");
    coder.encodeDouble(shadow.blur, "NSShadowBlurRadius");
    coder.encodeObject(std::make_shared<ArchivedColor>(shadow.color), "NSShadowColor");
}

void ArchivedShadow::initWithCoder(base::KeyedUnarchiver& coder)
{
    shadow.offset = { coder.decodeDouble("NSShadowHoriz"), coder.decodeDouble("NSShadowVert") };
    shadow.blur = coder.decodeDouble("NSShadowBlurRadius");
    // With no colour under the key, or an object of another class, shadow.color keeps the value it
    // had.
    if (auto color = coder.decodeObject("NSShadowColor").objectAs<ArchivedColor>())
        shadow.color = color->color;
}

} // namespace ornivel
