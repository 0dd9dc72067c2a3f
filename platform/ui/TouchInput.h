#pragma once

#include "platform/gfx/Point.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Touch.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace ui {

// Turns a host's contacts (mouse, fingers, pens, test fingers) into touches
// and events for the application. Locations are in screen points; each
// touch goes to the top-most visible window that takes touches there.
class TouchInput {
public:
    struct Contact {
        int id { 0 };
        gfx::Point location;
        TouchType type { TouchType::Direct };
        double force { 0 };
        double altitudeAngle { 1.5707963267948966 };
        double azimuthAngle { 0 };
        // When the contact was at `location` on the clock's time line; none
        // means now. Hosts that handle queued input late give the real time,
        // so that speeds come out as the hand moved.
        std::optional<base::TimeInterval> timestamp;
    };

    // One event per call, all contacts in the same phase.
    void begin(const std::vector<Contact>&);
    void move(const std::vector<Contact>&);
    void end(const std::vector<Contact>&);
    void cancel(const std::vector<int>& ids);
    void cancelAll();

    bool isActive(int id) const { return m_touches.contains(id); }
    size_t activeCount() const { return m_touches.size(); }
    std::shared_ptr<Touch> touch(int id) const;

    // The window that takes a touch at a screen point, if any.
    static std::shared_ptr<Window> windowAt(gfx::Point);

private:
    void send(TouchPhase, const TouchSet& changed);
    static base::TimeInterval timeOf(const Contact&);
    Touch::Sample sampleFor(const Contact&, const std::shared_ptr<Window>&) const;

    std::map<int, std::shared_ptr<Touch>> m_touches;
    // Recent lift-offs, for tap counts.
    gfx::Point m_lastTapLocation;
    base::TimeInterval m_lastTapTime { -1e9 };
    int m_lastTapCount { 0 };
};

}
