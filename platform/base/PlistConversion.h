#pragma once

#include "platform/base/PlistNode.h"
#include "platform/base/Result.h"
#include "platform/base/Value.h"

namespace base {

// Values to property-list nodes and back. Null and objects have no
// property-list form and are an error; a UID reads back as {"CF$UID": n}.
Result<PlistNode> plistNodeFromValue(const Value&);
Value valueFromPlistNode(const PlistNode&);

}
