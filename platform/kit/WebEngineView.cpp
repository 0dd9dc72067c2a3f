#include "platform/kit/WebEngineView.h"

#include "platform/ui/Event.h"
#include "platform/ui/Key.h"
#include "platform/ui/Touch.h"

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
    default:
        return 0;
    }
}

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

std::shared_ptr<WebEngineView> WebEngineView::create(gfx::Rect frame, WebEngine::Settings settings,
    WebEngine::Client client)
{
    struct Made : WebEngineView {
        explicit Made(gfx::Rect f) : WebEngineView(f) { }
    };
    auto view = std::make_shared<Made>(frame);
    settings.size = frame.size;
    std::weak_ptr<WebEngineView> weak = view;
    auto frameReady = std::move(client.frameReady);
    client.frameReady = [weak, frameReady](const gfx::Image& image) {
        if (auto self = weak.lock())
            self->layer()->setContents(image);
        if (frameReady)
            frameReady(image);
    };
    view->m_engine = WebEngine::create(std::move(settings), std::move(client));
    if (!view->m_engine)
        return nullptr;
    return view;
}

WebEngineView::WebEngineView(gfx::Rect frame)
    : ui::View(frame)
{
    setBackgroundColor(gfx::Color::white());
    setMultipleTouchEnabled(true);
}

void WebEngineView::frameDidChange(const gfx::Rect& oldFrame)
{
    if (m_engine && frame().size != oldFrame.size)
        m_engine->resize(bounds().size);
}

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
    m_engine->key(WebEngine::keyBackSpace, true);
    m_engine->key(WebEngine::keyBackSpace, false);
}

}
