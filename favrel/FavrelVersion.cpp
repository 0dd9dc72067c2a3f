// The library's version, a symbol that shows the program loaded it.
#include "favrel/FavrelVersion.h"

namespace favrel {

const char* version()
{
    return "1.0";
}

}
