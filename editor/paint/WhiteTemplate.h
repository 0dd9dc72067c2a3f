#pragma once

#include "platform/gfx/Image.h"
#include "platform/ui/ImageTint.h"

// The brush screens draw their artwork white on dark panels: an image taken
// as a template (its alpha) and painted white.
namespace ornivel {

inline gfx::Image whiteTemplate(const gfx::Image& image)
{
    return ui::tintedForDisplay(image.withRenderingMode(gfx::Image::RenderingMode::AlwaysTemplate), gfx::Color::white());
}

} // namespace ornivel
