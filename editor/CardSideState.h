#pragma once

// The card side being edited: which project and side it is, how it came to
// be open, and what has happened to it since. `EditorCardSide` owns the one
// value; the screen and the parts that read or set it hold a reference to it
// (the screen's `sideState()` hands it to openers and tests).

#include <functional>
#include <string>

namespace ornivel {

// A flag of the side that tells its one watcher each time it is set, so the
// autosave looks at the side again when it may have changed rather than
// every turn. It reads and assigns as a bool; a copy takes the value only.
class WatchedFlag {
public:
    WatchedFlag(bool value = false) : m_value(value) { }
    WatchedFlag(const WatchedFlag& other) : m_value(other.m_value) { }
    WatchedFlag& operator=(const WatchedFlag& other) { return *this = other.m_value; }
    WatchedFlag& operator=(bool value)
    {
        m_value = value;
        if (m_watcher)
            m_watcher();
        return *this;
    }
    operator bool() const { return m_value; }
    // The watcher told after each set, in place of any earlier one.
    void watch(std::function<void()> watcher) { m_watcher = std::move(watcher); }

private:
    bool m_value;
    std::function<void()> m_watcher;
};

struct CardSideState {
    // The project folder's name; empty until a new drawing names it.
    std::string drawingID;
    bool isFrontCardProject { true };
    // The wizard is making the card (its premade layout fills the side).
    WatchedFlag isNewProject { false };
    // The drawing was created in this editor and never saved; leaving without
    // saving removes it.
    bool isNewDrawing { false };
    // The card changed since it was opened: closing saves only then.
    WatchedFlag didUserMakeChanges { false };
    // The person set the card's background (a save keeps it).
    bool userDidChangeBackgroundColor { false };
    // The card's background was already restored from a layer's attributes:
    // only the first restored layer sets it.
    bool setUpBackgroundColor { false };
    // The editor let its views go (`cleanEditView`); the opener drops it.
    bool isCacheCleared { false };
};

} // namespace ornivel
