// Keeping a walk's hand-offs to the desktop from finding their programs.
#include "tests/walk/DesktopSeal.h"

#include <cstdlib>

namespace walk {

DesktopSeal::DesktopSeal()
{
    if (const char* path = std::getenv("PATH"))
        m_path = path;
    setenv("PATH", "/nonexistent", 1);
}

DesktopSeal::~DesktopSeal()
{
    if (m_path)
        setenv("PATH", m_path->c_str(), 1);
    else
        unsetenv("PATH");
}

}
