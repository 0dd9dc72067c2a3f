// Web pages rendered offscreen by WPE WebKit on a thread of its own that never ends.
#include "platform/kit/WebEngine.h"

#include "platform/base/Log.h"
#include "platform/base/RunLoop.h"

#include <atomic>

#if ORNIVEL_HAS_WPE
#include "platform/kit/WebEngineLibrary.h"

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <future>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#endif

namespace kit {

namespace {

// Whether the program lets pages start the engine's processes.
std::atomic<bool> engineEnabled { false };

}

void WebEngine::setEnabled(bool enabled) { engineEnabled = enabled; }
bool WebEngine::isEnabled() { return engineEnabled; }

#if !ORNIVEL_HAS_WPE

struct WebEngine::Page { };

std::shared_ptr<WebEngine> WebEngine::create(Settings, Client) { return nullptr; }
WebEngine::~WebEngine() = default;
void WebEngine::load(const std::string&, double) { }
void WebEngine::resize(gfx::Size) { }
std::string WebEngine::url() const { return {}; }
void WebEngine::touch(TouchPhase, const std::vector<TouchPoint>&, double) { }
void WebEngine::key(uint32_t, bool, uint32_t) { }
void WebEngine::typeText(const std::string&) { }
void WebEngine::evaluateJavaScript(const std::string&, std::function<void(std::optional<std::string>)> handler)
{
    if (handler)
        handler(std::nullopt);
}

#else

namespace {

// The engine's calls; only reached once EngineThread has found them loaded.
const WebEngineLibrary& engine() { return *WebEngineLibrary::shared(); }

// The engine's thread. WebKit serves its pages from GLib's default main
// context; this thread runs that context for the rest of the process, so the
// app's own run loop never has to poll it.
//
// The thread is WebKit's main thread and must never end while the process
// lives: when it ends, WebKit's thread-exit handlers wait for its IPC threads,
// which wait for this thread, and the process hangs. So the object is never
// destroyed and its loop never quits. At exit the open pages are closed and
// the thread is then parked, so that nothing of the engine runs while the
// program's static objects are destroyed; every wait there is bounded, and a
// thread that does not answer in time is left as it is.
class EngineThread {
public:
    // Null when the engine could not be started here.
    static EngineThread* shared()
    {
        // Deliberately never destroyed (see above).
        static EngineThread* thread = new EngineThread;
        return thread->m_ready ? thread : nullptr;
    }

