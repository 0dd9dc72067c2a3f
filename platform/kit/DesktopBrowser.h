#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kit {

// Opens web addresses in the desktop's browser with xdg-open, started
// directly with an argument list (never through a shell), and only for
// http, https and mailto addresses: a page cannot make it run a local file
// or pass options to the opener.
class DesktopBrowser {
public:
    // False when the address is refused or the opener could not start.
    static bool open(const std::string& address);
    static bool isOpenable(const std::string& address);

    // Tests see the argument list instead of starting a program; an empty
    // launcher restores the real one.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;
    static void setLauncherForTesting(Launcher);
};

}
