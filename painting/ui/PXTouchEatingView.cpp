// The drag handle over a panel's title bar, swallowing its touches for its pan recogniser.
#include "painting/ui/PXTouchEatingView.h"

namespace px {

std::shared_ptr<PXTouchEatingView> PXTouchEatingView::create(gfx::Rect frame)
{
    struct Made : PXTouchEatingView {
        explicit Made(gfx::Rect frame) : PXTouchEatingView(frame) { }
    };
    return std::make_shared<Made>(frame);
}

}
