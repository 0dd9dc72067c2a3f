// The readable face a premade layout's text falls back to from a missing or symbol face.
#include "templates/LayoutTextFace.h"

#include "platform/gfx/FontFace.h"
#include "platform/gfx/FontMap.h"

namespace ornivel::templates {

namespace {

constexpr const char* kSystemTextFace = ".SFUI-Regular";

bool drawsLetters(const std::string& face)
{
    if (face.empty())
        return false;
    auto resolved = gfx::FontMap::shared().resolve(face);
    return resolved && resolved->styleClass() != gfx::FontStyleClass::Symbol;
}

}

std::string readableLayoutFace(const std::string& face, const std::string& contactFace)
{
    if (drawsLetters(face))
        return face;
    return drawsLetters(contactFace) ? contactFace : kSystemTextFace;
}

}
