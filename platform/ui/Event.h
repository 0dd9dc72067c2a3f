#pragma once

#include "platform/base/Clock.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Key.h"

#include <memory>
#include <vector>

namespace ui {

enum class EventType { Touches, Presses };

// What the host delivers in one go: the touches that exist now (those that
// changed and those that did not), or a key press.
class Event {
public:
    Event(EventType type, base::TimeInterval timestamp) : m_type(type), m_timestamp(timestamp) { }

    EventType type() const { return m_type; }
    base::TimeInterval timestamp() const { return m_timestamp; }

    const TouchSet& allTouches() const { return m_touches; }
    TouchSet touchesForView(const View&) const;
    TouchSet touchesForWindow(const Window&) const;
    const std::vector<Key>& keys() const { return m_keys; }

    void setTouches(TouchSet touches) { m_touches = std::move(touches); }
    void setKeys(std::vector<Key> keys) { m_keys = std::move(keys); }

private:
    EventType m_type;
    base::TimeInterval m_timestamp;
    TouchSet m_touches;
    std::vector<Key> m_keys;
};

}
