#pragma once

#include <string>

namespace ornivel {
namespace editor {

// A number as the editor's console lines print it: whole numbers with one
// decimal ("350.0"), others with the digits they need ("216.667").
std::string formatNumber(double);

}

} // namespace ornivel
