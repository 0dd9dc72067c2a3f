#pragma once

// Runs the walks the command line asks for, each in a process of its own (a
// crash or a hang ends only that walk), up to --jobs at once; shrinks each
// failing walk by replaying shorter lists of its steps; prints what each walk
// found, the screens reached, and how to replay a failure.

namespace walk {

struct WalkOptions;

int runWalks(const WalkOptions&);

}
