#pragma once

// Moved to components/ so that the editor can use it without including app/.
#include "components/NavigationBarColors.h"
