// What the editor benchmarks open the card editor with: an opener that
// reports a US card side (5950 × 3400) as the gallery does, and plain
// pictures to fill layers with.
#pragma once

#include "editor/QVDrawingViewControllerDelegate.h"

#include "platform/gfx/Context.h"
#include "platform/gfx/ImageContext.h"

namespace benchsupport {

class CardOpener : public QVDrawingViewControllerDelegate {
public:
    double projectWidthValue() const override { return 5950; }
    void setProjectWidthValue(double) override { }
    double projectHeightValue() const override { return 3400; }
    void setProjectHeightValue(double) override { }
    bool isProjectCustomSized() const override { return false; }
    void setIsProjectCustomSized(bool) override { }
    bool isProjectWhiteBackground() const override { return true; }
    void setIsProjectWhiteBackground(bool) override { }
    std::optional<gfx::Color> projectBackgroundColor() const override { return std::nullopt; }
    void setProjectBackgroundColor(std::optional<gfx::Color>) override { }
    void closeEditView() override { }
    void updateMockupImage() override { }
    void continueProjectCreating() override { }
    void finishProjectCreating() override { }
};

// A square of one colour with a white disc in it.
inline gfx::Image pictureOf(gfx::Color color, double size)
{
    gfx::ImageContext context({ size, size }, false, 1);
    auto& cairo = context.context();
    cairo.setFillColor(color);
    cairo.fillRect({ 0, 0, size, size });
    cairo.setFillColor(gfx::Color::white());
    cairo.fillEllipse({ size / 4, size / 4, size / 2, size / 2 });
    return context.image();
}

}
