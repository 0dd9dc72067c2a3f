#include "favrel/FavrelVersion.h"

namespace favrel {

const char* version()
{
    return "1.0";
}

}
