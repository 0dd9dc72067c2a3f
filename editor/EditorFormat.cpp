// Number formatting of the editor's console lines.
#include "editor/EditorFormat.h"

#include <cmath>
#include <cstdio>

namespace ornivel {
namespace editor {

std::string formatNumber(double value)
{
    char buffer[64];
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        std::snprintf(buffer, sizeof buffer, "%.1f", value);
    else
        std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
}

}

} // namespace ornivel
