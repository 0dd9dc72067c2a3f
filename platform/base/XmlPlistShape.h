// A look at an XML property list's shape before a parser builds it.
#pragma once

#include <cstddef>
#include <string_view>

namespace base {

// Whether the elements of `xml` nest at most `maximumDepth` deep, number at
// most `maximumElements` and close in order. libplist builds, converts and
// frees its trees by recursion, so a list nested a million deep would
// overflow the stack: such text is refused before libplist sees it. The scan
// reads the tags only (comments, CDATA, declarations and processing
// instructions are skipped) and errs on the side of refusing.
bool xmlPlistShapeWithin(std::string_view xml, size_t maximumDepth, size_t maximumElements);

}
