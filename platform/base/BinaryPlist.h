#pragma once

#include "platform/base/PlistNode.h"
#include "platform/base/Result.h"

namespace base {

// The "bplist00" format. The reader takes untrusted input: every offset, count
// and reference is checked, reference cycles and excessive nesting or
// expansion are errors.
class BinaryPlist {
public:
    static Result<Data> write(const PlistNode& root);
    static Result<PlistNode> read(const Data&);
    static bool looksBinary(const Data&);
};

}
