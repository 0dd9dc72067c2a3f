#pragma once

#include "components/Row.h"

// A row whose tap runs its action and does not stay selected.
class Tappable : public components::Row { };
