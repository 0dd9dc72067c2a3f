#pragma once

#include "platform/kit/WebEngine.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/View.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kit {

// Shows a WebEngine page: the engine's frames become the view's contents,
// and the touches (the SDL host's mouse wheel arrives as touches too) and
// keys the view receives go to the page. A touch makes the view the first
// responder, so typing reaches the page's focused field.
class WebEngineView : public ui::View, private ui::TextInput {
public:
    // Null when the engine is off or cannot start (see WebEngine::create).
    static std::shared_ptr<WebEngineView> create(gfx::Rect frame, WebEngine::Settings, WebEngine::Client);
    // Null when the engine is off. The engine (its thread and processes) is
    // started only when the view is first drawn on screen, so a page that is
    // never shown costs nothing; engine() is null until then. A view whose
    // engine then cannot start leaves its superview, showing what is beneath.
    static std::shared_ptr<WebEngineView> createStartingWhenShown(gfx::Rect frame, WebEngine::Settings,
        WebEngine::Client);

    // Null before the engine has started.
    const std::shared_ptr<WebEngine>& engine() const { return m_engine; }
    // Starts the engine if it has not started yet; false when it cannot.
    bool startEngine();
    // Loads `address` now, or once the engine has started (see WebEngine::load).
    void load(const std::string& address, double timeout);
    // Whether at least one frame of a page has been shown.
    bool hasShownFrame() const { return !layer()->contents().isNull(); }

    bool canBecomeFirstResponder() const override { return true; }
    void touchesBegan(const ui::TouchSet&, const ui::Event&) override;
    void touchesMoved(const ui::TouchSet&, const ui::Event&) override;
    void touchesEnded(const ui::TouchSet&, const ui::Event&) override;
    void touchesCancelled(const ui::TouchSet&, const ui::Event&) override;
    void pressesBegan(const std::vector<ui::Key>&, const ui::Event&) override;
    void pressesEnded(const std::vector<ui::Key>&, const ui::Event&) override;
    ui::TextInput* textInput() override { return this; }
    // The desktop's keyboard types into the page: no keyboard takes screen space.
    std::shared_ptr<ui::View> inputView() const override { return m_noKeyboard; }

protected:
    explicit WebEngineView(gfx::Rect frame);
    void frameDidChange(const gfx::Rect& oldFrame) override;

private:
    // Has the engine start soon after the view is first drawn.
    void startWhenShown();
    void sendTouches(WebEngine::TouchPhase, const ui::TouchSet&, double time);
    void sendKeys(const std::vector<ui::Key>&, bool pressed);
    // False while the view or one of its superviews is hidden: keys then stay out of the page.
    bool isShown() const;

    // Typed text arrives here (the host sends Return as a line break).
    bool hasText() const override { return true; }
    void insertText(const std::string&) override;
    void deleteBackward() override;

    std::shared_ptr<WebEngine> m_engine;
    // What starting the engine needs, kept until it starts.
    struct PendingStart {
        WebEngine::Settings settings;
        WebEngine::Client client;
        std::optional<std::pair<std::string, double>> load;
    };
    std::optional<PendingStart> m_pendingStart;
    std::shared_ptr<ui::View> m_noKeyboard { ui::View::create() };
    std::map<const ui::Touch*, int> m_touchIds;
    int m_nextTouchId { 0 };
};

}
