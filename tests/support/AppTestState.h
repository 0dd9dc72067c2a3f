#pragma once

#include "platform/sys/Reachability.h"

// Tests that start the whole app in one process put its process-wide objects
// back to how a new process finds them, before and after each run.
namespace testsupport {

// A network that reachability reads as online, so the app's offline alert stays away.
sys::NetworkState onlineNetwork();

// Forgets what an earlier app in this process left behind and reports the network as online.
void resetAppSingletons();

// Lets go of what the finished app still holds in the process-wide objects.
void releaseAppSingletons();

}
