#pragma once

namespace ornivel {
namespace components {
class Row;
}

// A cell that fills itself further from its row.
class Configurable {
public:
    virtual ~Configurable() = default;
    virtual void configure(const components::Row&) = 0;
};

} // namespace ornivel
