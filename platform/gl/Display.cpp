// The EGL display, opened without a window system.
#include "platform/gl/Display.h"
#include "platform/gl/GLES2.h"

#include <EGL/eglext.h>

#include <array>
#include <cstring>
#include <mutex>
#include <string_view>

namespace gl {

namespace {

bool hasClientExtension(std::string_view name)
{
    // Querying client extensions fails (and sets an error) on EGL 1.4
    // without EGL_EXT_client_extensions; that simply means "none".
    return extensionListHas(eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS), name);
}

// Two client extensions are needed: one to list the devices, the other to open a display on a
// device. Finding either absent, or no device at all, gives EGL_NO_DISPLAY, and the caller can go
// on to another platform.
EGLDisplay deviceDisplay()
{
    if (!hasClientExtension("EGL_EXT_platform_device") || !hasClientExtension("EGL_EXT_device_enumeration"))
        return EGL_NO_DISPLAY;
    // Extension functions need not be exported by the EGL library, so this one is looked up at run
    // time.
    auto queryDevices = reinterpret_cast<PFNEGLQUERYDEVICESEXTPROC>(eglGetProcAddress("eglQueryDevicesEXT"));
    if (!queryDevices)
        return EGL_NO_DISPLAY;
    // At most eight devices are asked for, and EGL keeps `count` within that, so the loop stays
    // inside the array.
    std::array<EGLDeviceEXT, 8> devices {};
    EGLint count = 0;
    if (!queryDevices(static_cast<EGLint>(devices.size()), devices.data(), &count) || count == 0)
        return EGL_NO_DISPLAY;
    // Mesa lists its software device last; any device will do, so try each
    // until one initialises.
    for (EGLint i = 0; i < count; ++i) {
        EGLDisplay display = eglGetPlatformDisplay(EGL_PLATFORM_DEVICE_EXT, devices[i], nullptr);
        EGLint major = 0;
        EGLint minor = 0;
        // A device may be listed and still fail to initialise, so success here is what selects it.
        // Display::open initialises the chosen display again, which EGL allows and which only
        // reports the version.
        if (display != EGL_NO_DISPLAY && eglInitialize(display, &major, &minor))
            return display;
    }
    return EGL_NO_DISPLAY;
}

// Gives a display for one platform, or EGL_NO_DISPLAY when its extension is not offered. Only the
// device case comes back already initialised.
EGLDisplay platformDisplay(DisplayPlatform platform)
{
    switch (platform) {
    case DisplayPlatform::Surfaceless:
        if (!hasClientExtension("EGL_MESA_platform_surfaceless"))
            return EGL_NO_DISPLAY;
        return eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    case DisplayPlatform::Device:
        return deviceDisplay();
    case DisplayPlatform::Default:
        return eglGetDisplay(EGL_DEFAULT_DISPLAY);
    }
    return EGL_NO_DISPLAY;
}

EGLConfig chooseConfig(EGLDisplay display)
{
    // Contexts render into framebuffer objects, so the configuration only
    // has to give ES 2 and allow the small pbuffer used where surfaceless
    // contexts are not supported.
    const EGLint attributes[] = {
        EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
        EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
        EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
        EGL_NONE,
    };
    EGLConfig config = nullptr;
    EGLint count = 0;
    // eglChooseConfig also succeeds when nothing matches and then reports a count of zero, so both
    // results are checked. Only the first match is asked for.
    if (!eglChooseConfig(display, attributes, &config, 1, &count) || count == 0)
        return nullptr;
    return config;
}

}

