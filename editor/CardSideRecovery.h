#pragma once

// What a card side that opened damaged tells the person, and its flat
// preview drawn again when it opened without a readable one.

#include "editor/CardSideRole.h"

#include <optional>
#include <string>

namespace kit {
class StyledAlertView;
}

namespace ornivel {

struct CardSideContents;

class CardSideRecovery : public CardSideRole {
public:
    using CardSideRole::CardSideRole;

    // Keeps what the opening left out, to be said once the side is on screen.
    void noteWhatOpeningLeftOut(const CardSideContents&);
    // Says, once the side is on screen, that it was rebuilt from its layer
    // files or which of its parts were left out.
    void tellWhatOpeningLeftOut();
    const std::shared_ptr<kit::StyledAlertView>& openingNotice() const { return m_shownNotice; }
    // Writes the side's flat preview when it opened without a readable one.
    void redrawMissingPreview();

private:
    struct OpeningNotice {
        std::string title;
        std::string text;
    };
    std::optional<OpeningNotice> m_openingNotice;
    std::shared_ptr<kit::StyledAlertView> m_shownNotice;
    bool m_previewToRedraw { false };
};

} // namespace ornivel
