#pragma once
// The gallery's large pictures decoded ahead: on a worker from the program's
// start, while fonts load and the first screen is built.
#include "components/DeviceClass.h"

// The wizard's tall top picture, above the template picker and the mockup,
// on the phones with a sensor housing.
namespace ornivel {

inline constexpr const char* tallTopPictureName = "logoPickerTopX";
bool usesTallTopPicture(DeviceType);

// Starts decoding the pictures the gallery's first screen reads for this
// device; the screen's own bundleImage calls take them.
void prefetchGalleryPictures();

} // namespace ornivel
