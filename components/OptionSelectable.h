#pragma once

#include "components/Row.h"

// A row that can be chosen, alone or as one of a radio section.
namespace ornivel {

class OptionSelectable : public components::Row {
public:
    virtual bool isSelected() const = 0;
    virtual void setSelected(bool) = 0;
};

} // namespace ornivel
