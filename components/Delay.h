#pragma once

namespace ornivel {
namespace components {

// The two standard toast durations, in seconds; both are 3.5.
struct Delay {
    static constexpr double Short = 3.5;
    static constexpr double Long = 3.5;
};

}

} // namespace ornivel