    // Runs `work` on the engine thread, later.
    void post(std::function<void()> work)
    {
        auto* task = new std::function<void()>(std::move(work));
        GSource* source = g_idle_source_new();
        g_source_set_priority(source, G_PRIORITY_DEFAULT);
        g_source_set_callback(
            source,
            [](gpointer data) -> gboolean {
                (*static_cast<std::function<void()>*>(data))();
                return G_SOURCE_REMOVE;
            },
            task, [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
        g_source_attach(source, m_context);
        g_source_unref(source);
    }

    // Runs `work` on the engine thread and waits for it, at most `seconds`.
    template<typename R>
    std::optional<R> call(std::function<R()> work, double seconds)
    {
        auto promise = std::make_shared<std::promise<R>>();
        auto future = promise->get_future();
        post([promise, work = std::move(work)] { promise->set_value(work()); });
        if (future.wait_for(std::chrono::duration<double>(seconds)) != std::future_status::ready)
            return std::nullopt;
        return future.get();
    }

    // Engine thread: the pages that are open, closed at exit if still open.
    void opened(const std::shared_ptr<WebEngine::Page>& page) { m_openPages.insert(page); }
    void closed(const std::shared_ptr<WebEngine::Page>& page) { m_openPages.erase(page); }

    // How long exit waits for the engine thread to close the pages and park.
    static constexpr double exitWaitSeconds = 3;

private:
    EngineThread()
    {
        // The libraries load here, when the first page opens, not at program start.
        if (!WebEngineLibrary::shared())
            return;
        m_context = g_main_context_default();
        m_loop = g_main_loop_new(m_context, FALSE);
        std::promise<bool> started;
        auto ready = started.get_future();
        m_thread = std::thread([this, &started] {
            g_main_context_push_thread_default(m_context);
            bool ok = engine().wpe_loader_init("libWPEBackend-fdo-1.0.so.1") && engine().wpe_fdo_initialize_shm();
            started.set_value(ok);
            if (ok)
                g_main_loop_run(m_loop);
            g_main_context_pop_thread_default(m_context);
        });
        m_ready = ready.get();
        if (!m_ready) {
            base::log("The web engine could not start: its backend did not load");
            // The thread has not touched WebKit: it may end.
            m_thread.join();
            return;
        }
        m_thread.detach();
        std::atexit([] { shared()->closePagesAndPark(); });
    }

    // At exit: closes what is still open, then keeps the thread from running
    // anything more. Waits a bounded time; a busy thread is left as it is.
    void closePagesAndPark()
    {
        call<bool>(
            [this] {
                auto pages = std::move(m_openPages);
                for (auto& page : pages)
                    closePage(*page);
                return true;
            },
            exitWaitSeconds);
        post([this] {
            std::unique_lock lock(m_parkMutex);
            m_parked.wait(lock, [] { return false; });
        });
    }

    static void closePage(WebEngine::Page&);

    GMainContext* m_context { nullptr };
    GMainLoop* m_loop { nullptr };
    std::thread m_thread;
    bool m_ready { false };
    std::set<std::shared_ptr<WebEngine::Page>> m_openPages;
    std::mutex m_parkMutex;
    std::condition_variable m_parked;
};

NavigationType navigationType(WebKitNavigationType type)
{
    switch (type) {
    case WEBKIT_NAVIGATION_TYPE_LINK_CLICKED:
        return NavigationType::LinkActivated;
    case WEBKIT_NAVIGATION_TYPE_FORM_SUBMITTED:
        return NavigationType::FormSubmitted;
    case WEBKIT_NAVIGATION_TYPE_BACK_FORWARD:
        return NavigationType::BackForward;
    case WEBKIT_NAVIGATION_TYPE_RELOAD:
        return NavigationType::Reload;
    case WEBKIT_NAVIGATION_TYPE_FORM_RESUBMITTED:
        return NavigationType::FormResubmitted;
    default:
        return NavigationType::Other;
    }
}

uint32_t milliseconds(double seconds) { return static_cast<uint32_t>(std::llround(seconds * 1000)) ; }

// Code points of UTF-8 text; a broken sequence gives U+FFFD.
std::vector<uint32_t> codePoints(const std::string& text)
{
    std::vector<uint32_t> points;
    const char* p = text.c_str();
    const char* end = p + text.size();
    while (p < end) {
        gunichar c = g_utf8_get_char_validated(p, end - p);
        if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2)) {
            points.push_back(0xFFFD);
            ++p;
            continue;
        }
        points.push_back(c);
        p = g_utf8_next_char(p);
    }
    return points;
}

}

// One page: its WebKit objects live on the engine thread; the client and the
// owner are touched on the main thread only.
struct WebEngine::Page : std::enable_shared_from_this<WebEngine::Page> {
    // Main thread.
    std::weak_ptr<WebEngine> owner;
    Client client;

    // Engine thread.
    EngineThread* thread { nullptr };
    wpe_view_backend_exportable_fdo* exportable { nullptr };
    wpe_view_backend* backend { nullptr };
    WebKitWebView* view { nullptr };
    WebKitWebContext* context { nullptr };
    guint timeoutSource { 0 };
    bool committed { false };
    bool timedOut { false };
    double scale { 1 };
    std::map<int, wpe_input_touch_event_raw> touches;

    // Both threads.
    std::mutex mutex;
    std::string url;
    gfx::Image pendingFrame;
    bool framePosted { false };

