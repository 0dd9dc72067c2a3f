// The current wall-clock time in seconds since the archives' reference date.
#include "platform/base/Date.h"

#include <chrono>

namespace base {

Date Date::now()
{
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return fromTimeIntervalSince1970(std::chrono::duration<double>(sinceEpoch).count());
}

}
