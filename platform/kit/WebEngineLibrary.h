// The web engine's libraries, opened on first use instead of at program start.
#pragma once

#include "platform/base/RuntimeLibraries.h"

#if ORNIVEL_HAS_WPE

#include <wayland-server.h>
#include <wpe/fdo.h>
#include <wpe/unstable/fdo-shm.h>
#include <wpe/webkit.h>

namespace kit {

// Every engine call the web page makes, by library: WPE WebKit itself, libwpe
// (views and input), its freedesktop backend (shared-memory frames) and the
// Wayland server library that hands those frames over.
#define ORNIVEL_WEB_ENGINE_CALLS(call)                                                                           \
    call(webkit_web_view_get_type) call(webkit_web_view_backend_new) call(webkit_web_context_new_ephemeral)      \
    call(webkit_user_content_manager_new) call(webkit_user_script_new) call(webkit_user_content_manager_add_script) \
    call(webkit_user_script_unref) call(webkit_settings_new) call(webkit_settings_set_enable_javascript)         \
    call(webkit_web_view_try_close) call(webkit_web_view_load_uri) call(webkit_web_view_get_uri)                 \
    call(webkit_web_view_stop_loading) call(webkit_navigation_policy_decision_get_navigation_action)             \
    call(webkit_navigation_action_get_navigation_type) call(webkit_navigation_action_get_request)                \
    call(webkit_uri_request_get_uri) call(webkit_policy_decision_ignore) call(webkit_policy_decision_use)        \
    call(webkit_policy_error_quark) call(webkit_web_view_run_javascript) call(webkit_web_view_run_javascript_finish) \
    call(webkit_javascript_result_get_js_value) call(webkit_javascript_result_unref) call(jsc_value_to_string)  \
    call(wpe_loader_init) call(wpe_view_backend_dispatch_set_device_scale_factor)                                \
    call(wpe_view_backend_add_activity_state) call(wpe_view_backend_dispatch_touch_event)                        \
    call(wpe_view_backend_dispatch_keyboard_event) call(wpe_view_backend_dispatch_set_size)                      \
    call(wpe_unicode_to_key_code)                                                                                \
    call(wpe_fdo_initialize_shm) call(wpe_view_backend_exportable_fdo_create)                                    \
    call(wpe_view_backend_exportable_fdo_get_view_backend) call(wpe_view_backend_exportable_fdo_destroy)         \
    call(wpe_view_backend_exportable_fdo_dispatch_frame_complete)                                                \
    call(wpe_view_backend_exportable_fdo_dispatch_release_shm_exported_buffer)                                   \
    call(wpe_fdo_shm_exported_buffer_get_shm_buffer)                                                             \
    call(wl_shm_buffer_begin_access) call(wl_shm_buffer_end_access) call(wl_shm_buffer_get_data)                 \
    call(wl_shm_buffer_get_format) call(wl_shm_buffer_get_width) call(wl_shm_buffer_get_height)                  \
    call(wl_shm_buffer_get_stride)

// The engine's entry points, resolved when a page first needs them. The
// libraries weigh many megabytes once mapped and relocated, and most sessions
// never show a page, so the program does not link them.
struct WebEngineLibrary {
    ORNIVEL_RUNTIME_LIBRARY_ENTRIES(ORNIVEL_WEB_ENGINE_CALLS)

    // The loaded libraries, opened on the first call (from any thread); null,
    // logged once, when a library or one of its calls is missing.
    static const WebEngineLibrary* shared();
};

}

#endif
