#pragma once

// How an animated label reveals its text.
enum class LAAnimationType { none, typewriter, shine, fade, wave };
