#pragma once

// After Save: the side opened again shows the same picture, pixel for pixel,
// and the same layers in the same order with the same attributes.

#include "platform/gfx/Image.h"
#include "tests/walk/WalkStep.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ornivel {
class QVDrawingViewController;
}

namespace walk {

class Faults;
class WalkApp;

class RoundTripCheck {
public:
    RoundTripCheck(WalkApp& walk, Faults& faults)
        : m_walk(walk)
        , m_faults(faults)
    {
    }

    // A tap on the editor's Save: the side as it is now.
    void beforeStep(const Step&);
    // The editor left after the save: the side opened again from the mockup
    // (or the gallery) and compared; the walk goes on in it.
    void afterStep();

private:
    struct Saved {
        std::weak_ptr<ornivel::QVDrawingViewController> editor;
        std::string project;
        bool front { true };
        gfx::Image picture;
        std::vector<std::string> layers;
        bool changed { true };
    };
    bool reopen(const Saved&);

    WalkApp& m_walk;
    Faults& m_faults;
    std::optional<Saved> m_saved;
};

}
