#pragma once

#include "platform/base/Clock.h"
#include "platform/gfx/Point.h"

#include <memory>

namespace ui {

class View;
class Window;

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

// Finger on glass, an indirect pointer, or a stylus (raw value 2, as stylus touches report).
enum class TouchType { Direct = 0, Indirect = 1, Pencil = 2 };

// One finger or stylus on the screen, from touch-down to lift-off. The same
// object is updated through the phases; locations are kept in the window's
// space and converted on request.
class Touch {
public:
    struct Sample {
        gfx::Point location;  // in the window
        base::TimeInterval timestamp { 0 };
        double force { 0 };
        double altitudeAngle { 1.5707963267948966 };  // perpendicular to the screen
        double azimuthAngle { 0 };  // in the window, radians from +x
    };

    Touch(TouchType, int tapCount, const Sample&, std::weak_ptr<Window>);

    TouchPhase phase() const { return m_phase; }
    TouchType type() const { return m_type; }
    int tapCount() const { return m_tapCount; }
    base::TimeInterval timestamp() const { return m_current.timestamp; }
    double force() const { return m_current.force; }
    double maximumPossibleForce() const { return m_type == TouchType::Pencil ? 4.166666 : 6.666666; }
    double altitudeAngle() const { return m_current.altitudeAngle; }
    double azimuthAngle(const View* in = nullptr) const;
    double majorRadius() const { return m_type == TouchType::Pencil ? 0.25 : 10; }

    // Location in `view`'s space; a null view means the window's.
    gfx::Point locationIn(const View*) const;
    gfx::Point previousLocationIn(const View*) const;

    // The view the touch started on (the hit-test view), and its window.
    std::shared_ptr<View> view() const { return m_view.lock(); }
    std::shared_ptr<Window> window() const { return m_window.lock(); }

    // For hosts and the window.
    void moveTo(TouchPhase, const Sample&);
    void setView(std::weak_ptr<View> view) { m_view = std::move(view); }
    void setWindow(std::weak_ptr<Window> window) { m_window = std::move(window); }
    const Sample& current() const { return m_current; }

private:
    TouchPhase m_phase { TouchPhase::Began };
    TouchType m_type;
    int m_tapCount;
    Sample m_current;
    Sample m_previous;
    std::weak_ptr<View> m_view;
    std::weak_ptr<Window> m_window;
};

}
