#pragma once

// The process of one walk, started by the runner: a home of its own, the
// virtual clock, and the walk run as a GoogleTest test (the journey helpers
// it uses report through GoogleTest). Its outcome goes to result.txt and the
// screens it reached to reached.txt in the walk's folder.

namespace walk {

struct WalkOptions;

int runChild(const WalkOptions&);

}
