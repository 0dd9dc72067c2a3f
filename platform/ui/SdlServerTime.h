#pragma once

#include <cstdint>
#include <optional>

union SDL_Event;

namespace ui {

// The X server's stamp (milliseconds on its clock) of the pointer motion,
// press or release that a window-system event from SDL carries; nothing for
// any other event or window system. Apart from the host so that X's names
// stay out of the host's code.
std::optional<std::uint32_t> pointerServerTime(const SDL_Event&);

}
