#pragma once

#include <vector>

namespace ornivel {

// Where a strip that rests only at some places (offsets along its one axis,
// in increasing order) comes to rest after a drag that began at `start`, was
// let go at `current` and would glide on to `proposed`: the place nearest
// `proposed`. A drag that would fall back to the place it began at goes on
// to the next place its way, so one notch of the wheel or a short drag moves
// the strip by one place. Without places, `proposed`.
double restingPlace(const std::vector<double>& places, double start, double current, double proposed);

} // namespace ornivel
