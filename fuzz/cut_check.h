// The exact check of a cut, shared by the fuzz targets and tested on its own: whether a value
// floored to a grid of whole steps (thousandths, hundredths) gives a given cut, at every finite
// magnitude, compared in whole numbers of steps with no slack.
#pragma once

#include <cmath>

namespace fendu::fuzz {

// Whether `cut` is `steps` floored: the grid value (the double nearest k / steps_per_unit) of the
// whole number k with k <= steps < k + 1.
//
// `steps` is the uncut value counted in steps the way the cut counts it: the value times 1000 (or
// 100) rounded to double, or the microvolts of a microvolt row. The floor applies to that double,
// not to the exact product: the double 0.009 lies below 9/1000, yet 0.009 * 1000 rounds to 9 and
// the cut of 0.009 is 0.009; near 1e15, where a double is 1/8 apart, the cut can even lie above
// the value.
//
// k is read from the cut and then checked against `steps`. Below 2^50 steps the cut times the
// steps per unit lies within a quarter step of k (the cut's rounding moves it by at most 2^-53 of
// k, the product's own rounding by at most 1/8), so rounding it to the nearest whole number gives
// k exactly, and k, k + 1 and the comparisons are exact. From 2^50 steps on the two roundings can
// add up to half a step, so there k is taken as the floor of `steps` (exact at every magnitude)
// and only the grid value is compared.
inline bool FloorsToGrid(double steps, double cut, double steps_per_unit) {
    if (!std::isfinite(steps) || !std::isfinite(cut)) return false;
    if (std::fabs(steps) >= 0x1p50) return cut == std::floor(steps) / steps_per_unit;
    const double k = std::nearbyint(cut * steps_per_unit);
    return k <= steps && steps < k + 1.0 && cut == k / steps_per_unit;
}

}  // namespace fendu::fuzz
