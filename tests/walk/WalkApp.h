#pragma once

// The program a walk drives: the whole app under the headless host on one
// device profile, started on a home of its own and started again on the same
// home when the walk restarts it. Nothing it does reaches outside the home:
// links, mail and printing go nowhere.

#include "tests/journeys/JourneyApp.h"

#include <memory>
#include <set>
#include <string>
#include <utility>

namespace walk {

class WalkApp {
public:
    explicit WalkApp(std::string profile);
    ~WalkApp();

    void start();
    void restart();
    void quit();

    ui::HeadlessHost& host() { return m_host; }
    JourneyApp& app() { return m_app; }
    std::shared_ptr<QVDrawingsViewController> home() const { return m_app.home(); }
    // The editor the home screen holds (made when a card's mockup shows).
    std::shared_ptr<QVDrawingViewController> editor() const { return m_app.editor(); }
    // The editor when it is the screen shown, loaded and in place.
    std::shared_ptr<QVDrawingViewController> shownEditor() const;
    // The editor when it is the screen shown and in place, loaded or still
    // loading: its buttons and the card take touches from the start.
    std::shared_ptr<QVDrawingViewController> editorOnScreen() const;
    const std::string& profile() const { return m_profile; }
    bool isTablet() const;

    // The person zoomed or panned the card of the editor on screen (pinch,
    // wheel, the zoom buttons), loaded or not: controls may then lie over it.
    void noteCardMoved();
    bool cardMovedByPerson() const;
    // What the person moved there included the chosen layer (a drag or a
    // pinch on the card moves or scales it): the card side shown is one they
    // did that on, in this editor or an earlier one, which saved the layer
    // where they left it.
    bool layersMovedByPersonOnShownSide() const;
    // A tablet has been turned (either way) in this walk.
    void noteTurned() { m_turned = true; }
    bool hasTurned() const { return m_turned; }

    // Lets the clock run after an input until animations end (at most
    // `most` seconds; the gallery's decorations never end).
    void settle(double least = 0.6, double most = 3);

private:
    std::string m_profile;
    ui::HeadlessHost m_host;
    JourneyApp m_app { m_host };
    std::weak_ptr<QVDrawingViewController> m_cardMovedIn;
    // Card sides by project and face (true for the front).
    std::set<std::pair<std::string, bool>> m_sidesWithLayersMoved;
    bool m_turned { false };
};

}
