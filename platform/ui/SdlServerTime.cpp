// The X server's time stamp of a pointer event SDL hands over.
#include "platform/ui/SdlServerTime.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace ui {

std::optional<std::uint32_t> pointerServerTime(const SDL_Event& event)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    // The message is a union, so its X11 member may be read only once the subsystem says X11; a
    // null message is ruled out before that.
    if (event.type != SDL_SYSWMEVENT || !event.syswm.msg || event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return std::nullopt;
    const XEvent& x = event.syswm.msg->msg.x11.event;
    // XEvent is a union as well, and its type tells which member holds the time.
    if (x.type == MotionNotify)
        return static_cast<std::uint32_t>(x.xmotion.time);
    if (x.type == ButtonPress || x.type == ButtonRelease)
        return static_cast<std::uint32_t>(x.xbutton.time);
#else
    (void)event;
#endif
    return std::nullopt;
}

}
