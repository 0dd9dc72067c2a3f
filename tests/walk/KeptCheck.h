#pragma once

// Nothing kept: once an editor closes, its screen, its canvas and its
// painting are released, and the painting's undo files are gone.

#include <memory>
#include <string>
#include <vector>

namespace ornivel {
class QVDrawingViewController;
}
namespace px {
class PXCanvas;
class PXPainting;
}

namespace walk {

class Faults;
class WalkApp;

class KeptCheck {
public:
    KeptCheck(WalkApp& walk, Faults& faults)
        : m_walk(walk)
        , m_faults(faults)
    {
    }

    void afterStep();

private:
    struct Tracked {
        std::weak_ptr<ornivel::QVDrawingViewController> editor;
        std::weak_ptr<px::PXCanvas> canvas;
        std::weak_ptr<px::PXPainting> painting;
        std::string project;
        bool released() const { return editor.expired() && canvas.expired() && painting.expired(); }
    };
    void checkReleased(const Tracked&);

    WalkApp& m_walk;
    Faults& m_faults;
    std::vector<Tracked> m_tracked;
};

}