    // ---- engine thread ----

    bool start(const Settings& settings)
    {
        scale = settings.scale > 0 ? settings.scale : 1;
        static const wpe_view_backend_exportable_fdo_client exportClient = {
            nullptr,
            nullptr,
            [](void* data, wpe_fdo_shm_exported_buffer* buffer) {
                (*static_cast<std::shared_ptr<Page>*>(data))->takeFrame(buffer);
            },
            nullptr,
            nullptr,
        };
        // The exportable calls back with this holder until the view's backend
        // is freed, which may come after the page is closed.
        auto* holder = new std::shared_ptr<Page>(shared_from_this());
        auto width = static_cast<uint32_t>(std::max(1.0, std::round(settings.size.width)));
        auto height = static_cast<uint32_t>(std::max(1.0, std::round(settings.size.height)));
        exportable = engine().wpe_view_backend_exportable_fdo_create(&exportClient, holder, width, height);
        if (!exportable) {
            delete holder;
            return false;
        }
        backend = engine().wpe_view_backend_exportable_fdo_get_view_backend(exportable);
        struct Release {
            wpe_view_backend_exportable_fdo* exportable;
            std::shared_ptr<Page>* holder;
        };
        auto* release = new Release { exportable, holder };
        auto* viewBackend = engine().webkit_web_view_backend_new(backend,
            [](gpointer data) {
                auto* r = static_cast<Release*>(data);
                engine().wpe_view_backend_exportable_fdo_destroy(r->exportable);
                delete r->holder;
                delete r;
            },
            release);

        // A process pool of its own that keeps nothing on disk.
        context = engine().webkit_web_context_new_ephemeral();
        auto* contents = engine().webkit_user_content_manager_new();
        for (auto& source : settings.userScripts) {
            auto* script = engine().webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_END, nullptr, nullptr);
            engine().webkit_user_content_manager_add_script(contents, script);
            engine().webkit_user_script_unref(script);
        }
        auto* preferences = engine().webkit_settings_new();
        engine().webkit_settings_set_enable_javascript(preferences, settings.javaScriptEnabled);
        view = reinterpret_cast<WebKitWebView*>(g_object_new(engine().webkit_web_view_get_type(), "backend", viewBackend, "web-context", context,
            "user-content-manager", contents, "settings", preferences, nullptr));
        g_object_unref(contents);
        g_object_unref(preferences);

        engine().wpe_view_backend_dispatch_set_device_scale_factor(backend, static_cast<float>(scale));
        engine().wpe_view_backend_add_activity_state(backend,
            wpe_view_activity_state_visible | wpe_view_activity_state_focused | wpe_view_activity_state_in_window);

        g_signal_connect(view, "decide-policy", G_CALLBACK(onDecidePolicy), this);
        g_signal_connect(view, "load-changed", G_CALLBACK(onLoadChanged), this);
        g_signal_connect(view, "load-failed", G_CALLBACK(onLoadFailed), this);
        thread->opened(shared_from_this());
        return true;
    }

    void close()
    {
        thread->closed(shared_from_this());
        if (timeoutSource)
            g_source_remove(timeoutSource);
        timeoutSource = 0;
        if (view) {
            g_signal_handlers_disconnect_by_data(view, this);
            engine().webkit_web_view_try_close(view);
            g_object_unref(view);
        }
        view = nullptr;
        backend = nullptr;
        exportable = nullptr;
        if (context)
            g_object_unref(context);
        context = nullptr;
    }

    void load(const std::string& address, double timeout)
    {
        if (!view)
            return;
        committed = false;
        timedOut = false;
        if (timeoutSource)
            g_source_remove(timeoutSource);
        timeoutSource = g_timeout_add(std::max<guint>(1, milliseconds(timeout)), onTimeout, this);
        engine().webkit_web_view_load_uri(view, address.c_str());
    }

