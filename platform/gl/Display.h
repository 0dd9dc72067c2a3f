#pragma once

#include <EGL/egl.h>

#include <memory>
#include <string>

namespace gl {

// Where the EGL display comes from. None of them needs a window system, so
// contexts work the same headless and under a desktop.
enum class DisplayPlatform {
    Surfaceless, // Mesa's surfaceless platform
    Device,      // the first EGL device (EGL_EXT_platform_device)
    Default,     // eglGetDisplay(EGL_DEFAULT_DISPLAY)
};

// How a context of this display is made current.
enum class SurfaceMode {
    Automatic, // no surface when EGL_KHR_surfaceless_context allows it, else a pbuffer
    Pbuffer,   // always a 1 × 1 pbuffer
};

// An initialised EGL display with an OpenGL ES 2 configuration. Displays are
// never terminated: other contexts of the process may still use the same
// EGLDisplay, and Mesa releases everything at exit.
class Display {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    // The process's display, opened on first use from the first platform
    // that works: surfaceless, then an EGL device, then the default display.
    // Null when no platform gives an OpenGL ES 2 configuration.
    static std::shared_ptr<Display> shared();
    // One platform only; null when it is not available.
    static std::shared_ptr<Display> open(DisplayPlatform, SurfaceMode = SurfaceMode::Automatic);

    EGLDisplay eglDisplay() const { return m_display; }
    EGLConfig config() const { return m_config; }
    DisplayPlatform platform() const { return m_platform; }
    // True when contexts are made current on a pbuffer of their own.
    bool usesPbuffer() const { return m_usesPbuffer; }
    // "surfaceless", "device" or "default", with " + pbuffer" when used.
    std::string description() const;

    Display(Passkey, EGLDisplay, EGLConfig, DisplayPlatform, bool usesPbuffer);

private:
    EGLDisplay m_display { EGL_NO_DISPLAY };
    EGLConfig m_config { nullptr };
    DisplayPlatform m_platform { DisplayPlatform::Surfaceless };
    bool m_usesPbuffer { false };
};

// The name of an EGL error code ("EGL_BAD_MATCH"), for log lines.
std::string eglErrorName(EGLint error);

}
