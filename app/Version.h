#pragma once

#include <string>

namespace app {

std::string versionString();

}
