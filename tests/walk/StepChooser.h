#pragma once

// Chooses the walk's next step at random among what the screen offers, from
// one seed: taps on what a finger reaches, drags, long presses, pinches and
// wheel turns on the card, text and keys for a field being typed into, Undo
// run back to the opening, and a restart of the program now and then. The
// weights lead a walk into the editor and its panels often.

#include "tests/walk/Touchables.h"
#include "tests/walk/WalkStep.h"

#include <cstdint>
#include <random>

namespace walk {

class WalkApp;

class StepChooser {
public:
    explicit StepChooser(uint64_t seed)
        : m_random(seed)
    {
    }

    Step next(WalkApp&);

private:
    double uniform(double from, double to) { return std::uniform_real_distribution<double>(from, to)(m_random); }
    size_t index(size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(m_random); }
    gfx::Point inside(const gfx::Rect&);

    std::mt19937_64 m_random;
};

// How much more often than an ordinary control the walk taps this view.
double tapWeight(WalkApp&, const Touchable&);

}
