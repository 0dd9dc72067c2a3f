#pragma once

#include <optional>
#include <string>

namespace walk {

// While it lives, no program of the desktop (the mail client, the browser,
// the openers that look up the desktop first) can be found on $PATH, so a
// walk hands nothing to the desktop: the app takes the way it takes on a
// desktop without them. The search path is put back when it goes.
class DesktopSeal {
public:
    DesktopSeal();
    ~DesktopSeal();
    DesktopSeal(const DesktopSeal&) = delete;
    DesktopSeal& operator=(const DesktopSeal&) = delete;

private:
    std::optional<std::string> m_path;
};

}