    void takeFrame(wpe_fdo_shm_exported_buffer* buffer)
    {
        // A closed page's last frames go nowhere.
        if (!view)
            return;
        auto* shm = engine().wpe_fdo_shm_exported_buffer_get_shm_buffer(buffer);
        gfx::Image image;
        if (shm) {
            engine().wl_shm_buffer_begin_access(shm);
            auto format = engine().wl_shm_buffer_get_format(shm);
            if (format == WL_SHM_FORMAT_ARGB8888 || format == WL_SHM_FORMAT_XRGB8888) {
                image = gfx::Image::fromARGB32(engine().wl_shm_buffer_get_width(shm), engine().wl_shm_buffer_get_height(shm),
                    static_cast<const uint8_t*>(engine().wl_shm_buffer_get_data(shm)),
                    static_cast<size_t>(engine().wl_shm_buffer_get_stride(shm)),
                    format == WL_SHM_FORMAT_ARGB8888 ? gfx::AlphaInfo::PremultipliedFirst
                                                     : gfx::AlphaInfo::NoneSkipFirst,
                    scale);
            }
            engine().wl_shm_buffer_end_access(shm);
        }
        if (exportable)
            engine().wpe_view_backend_exportable_fdo_dispatch_release_shm_exported_buffer(exportable, buffer);
        if (image.isNull()) {
            frameShown();
            return;
        }
        std::lock_guard lock(mutex);
        pendingFrame = std::move(image);
        if (framePosted)
            return;
        framePosted = true;
        base::RunLoop::main().post([page = shared_from_this()] { page->deliverFrame(); });
    }

    // The next frame is asked for once the main thread has taken this one,
    // so the page never draws faster than the app shows it.
    void frameShown()
    {
        if (exportable)
            engine().wpe_view_backend_exportable_fdo_dispatch_frame_complete(exportable);
    }

    void touch(TouchPhase phase, const std::vector<TouchPoint>& changed, double time)
    {
        if (!backend)
            return;
        auto type = phase == TouchPhase::Began ? wpe_input_touch_event_type_down
            : phase == TouchPhase::Moved       ? wpe_input_touch_event_type_motion
                                               : wpe_input_touch_event_type_up;
        for (auto& point : changed) {
            auto& raw = touches[point.id];
            raw = { type, milliseconds(time), point.id, static_cast<int32_t>(std::lround(point.location.x * scale)),
                static_cast<int32_t>(std::lround(point.location.y * scale)) };
            std::vector<wpe_input_touch_event_raw> all;
            for (auto& [id, each] : touches)
                all.push_back(each);
            wpe_input_touch_event event { all.data(), all.size(), type, point.id, milliseconds(time), 0 };
            engine().wpe_view_backend_dispatch_touch_event(backend, &event);
            if (type == wpe_input_touch_event_type_up)
                touches.erase(point.id);
        }
    }

    void key(uint32_t keysym, bool pressed, uint32_t modifiers)
    {
        if (!backend)
            return;
        wpe_input_keyboard_event event { milliseconds(g_get_monotonic_time() / 1e6), keysym, 0, pressed, modifiers };
        engine().wpe_view_backend_dispatch_keyboard_event(backend, &event);
    }

    // ---- main thread ----

    void deliverFrame()
    {
        gfx::Image frame;
        {
            std::lock_guard lock(mutex);
            frame = std::move(pendingFrame);
            pendingFrame = {};
            framePosted = false;
        }
        if (owner.lock() && client.frameReady && !frame.isNull())
            client.frameReady(frame);
        thread->post([page = shared_from_this()] { page->frameShown(); });
    }

    void fail(base::Error error)
    {
        base::RunLoop::main().post([page = shared_from_this(), error = std::move(error)] {
            if (page->owner.lock() && page->client.didFailProvisionalNavigation)
                page->client.didFailProvisionalNavigation(error);
        });
    }

    // ---- engine thread call-backs ----

