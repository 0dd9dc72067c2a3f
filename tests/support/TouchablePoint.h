#pragma once

#include "platform/gfx/Geometry.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <memory>
#include <optional>

namespace testsupport {

// The point of a view nearest its middle, on its vertical centre line, where
// a touch lands on the view (or on one of its subviews) rather than on
// something drawn over it; none when the view is covered all along.
inline std::optional<gfx::Point> touchablePoint(ui::Window& window, const std::shared_ptr<ui::View>& view)
{
    auto frame = view->convertRect(view->bounds(), nullptr);
    for (double offset = 0; offset < 0.45; offset += 0.04)
        for (double sign : { 1.0, -1.0 }) {
            gfx::Point point { frame.midX(), frame.midY() + sign * offset * frame.height() };
            for (auto hit = window.hitTest(point, nullptr); hit; hit = hit->superview())
                if (hit == view)
                    return point;
        }
    return std::nullopt;
}

}
