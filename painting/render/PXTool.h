#pragma once

#include "platform/gfx/Image.h"
#include "platform/gfx/Point.h"
#include "platform/ui/Touch.h"

#include <memory>
#include <numbers>
#include <optional>
#include <string>

namespace px {

class PXPainting;
class PXPanGestureRecognizer;

// What a tool needs of the canvas it paints through: the canvas is always
// the view of the pan recogniser that drives the tool.
class PXToolCanvas {
public:
    virtual ~PXToolCanvas() = default;
    virtual std::shared_ptr<PXPainting> painting() const = 0;
    // View point to document (painting) point.
    virtual gfx::Point convertPointToDocument(gfx::Point) const = 0;
    // Device pixels per document pixel.
    virtual float scale() const = 0;
    virtual void drawView() = 0;
};

// One phase of the canvas's pan gesture as a tool reads it.
struct PXToolGesture {
    PXToolCanvas* canvas { nullptr };
    // In the canvas view.
    gfx::Point location;
    // View points per second, when the recogniser reports one.
    std::optional<gfx::Point> velocity;
    ui::TouchType touchType { ui::TouchType::Direct };
    double force { 0 };
    double altitudeAngle { std::numbers::pi / 2 };
};

// A painting tool: turns the canvas's pan gesture into painting. The shared
// state keeps the list of tools and knows the active one. A plain tool (the
// state's stand-in before the painting tools are installed) only follows
// whether the gesture moved.
class PXTool {
public:
    enum class Kind { Freehand, Eraser };

    explicit PXTool(Kind kind)
        : m_kind(kind)
    {
    }
    virtual ~PXTool() = default;

    Kind kind() const { return m_kind; }
    bool isEraser() const { return m_kind == Kind::Eraser; }

    // Names of bundle images, none for a plain tool.
    virtual std::optional<std::string> iconName() const { return std::nullopt; }
    virtual std::optional<std::string> landscapeIconName() const { return std::nullopt; }
    gfx::Image icon() const;
    gfx::Image landscapeIcon() const;

    virtual void activated() { }
    virtual void deactivated() { }
    virtual void buttonDoubleTapped() { }

    // What the canvas's pan handler calls: each reads the recogniser (its
    // view is the canvas) and hands the phase to the form below.
    void gestureBegan(PXPanGestureRecognizer&);
    void gestureMoved(PXPanGestureRecognizer&);
    void gestureEnded(PXPanGestureRecognizer&);
    void gestureCanceled(PXPanGestureRecognizer&);

    // Subclasses call these first when a gesture begins or moves, and last
    // when it ends or is cancelled.
    virtual void gestureBegan(const PXToolGesture&) { m_moved = false; }
    virtual void gestureMoved(const PXToolGesture&) { m_moved = true; }
    virtual void gestureEnded(const PXToolGesture&) { }
    virtual void gestureCanceled(const PXToolGesture&) { }

    // The current gesture has reported at least one movement.
    bool moved() const { return m_moved; }

private:
    Kind m_kind;
    bool m_moved { false };
};

}
