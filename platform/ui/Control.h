#pragma once

#include "platform/ui/View.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace ui {

// Events a control sends, with the platform's bit values so stored masks
// (13: down and drags, 192: both ups) read the same.
enum class ControlEvent : std::uint32_t {
    None = 0,
    TouchDown = 1 << 0,
    TouchDownRepeat = 1 << 1,
    TouchDragInside = 1 << 2,
    TouchDragOutside = 1 << 3,
    TouchDragEnter = 1 << 4,
    TouchDragExit = 1 << 5,
    TouchUpInside = 1 << 6,
    TouchUpOutside = 1 << 7,
    TouchCancel = 1 << 8,
    ValueChanged = 1 << 12,
    PrimaryActionTriggered = 1 << 13,
    EditingDidBegin = 1 << 16,
    EditingChanged = 1 << 17,
    EditingDidEnd = 1 << 18,
    EditingDidEndOnExit = 1 << 19,
    AllTouchEvents = 0x00000FFF,
    AllEditingEvents = 0x000F0000,
    AllEvents = 0xFFFFFFFF,
};

constexpr ControlEvent operator|(ControlEvent a, ControlEvent b)
{
    return static_cast<ControlEvent>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool intersects(ControlEvent set, ControlEvent events)
{
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(events)) != 0;
}

// The states a control's appearance is given per (bit values as stored).
enum class ControlState : std::uint32_t { Normal = 0, Highlighted = 1 << 0, Disabled = 1 << 1, Selected = 1 << 2 };

constexpr ControlState operator|(ControlState a, ControlState b)
{
    return static_cast<ControlState>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}

enum class ContentHorizontalAlignment { Center, Left, Right, Fill };
enum class ContentVerticalAlignment { Center, Top, Bottom, Fill };

// A view that turns touches into events sent to registered actions. The
// touch methods call the tracking methods, which custom controls override.
class Control : public View {
public:
    using Action = std::function<void(Control&)>;

    static std::shared_ptr<Control> create(gfx::Rect frame = {});

    bool isEnabled() const { return m_enabled; }
    virtual void setEnabled(bool);
    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool);
    bool isHighlighted() const { return m_highlighted; }
    virtual void setHighlighted(bool);
    ControlState state() const;

    ContentHorizontalAlignment contentHorizontalAlignment() const { return m_horizontalAlignment; }
    void setContentHorizontalAlignment(ContentHorizontalAlignment alignment) { m_horizontalAlignment = alignment; setNeedsLayout(); }
    ContentVerticalAlignment contentVerticalAlignment() const { return m_verticalAlignment; }
    void setContentVerticalAlignment(ContentVerticalAlignment alignment) { m_verticalAlignment = alignment; setNeedsLayout(); }

    // Target-action. The target only identifies the action for removal.
    void addTarget(const void* target, ControlEvent, Action);
    template<typename T>
    void addTarget(const std::shared_ptr<T>& target, ControlEvent events, Action action)
    {
        addTarget(static_cast<const void*>(target.get()), events, std::move(action));
    }
    // Removes the target's actions for the events (a null target: everyone's).
    void removeTarget(const void* target, ControlEvent = ControlEvent::AllEvents);
    bool hasActions(ControlEvent) const;
    std::vector<const void*> allTargets() const;
    ControlEvent allControlEvents() const;
    // Runs every action registered for any of the events, in registration order.
    virtual void sendActions(ControlEvent);

    // Tracking.
    bool isTracking() const { return m_tracking; }
    bool isTouchInside() const { return m_touchInside; }
    virtual bool beginTracking(const Touch&, const Event&) { return true; }
    virtual bool continueTracking(const Touch&, const Event&) { return true; }
    virtual void endTracking(const Touch*, const Event*) { }
    virtual void cancelTracking(const Event*) { }

    // A touch counts as inside this far beyond the bounds while tracking.
    static constexpr double touchSlop = 70;

    std::shared_ptr<View> hitTest(gfx::Point, const Event*) override;
    void touchesBegan(const TouchSet&, const Event&) override;
    void touchesMoved(const TouchSet&, const Event&) override;
    void touchesEnded(const TouchSet&, const Event&) override;
    void touchesCancelled(const TouchSet&, const Event&) override;

protected:
    explicit Control(gfx::Rect frame = {});
    // Told when enabled, selected or highlighted changed.
    virtual void stateDidChange() { setNeedsDisplay(); }

private:
    struct Registration {
        const void* target;
        ControlEvent events;
        std::shared_ptr<Action> action;
    };
    bool isInsideForTracking(gfx::Point) const;

    std::vector<Registration> m_actions;
    ContentHorizontalAlignment m_horizontalAlignment { ContentHorizontalAlignment::Center };
    ContentVerticalAlignment m_verticalAlignment { ContentVerticalAlignment::Center };
    bool m_enabled { true };
    bool m_selected { false };
    bool m_highlighted { false };
    bool m_tracking { false };
    bool m_touchInside { false };
    bool m_endedTracking { false };
};

}
