// The one render tracker hosts ask whether anything on screen may have changed.
#include "platform/ui/RenderTracker.h"

namespace ui {

RenderTracker& RenderTracker::shared()
{
    static RenderTracker tracker;
    return tracker;
}

}
