#pragma once

// How an animated label reveals its text.
namespace ornivel {

enum class LAAnimationType { none, typewriter, shine, fade, wave };

} // namespace ornivel