// The order matters: the display has to be initialised before its configurations and its extension
// list can be queried. Any step that fails gives null, which lets shared() try the next platform.
std::shared_ptr<Display> Display::open(DisplayPlatform platform, SurfaceMode mode)
{
    EGLDisplay display = platformDisplay(platform);
    if (display == EGL_NO_DISPLAY)
        return nullptr;
    EGLint major = 0;
    EGLint minor = 0;
    if (!eglInitialize(display, &major, &minor))
        return nullptr;
    // This binding holds for the calling thread only, so Context::create makes it again on its own
    // thread.
    if (!eglBindAPI(EGL_OPENGL_ES_API))
        return nullptr;
    EGLConfig config = chooseConfig(display);
    if (!config)
        return nullptr;
    // This is the display's own extension list, not the client list that hasClientExtension reads.
    bool surfaceless = extensionListHas(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context");
    // Pbuffer mode asks for the small surface even where surfaceless contexts work. Where they do
    // not, it is used whatever the mode, since a context could not be made current without it.
    bool usesPbuffer = mode == SurfaceMode::Pbuffer || !surfaceless;
    return std::make_shared<Display>(Passkey {}, display, config, platform, usesPbuffer);
}

// Platforms are tried in the order surfaceless, device, default, and the first that opens serves
// the whole process. If none opens, null is kept and later calls do not try again. Threads that
// arrive during the first attempt wait for its result.
std::shared_ptr<Display> Display::shared()
{
    static std::shared_ptr<Display> display;
    static std::once_flag once;
    std::call_once(once, [] {
        for (auto platform : { DisplayPlatform::Surfaceless, DisplayPlatform::Device, DisplayPlatform::Default }) {
            // The assignment is the test: the loop ends at the first display that is not null.
            if ((display = open(platform)))
                return;
        }
    });
    return display;
}

Display::Display(Passkey, EGLDisplay display, EGLConfig config, DisplayPlatform platform, bool usesPbuffer)
    : m_display(display)
    , m_config(config)
    , m_platform(platform)
    , m_usesPbuffer(usesPbuffer)
{
}

// A device display whose contexts use the small surface reads "device + pbuffer"; without that
// surface it is just "device".
std::string Display::description() const
{
    std::string name;
    switch (m_platform) {
    case DisplayPlatform::Surfaceless:
        name = "surfaceless";
        break;
    case DisplayPlatform::Device:
        name = "device";
        break;
    case DisplayPlatform::Default:
        name = "default";
        break;
    }
    return m_usesPbuffer ? name + " + pbuffer" : name;
}

// Turns a code into text for the log. The code is passed in because eglGetError resets the error
// as it returns it, so a second query would not find it. A code not listed is given as a decimal
// number: 5 becomes "EGL error 5".
std::string eglErrorName(EGLint error)
{
    switch (error) {
    case EGL_SUCCESS: return "EGL_SUCCESS";
    case EGL_NOT_INITIALIZED: return "EGL_NOT_INITIALIZED";
    case EGL_BAD_ACCESS: return "EGL_BAD_ACCESS";
    case EGL_BAD_ALLOC: return "EGL_BAD_ALLOC";
    case EGL_BAD_ATTRIBUTE: return "EGL_BAD_ATTRIBUTE";
    case EGL_BAD_CONTEXT: return "EGL_BAD_CONTEXT";
    case EGL_BAD_CONFIG: return "EGL_BAD_CONFIG";
    case EGL_BAD_CURRENT_SURFACE: return "EGL_BAD_CURRENT_SURFACE";
    case EGL_BAD_DISPLAY: return "EGL_BAD_DISPLAY";
    case EGL_BAD_SURFACE: return "EGL_BAD_SURFACE";
    case EGL_BAD_MATCH: return "EGL_BAD_MATCH";
    case EGL_BAD_PARAMETER: return "EGL_BAD_PARAMETER";
    case EGL_BAD_NATIVE_PIXMAP: return "EGL_BAD_NATIVE_PIXMAP";
    case EGL_BAD_NATIVE_WINDOW: return "EGL_BAD_NATIVE_WINDOW";
    case EGL_CONTEXT_LOST: return "EGL_CONTEXT_LOST";
    default: return "EGL error " + std::to_string(error);
    }
}

}
