#pragma once

#include "platform/gfx/Color.h"
#include "platform/gfx/Image.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace ui {
class View;
class ViewController;
}

// The editor's small services around pictures: colours from hex text and
// the share sheet for a picture. The pickers and the mail composer are the
// part EditorPictureImport.
namespace ornivel {
namespace editorpictures {

// The value of a hexadecimal colour text; "#" is skipped, and a text without
// hexadecimal digits gives 0.
uint32_t hexValue(const std::string& hex);
// The colour of a hexadecimal text (red in bits 16–23) at the given alpha.
gfx::Color hexColor(const std::string& hex, double alpha);

// Presents the share sheet for the picture from `presenter`; on a pad it
// points at the upper middle of `anchor`. A completed share shows "Image
// Exported" and runs `afterExported` a second later.
void shareImage(const gfx::Image&, ui::ViewController& presenter, const std::shared_ptr<ui::View>& anchor,
    std::function<void()> afterExported);

}

} // namespace ornivel
