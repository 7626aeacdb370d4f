// The one rule behind every reverse segment that inverts its type's forward table instead of
// evaluating a polynomial of its own: BA1 from 63.986 ohms, and E, T, N and B at their low end.
// Private to the core, like the segment tables.
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>

#include "fendu/catalogue.h"

namespace fendu {

// A double's place among all doubles in ascending order, both zeros at 0, and back: neighbouring
// doubles have neighbouring places.
constexpr std::int64_t PlaceOf(double x) {
    const auto bits = std::bit_cast<std::int64_t>(x);
    return bits < 0 ? std::numeric_limits<std::int64_t>::min() - bits : bits;
}
constexpr double AtPlace(std::int64_t place) {
    return std::bit_cast<double>(place < 0 ? std::numeric_limits<std::int64_t>::min() - place
                                           : place);
}

// The x in [lo, hi] at which an increasing f reaches y, by plain bisection over the doubles: keep
// f(lo) < y <= f(hi) and halve the doubles between them, at the one halfway in place, until lo and
// hi are neighbours (at most 64 halvings), then take the one whose value lies closer to y (hi on a
// tie: the smallest x that reaches y). A y that f does not reach inside [lo, hi] gives the nearer
// end.
template <typename Increasing>
constexpr double BisectIncreasing(const Increasing& f, double lo, double hi, double y) {
    if (!(f(lo) < y)) return lo;
    if (!(y <= f(hi))) return hi;
    std::int64_t below = PlaceOf(lo);
    std::int64_t above = PlaceOf(hi);
    for (;;) {
        const std::int64_t middle = std::midpoint(below, above);  // rounded towards below
        if (middle == below) break;
        if (f(AtPlace(middle)) < y)
            below = middle;
        else
            above = middle;
    }
    lo = AtPlace(below);
    hi = AtPlace(above);
    return y - f(lo) < f(hi) - y ? lo : hi;
}

// The temperature at which a type's forward conversion f (uncut) reaches y: the bisection over
// the search span, clamped to the type's accepted temperatures, then rounded to the nearest
// millionth of a degree. The rounding lets a root that lies a few units in the last place below a
// whole table value (100 degrees for BA1 at 63.986 ohms) read as that value once it is cut.
template <typename Increasing>
double InverseOfForward(const Increasing& f, Range search, Range accepted, double y) {
    const double root = BisectIncreasing(f, search.lowest, search.highest, y);
    const double t = std::clamp(root, accepted.lowest, accepted.highest);
    return std::round(t * 1e6) / 1e6;
}

}  // namespace fendu
