#include "templates/BundleImage.h"

#include "platform/base/Bundle.h"

namespace templates {

gfx::Image bundleImage(std::string_view name, std::string_view type)
{
    auto path = base::Bundle::main().pathForResource(name, type);
    return path ? gfx::Image::fromFile(*path) : gfx::Image {};
}

}
