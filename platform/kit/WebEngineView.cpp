// Shows a web engine page as the view's contents and sends it the view's touches and keys.
#include "platform/kit/WebEngineView.h"

#include "platform/base/RunLoop.h"
#include "platform/ui/Event.h"
#include "platform/ui/Key.h"
#include "platform/ui/Touch.h"

#include <functional>
#include <utility>

namespace kit {

namespace {

// The engine's key for a key the host reports by meaning; 0 for keys whose
// text comes through typing instead (characters, Return, Backspace).
uint32_t keysymFor(ui::KeyCode code)
{
    switch (code) {
    case ui::KeyCode::Tab:
        return WebEngine::keyTab;
    case ui::KeyCode::Escape:
        return WebEngine::keyEscape;
    case ui::KeyCode::Delete:
        return WebEngine::keyDelete;
    case ui::KeyCode::LeftArrow:
        return WebEngine::keyLeft;
    case ui::KeyCode::RightArrow:
        return WebEngine::keyRight;
    case ui::KeyCode::UpArrow:
        return WebEngine::keyUp;
    case ui::KeyCode::DownArrow:
        return WebEngine::keyDown;
    case ui::KeyCode::Home:
        return WebEngine::keyHome;
    case ui::KeyCode::End:
        return WebEngine::keyEnd;
    case ui::KeyCode::PageUp:
        return WebEngine::keyPageUp;
    case ui::KeyCode::PageDown:
        return WebEngine::keyPageDown;
    // sendKeys sends nothing for 0, so a key missing from this list is dropped unless it counts as
    // a shortcut there.
    default:
        return 0;
    }
}

// Adds one engine bit for each modifier held, so Control with Shift gives 1 | 2 = 3 and no
// modifier gives 0.
uint32_t modifiersFor(ui::KeyModifier modifiers)
{
    uint32_t bits = 0;
    if (ui::hasModifier(modifiers, ui::KeyModifier::Shift))
        bits |= WebEngine::modifierShift;
    if (ui::hasModifier(modifiers, ui::KeyModifier::Control))
        bits |= WebEngine::modifierControl;
    if (ui::hasModifier(modifiers, ui::KeyModifier::Alternate))
        bits |= WebEngine::modifierAlt;
    if (ui::hasModifier(modifiers, ui::KeyModifier::Command))
        bits |= WebEngine::modifierMeta;
    return bits;
}

}

namespace {

// The view's layer: tells the view the first time it is drawn, which the
// renderer does only for layers on screen and not hidden.
class ShowingLayer : public ui::Layer {
public:
    static std::shared_ptr<ShowingLayer> create() { return std::shared_ptr<ShowingLayer>(new ShowingLayer()); }

    // Holds one call-back, so a second call replaces one that has not run yet. Asking for display
    // makes the layer due for drawing, which is what runs it.
    void notifyWhenShown(std::function<void()> shown)
    {
        m_shown = std::move(shown);
        setNeedsDisplay();
    }

    void display() override
    {
        // The member is emptied before the call, so the call-back runs once, and one it registers
        // in turn is kept for the next drawing.
        if (auto shown = std::exchange(m_shown, nullptr))
            shown();
    }

private:
    ShowingLayer() = default;

