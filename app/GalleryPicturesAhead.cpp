// Decodes the gallery's large pictures on a worker while the program starts.
#include "app/GalleryPicturesAhead.h"

#include "templates/BundleImage.h"

namespace ornivel {

bool usesTallTopPicture(DeviceType device)
{
    return device == DeviceType::iPhoneX || device == DeviceType::iPhoneXMax;
}

void prefetchGalleryPictures()
{
    if (usesTallTopPicture(CurrentDeviceCheck::getDeviceName()))
        templates::prefetchBundleImage(tallTopPictureName, "png");
}

} // namespace ornivel
