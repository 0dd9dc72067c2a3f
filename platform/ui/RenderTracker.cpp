#include "platform/ui/RenderTracker.h"

namespace ui {

RenderTracker& RenderTracker::shared()
{
    static RenderTracker tracker;
    return tracker;
}

}
