#pragma once

#include "platform/ui/PanGestureRecognizer.h"

namespace px {

// The canvas's pan recogniser. It remembers the last touch set it was given,
// so that the pan handler and the freehand tool can tell a finger from a
// pencil and read the pencil's altitude.
class PXPanGestureRecognizer : public ui::PanGestureRecognizer {
public:
    static std::shared_ptr<PXPanGestureRecognizer> create();

    // The most recent touch set of touchesBegan/Moved/Ended/Cancelled.
    const ui::TouchSet& touches() const { return m_touches; }

    void touchesBegan(const ui::TouchSet&, const ui::Event&) override;
    void touchesMoved(const ui::TouchSet&, const ui::Event&) override;
    void touchesEnded(const ui::TouchSet&, const ui::Event&) override;
    void touchesCancelled(const ui::TouchSet&, const ui::Event&) override;

protected:
    PXPanGestureRecognizer() = default;

private:
    ui::TouchSet m_touches;
};

}
