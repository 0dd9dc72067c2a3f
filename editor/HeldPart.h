#pragma once

// How one part of the card editor holds another that it calls: by the
// screen's slot for that part. The screen owns its parts and makes them one
// after another, and some call each other, so a part made early holds the
// slot of one made later; every slot is filled before the screen's view
// loads, and the screen (with its slots) outlives every part.

#include <memory>

namespace ornivel {

template <class Part>
class HeldPart {
public:
    // The slot is the screen's member that holds (or will hold) the part.
    HeldPart(const std::shared_ptr<Part>& slot) : m_slot(&slot) { }

    Part& operator*() const { return **m_slot; }
    Part* operator->() const { return m_slot->get(); }
    // The part itself, as a delegate or a weak reference is made of it.
    const std::shared_ptr<Part>& shared() const { return *m_slot; }

private:
    const std::shared_ptr<Part>* m_slot;
};

} // namespace ornivel
