// A bundle picture of the engine's interface, its "-modern" variant where there is one.
#include "painting/ui/PXInterfaceImage.h"

#include "painting/render/PXImageUtilities.h"

namespace px {

gfx::Image interfaceImageNamed(std::string_view name)
{
    auto image = relevantImageNamed(name);
    if (image && image.scale() == 1)
        return image.withScale(2);
    return image;
}

}
