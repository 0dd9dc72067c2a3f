#pragma once

#include "platform/base/Value.h"

#include <string>

namespace base {

// What an observer receives: the name, the sender's identity (may be null)
// and the user info.
struct Notification {
    std::string name;
    const void* object { nullptr };
    Dictionary userInfo;
};

}
