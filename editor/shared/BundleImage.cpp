// A resource picture by name, the null image when it is missing or unreadable.
#include "editor/shared/BundleImage.h"

#include "platform/base/Bundle.h"

namespace ornivel {

gfx::Image bundleImage(std::string_view name, std::string_view type)
{
    auto path = base::Bundle::main().pathForResource(name, type);
    if (!path)
        return {};
    return gfx::Image::fromFile(*path);
}

} // namespace ornivel