    static gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
        gpointer data)
    {
        if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE)
            return FALSE;
        auto* page = static_cast<Page*>(data);
        auto* navigation = engine().webkit_navigation_policy_decision_get_navigation_action(
            reinterpret_cast<WebKitNavigationPolicyDecision*>(decision));
        NavigationAction action;
        action.type = navigationType(engine().webkit_navigation_action_get_navigation_type(navigation));
        if (auto* request = engine().webkit_navigation_action_get_request(navigation)) {
            const char* uri = engine().webkit_uri_request_get_uri(request);
            if (uri && *uri)
                action.url = uri;
        }
        // A link that asks for a new window opens here, if the policy keeps it.
        bool newWindow = type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION;
        g_object_ref(decision);
        base::RunLoop::main().post([page = page->shared_from_this(), decision, action, newWindow] {
            auto policy = NavigationPolicy::Cancel;
            if (page->owner.lock() && page->client.decidePolicy) {
                bool decided = false;
                page->client.decidePolicy(action, [&](NavigationPolicy chosen) {
                    if (!decided)
                        policy = chosen;
                    decided = true;
                });
            }
            page->thread->post([page, decision, action, newWindow, policy] {
                bool allow = policy == NavigationPolicy::Allow;
                if (newWindow) {
                    engine().webkit_policy_decision_ignore(decision);
                    if (allow && page->view && action.url)
                        engine().webkit_web_view_load_uri(page->view, action.url->c_str());
                } else if (allow) {
                    engine().webkit_policy_decision_use(decision);
                } else {
                    engine().webkit_policy_decision_ignore(decision);
                }
                g_object_unref(decision);
            });
        });
        return TRUE;
    }

    static void onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer data)
    {
        auto* page = static_cast<Page*>(data);
        if (event == WEBKIT_LOAD_STARTED) {
            // Each navigation, a followed link's too, fails provisionally until it commits.
            page->committed = false;
        } else if (event == WEBKIT_LOAD_COMMITTED) {
            page->committed = true;
            if (page->timeoutSource)
                g_source_remove(page->timeoutSource);
            page->timeoutSource = 0;
            const char* uri = engine().webkit_web_view_get_uri(view);
            std::lock_guard lock(page->mutex);
            page->url = uri ? uri : "";
        } else if (event == WEBKIT_LOAD_FINISHED) {
            const char* uri = engine().webkit_web_view_get_uri(view);
            base::RunLoop::main().post([page = page->shared_from_this(), url = std::string(uri ? uri : "")] {
                if (page->owner.lock() && page->client.didFinishNavigation)
                    page->client.didFinishNavigation(url);
            });
        }
    }

    static gboolean onLoadFailed(WebKitWebView*, WebKitLoadEvent event, gchar*, GError* error, gpointer data)
    {
        auto* page = static_cast<Page*>(data);
        if (page->timeoutSource && !page->committed) {
            g_source_remove(page->timeoutSource);
            page->timeoutSource = 0;
        }
        // Refused navigations are the policy's doing, not failures; a load
        // stopped for taking too long was reported when it was stopped.
        if (page->committed || event == WEBKIT_LOAD_FINISHED || page->timedOut || !error
            || error->domain == engine().webkit_policy_error_quark())
            return FALSE;
        page->fail(base::Error::withDescription(g_quark_to_string(error->domain), error->code,
            error->message ? error->message : ""));
        return FALSE;
    }

    static gboolean onTimeout(gpointer data)
    {
        auto* page = static_cast<Page*>(data);
        page->timeoutSource = 0;
        if (!page->committed && page->view) {
            page->timedOut = true;
            engine().webkit_web_view_stop_loading(page->view);
            page->fail(base::Error::withDescription("NSURLErrorDomain", -1001, "The request timed out."));
        }
        return G_SOURCE_REMOVE;
    }
};

