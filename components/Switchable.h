#pragma once

#include "components/Row.h"

// A row with an on/off value.
namespace ornivel {

class Switchable : public components::Row {
public:
    virtual bool switchValue() const = 0;
    virtual void setSwitchValue(bool) = 0;
};

} // namespace ornivel
