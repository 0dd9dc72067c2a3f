#pragma once

#include "storage/CardSideSnapshot.h"

class QVDrawingViewController;

namespace cardsidesaving {

// What a save of the open side writes, taken from its views on the main
// thread (the flat preview included); storage can encode and write it on any
// thread.
CardSideSnapshot snapshotForSave(QVDrawingViewController&);

}
