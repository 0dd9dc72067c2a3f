// The faults a walk found, printed as they come and kept for its report.
#include "tests/walk/WalkFaults.h"

#include <iostream>

namespace walk {

void Faults::add(std::string kind, std::string detail)
{
    std::cout << "[walk fault] " << kind << ": " << detail << std::endl;
    m_faults.push_back({ std::move(kind), std::move(detail) });
}

}