std::shared_ptr<WebEngine> WebEngine::create(Settings settings, Client client)
{
    if (!isEnabled())
        return nullptr;
    auto* thread = EngineThread::shared();
    if (!thread)
        return nullptr;
    struct Made : WebEngine { };
    std::shared_ptr<WebEngine> engine = std::make_shared<Made>();
    auto page = std::make_shared<Page>();
    page->owner = engine;
    page->client = std::move(client);
    page->thread = thread;
    auto started = thread->call<bool>([page, settings] { return page->start(settings); }, 20);
    if (!started || !*started) {
        base::log("The web engine could not open a page");
        thread->post([page] { page->close(); });
        return nullptr;
    }
    engine->m_page = std::move(page);
    return engine;
}

void EngineThread::closePage(WebEngine::Page& page) { page.close(); }

WebEngine::~WebEngine()
{
    // Nothing waits here: a page still open when the program ends is closed
    // by the engine thread's exit step.
    if (m_page)
        m_page->thread->post([page = m_page] { page->close(); });
}

void WebEngine::load(const std::string& address, double timeout)
{
    m_page->thread->post([page = m_page, address, timeout] { page->load(address, timeout); });
}

void WebEngine::resize(gfx::Size points)
{
    auto width = static_cast<uint32_t>(std::max(1.0, std::round(points.width)));
    auto height = static_cast<uint32_t>(std::max(1.0, std::round(points.height)));
    m_page->thread->post([page = m_page, width, height] {
        if (page->backend)
            engine().wpe_view_backend_dispatch_set_size(page->backend, width, height);
    });
}

std::string WebEngine::url() const
{
    std::lock_guard lock(m_page->mutex);
    return m_page->url;
}

void WebEngine::touch(TouchPhase phase, const std::vector<TouchPoint>& changed, double time)
{
    m_page->thread->post([page = m_page, phase, changed, time] { page->touch(phase, changed, time); });
}

void WebEngine::key(uint32_t keysym, bool pressed, uint32_t modifiers)
{
    m_page->thread->post([page = m_page, keysym, pressed, modifiers] { page->key(keysym, pressed, modifiers); });
}

void WebEngine::typeText(const std::string& utf8)
{
    auto points = codePoints(utf8);
    m_page->thread->post([page = m_page, points] {
        for (auto point : points) {
            uint32_t keysym = point == '\n' ? keyReturn : engine().wpe_unicode_to_key_code(point);
            page->key(keysym, true, 0);
            page->key(keysym, false, 0);
        }
    });
}

void WebEngine::evaluateJavaScript(const std::string& script, std::function<void(std::optional<std::string>)> handler)
{
    struct Pending {
        std::shared_ptr<Page> page;
        std::function<void(std::optional<std::string>)> handler;
    };
    m_page->thread->post([page = m_page, script, handler = std::move(handler)] {
        auto answer = [page, handler](std::optional<std::string> result) {
            base::RunLoop::main().post([page, handler, result] {
                if (handler && page->owner.lock())
                    handler(result);
            });
        };
        if (!page->view) {
            answer(std::nullopt);
            return;
        }
        auto* pending = new Pending { page, [answer](std::optional<std::string> r) { answer(std::move(r)); } };
        engine().webkit_web_view_run_javascript(page->view, script.c_str(), nullptr,
            [](GObject* object, GAsyncResult* result, gpointer data) {
                std::unique_ptr<Pending> pending(static_cast<Pending*>(data));
                GError* error = nullptr;
                auto* value = engine().webkit_web_view_run_javascript_finish(reinterpret_cast<WebKitWebView*>(object), result, &error);
                if (!value) {
                    g_clear_error(&error);
                    pending->handler(std::nullopt);
                    return;
                }
                char* text = engine().jsc_value_to_string(engine().webkit_javascript_result_get_js_value(value));
                std::optional<std::string> answer;
                if (text)
                    answer = text;
                g_free(text);
                engine().webkit_javascript_result_unref(value);
                pending->handler(answer);
            },
            pending);
    });
}

#endif

}
