#pragma once

#include "components/Row.h"

// A row whose tap runs its action and does not stay selected.
namespace ornivel {

class Tappable : public components::Row { };

} // namespace ornivel