    std::function<void()> m_shown;
};

// The view's own frames become its contents; the client's call-back still runs.
WebEngine::Client showingFramesIn(const std::weak_ptr<WebEngineView>& weak, WebEngine::Client client)
{
    // Taken out first, because the next statement replaces the same member. The view is held
    // weakly: it can keep this client in its pending start, so a strong pointer would make the two
    // keep each other alive.
    auto frameReady = std::move(client.frameReady);
    client.frameReady = [weak, frameReady](const gfx::Image& image) {
        if (auto self = weak.lock())
            self->layer()->setContents(image);
        if (frameReady)
            frameReady(image);
    };
    return client;
}

// Gives make_shared a public constructor, since the view's own is protected.
struct MadeWebEngineView : WebEngineView {
    explicit MadeWebEngineView(gfx::Rect f) : WebEngineView(f) { }
};

}

std::shared_ptr<WebEngineView> WebEngineView::create(gfx::Rect frame, WebEngine::Settings settings,
    WebEngine::Client client)
{
    auto view = std::make_shared<MadeWebEngineView>(frame);
    // The frame decides the page size, whatever size the caller's settings held.
    settings.size = frame.size;
    view->m_engine = WebEngine::create(std::move(settings), showingFramesIn(view, std::move(client)));
    if (!view->m_engine)
        return nullptr;
    return view;
}

std::shared_ptr<WebEngineView> WebEngineView::createStartingWhenShown(gfx::Rect frame, WebEngine::Settings settings,
    WebEngine::Client client)
{
    // Only the switch is checked here; an engine that is on but cannot start shows up later, in
    // startEngine.
    if (!WebEngine::isEnabled())
        return nullptr;
    auto view = std::make_shared<MadeWebEngineView>(frame);
    view->m_pendingStart = PendingStart { std::move(settings), showingFramesIn(view, std::move(client)), {} };
    view->startWhenShown();
    return view;
}

void WebEngineView::startWhenShown()
{
    // Started after the frame that showed the view, not while it is drawn:
    // starting waits for the engine, and may take the view out.
    std::weak_ptr<WebEngineView> weak = std::static_pointer_cast<WebEngineView>(sharedView());
    // The cast holds because the constructor gives each view a ShowingLayer. The view is looked up
    // again in the posted task, as it may be gone by then.
    std::static_pointer_cast<ShowingLayer>(layer())->notifyWhenShown([weak] {
        base::RunLoop::main().post([weak] {
            if (auto self = weak.lock())
                self->startEngine();
        });
    });
}

// Called by the posted task or directly, whichever comes first; once the engine runs, a later call
// just returns true. A failed start has used up the pending start, so further calls return false
// without another try.
bool WebEngineView::startEngine()
{
    if (m_engine)
        return true;
    if (!m_pendingStart)
        return false;
    auto start = std::move(*m_pendingStart);
    m_pendingStart.reset();
    // Read now rather than at creation, since frameDidChange passes a new size only to an engine
    // that exists.
    start.settings.size = bounds().size;
    m_engine = WebEngine::create(std::move(start.settings), std::move(start.client));
    if (!m_engine) {
        removeFromSuperview();
        return false;
    }
    if (start.load)
        m_engine->load(start.load->first, start.load->second);
    return true;
}

// Before the start only the latest request is kept: loading one address and then another sends the
// engine just the second. After a failed start nothing is kept.
void WebEngineView::load(const std::string& address, double timeout)
{
    if (m_engine)
        m_engine->load(address, timeout);
    else if (m_pendingStart)
        m_pendingStart->load = std::make_pair(address, timeout);
}

WebEngineView::WebEngineView(gfx::Rect frame)
    : ui::View(frame, ShowingLayer::create())
{
    setBackgroundColor(gfx::Color::white());
    setMultipleTouchEnabled(true);
}

void WebEngineView::frameDidChange(const gfx::Rect& oldFrame)
{
    if (m_engine && frame().size != oldFrame.size)
        m_engine->resize(bounds().size);
}

// Gives each touch a number that stays the same from its first event to its end. Numbers are not
// reused: with fingers 0 and 1 down, lifting 0 and touching again gives 2.
void WebEngineView::sendTouches(WebEngine::TouchPhase phase, const ui::TouchSet& touches, double time)
{
    std::vector<WebEngine::TouchPoint> points;
    for (auto& touch : touches) {
        auto found = m_touchIds.find(touch.get());
        if (found == m_touchIds.end())
            found = m_touchIds.emplace(touch.get(), m_nextTouchId++).first;
        // From the point in the window, through this view's own window: a
        // touch may have been taken by another window that passed it on.
        points.push_back({ found->second, convertPointFrom(touch->locationIn(nullptr), nullptr) });
        // Erased only after the id was copied above. The map is keyed by the touch's address,
        // which a later touch may have again, and that one must get a new id.
        if (phase == WebEngine::TouchPhase::Ended)
            m_touchIds.erase(found);
    }
    if (m_engine && !points.empty())
        m_engine->touch(phase, points, time);
}

void WebEngineView::touchesBegan(const ui::TouchSet& touches, const ui::Event& event)
{
    if (!isFirstResponder())
        becomeFirstResponder();
    sendTouches(WebEngine::TouchPhase::Began, touches, event.timestamp());
}

void WebEngineView::touchesMoved(const ui::TouchSet& touches, const ui::Event& event)
{
    sendTouches(WebEngine::TouchPhase::Moved, touches, event.timestamp());
}

void WebEngineView::touchesEnded(const ui::TouchSet& touches, const ui::Event& event)
{
    sendTouches(WebEngine::TouchPhase::Ended, touches, event.timestamp());
}

void WebEngineView::touchesCancelled(const ui::TouchSet& touches, const ui::Event& event)
{
    // The engine's phases have no cancel, so a cancelled touch ends like a lifted one, which also
    // frees its entry in the id map.
    sendTouches(WebEngine::TouchPhase::Ended, touches, event.timestamp());
}

bool WebEngineView::isShown() const
{
    for (auto view = sharedView(); view; view = view->superview()) {
        if (view->isHidden())
            return false;
    }
    return true;
}

void WebEngineView::sendKeys(const std::vector<ui::Key>& keys, bool pressed)
{
    if (!m_engine || !isShown())
        return;
    for (auto& key : keys) {
        auto modifiers = modifiersFor(key.modifiers);
        uint32_t keysym = keysymFor(key.code);
        // Shortcuts (control-A and the like) are keys; plain characters come as typed text.
        bool shortcut = key.code == ui::KeyCode::Character && key.characters.size() == 1
            && (modifiers & (WebEngine::modifierControl | WebEngine::modifierAlt | WebEngine::modifierMeta));
        // For a plain ASCII character the keysym equals its code, so control-A with "a" gives
        // 0x61. The unsigned cast keeps a byte above 0x7f from turning into a huge value.
        if (shortcut)
            keysym = static_cast<unsigned char>(key.characters[0]);
        if (keysym)
            m_engine->key(keysym, pressed, modifiers);
    }
}

void WebEngineView::pressesBegan(const std::vector<ui::Key>& keys, const ui::Event&) { sendKeys(keys, true); }

void WebEngineView::pressesEnded(const std::vector<ui::Key>& keys, const ui::Event&) { sendKeys(keys, false); }

void WebEngineView::insertText(const std::string& text)
{
    if (m_engine && isShown())
        m_engine->typeText(text);
}

void WebEngineView::deleteBackward()
{
    if (!m_engine || !isShown())
        return;
    // Press and release go together because deletion arrives as one call. keysymFor gives 0 for
    // Backspace, so the key itself does not delete a second time.
    m_engine->key(WebEngine::keyBackSpace, true);
    m_engine->key(WebEngine::keyBackSpace, false);
}

}
