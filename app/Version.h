#pragma once

#include <string>

namespace ornivel {
namespace app {

std::string versionString();

}

} // namespace ornivel
