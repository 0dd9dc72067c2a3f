#pragma once

#include "favrel/FavrelVersion.h"

namespace favrel {

// A view that shows a progress fraction; the overlay passes its progress on
// through this without knowing the indicator's kind.
class FAVREL_EXPORT Progressive {
public:
    virtual ~Progressive() = default;
    virtual double progress() const = 0;
    virtual void setProgress(double) = 0;
};

}
