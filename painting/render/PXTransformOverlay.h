#pragma once

#include "platform/gfx/AffineTransform.h"
#include "platform/ui/Control.h"
#include "platform/ui/GestureRecognizer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {
class BarButtonItem;
class NavigationBar;
class PanGestureRecognizer;
class PinchGestureRecognizer;
class RotationGestureRecognizer;
class Toolbar;
}

namespace px {

class PXCanvas;

// A full-size control over the canvas while something is placed on the
// painting: pan, pinch and rotation build a placement transform (from the
// placed object's coordinates to document pixels), with flips, snapping of
// nearly square angles, and Accept or Cancel. Every change is sent as a
// value-changed event; the listener applies the transform.
class PXTransformOverlay : public ui::Control, public ui::GestureRecognizerDelegate {
public:
    static std::shared_ptr<PXTransformOverlay> create(gfx::Rect frame);

    std::shared_ptr<PXCanvas> canvas() const { return m_canvas.lock(); }
    void setCanvas(std::weak_ptr<PXCanvas> canvas) { m_canvas = std::move(canvas); }
    void setCancelBlock(std::function<void()> block) { m_cancelBlock = std::move(block); }
    void setAcceptBlock(std::function<void()> block) { m_acceptBlock = std::move(block); }
    bool horizontalFlip() const { return m_horizontalFlip; }
    void setHorizontalFlip(bool flip) { m_horizontalFlip = flip; }
    bool verticalFlip() const { return m_verticalFlip; }
    void setVerticalFlip(bool flip) { m_verticalFlip = flip; }
    bool showToolbar() const { return m_showToolbar; }
    void setShowToolbar(bool show) { m_showToolbar = show; }
    const std::string& prompt() const { return m_prompt; }
    void setPrompt(std::string);
    const std::string& title() const { return m_title; }
    void setTitle(std::string);

    const gfx::AffineTransform& transform() const { return m_transform; }
    void setTransform(const gfx::AffineTransform& transform) { m_transform = transform; }
    // Centres the canvas's photo on the painting.
    gfx::AffineTransform configureInitialPhotoTransform();
    // The transform with its angle snapped to a right angle when it is within
    // a degree of one (shear and uneven scales are then dropped).
    gfx::AffineTransform alignedTransform() const;
    static float cleanAngle(float radians);

    void handlePanGesture(ui::PanGestureRecognizer&);
    void handlePinchGesture(ui::PinchGestureRecognizer&);
    void handleRotationGesture(ui::RotationGestureRecognizer&);
    void flipHorizontally();
    void flipVertically();
    void updateTransform();
    // Any number of gesture events in one run-loop pass give one value-changed event.
    void delayedUpdateTransform();
    void accept();
    void cancel();

    const std::shared_ptr<ui::NavigationBar>& navigationBar() const { return m_navbar; }
    const std::shared_ptr<ui::Toolbar>& toolbar() const { return m_toolbar; }
    std::vector<std::shared_ptr<ui::BarButtonItem>> toolbarItems();

    void layoutSubviews() override;
    bool shouldRecognizeSimultaneously(ui::GestureRecognizer&, ui::GestureRecognizer&) override { return true; }
    // Touches on the overlay go no further.
    void touchesBegan(const ui::TouchSet&, const ui::Event&) override { }
    void touchesEnded(const ui::TouchSet&, const ui::Event&) override { }

protected:
    explicit PXTransformOverlay(gfx::Rect frame);
    void createGestureRecognizers();
    void buildNavBar();
    void buildToolbar();

private:
    // Applies `step` after the current placement.
    void append(const gfx::AffineTransform& step);
    gfx::Point documentLocation(const ui::GestureRecognizer&) const;

    gfx::AffineTransform m_transform;
    float m_initialScale { 0 };
    float m_initialAngle { 0 };
    std::shared_ptr<ui::Toolbar> m_toolbar;
    std::shared_ptr<ui::NavigationBar> m_navbar;
    bool m_horizontalFlip { false };
    bool m_verticalFlip { false };
    bool m_showToolbar { false };
    std::weak_ptr<PXCanvas> m_canvas;
    std::function<void()> m_cancelBlock;
    std::function<void()> m_acceptBlock;
    std::string m_prompt;
    std::string m_title;
};

}
