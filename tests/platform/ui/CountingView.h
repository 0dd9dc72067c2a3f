/*
 * Draw calls add to a public counter that a test can compare before and after a change, such as a
 * new ink, which requests a redraw.
 */
#pragma once

#include "platform/gfx/Context.h"
#include "platform/ui/View.h"

#include <memory>

// A view that draws a ring and counts how often it is asked to.
class CountingView : public ui::View {
public:
    static std::shared_ptr<CountingView> create(gfx::Rect frame)
    {
        // The constructor is protected, so std::make_shared could not reach it, hence the plain
        // new.
        return std::shared_ptr<CountingView>(new CountingView(frame));
    }
    int draws { 0 };
    gfx::Color ink { gfx::Color::rgb(0.2, 0.3, 0.8) };
    void setInk(gfx::Color color)
    {
        ink = color;
        setNeedsDisplay();
    }

protected:
    explicit CountingView(gfx::Rect frame)
        : ui::View(frame)
    {
        setDrawsContent(true);
    }
    void draw(gfx::Context& context, gfx::Rect) override
    {
        ++draws;
        context.setFillColor(ink);
        context.fillEllipse(bounds().insetBy(6, 6));
    }
};
