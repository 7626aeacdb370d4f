#include "fendu/rtd.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "fendu/segments.h"

namespace fendu {
namespace {

double Cubic(const RtdSegment& segment, double x) {
    const auto& c = segment.c;
    const double p = (x * c[2]) * x;
    const double q = x * c[1] + c[0];
    const double s = p + q;
    const double r = ((x * c[3]) * x) * x;
    return s + r;
}

// The BA1 inverse is the bisection described at the BA1 row of RtdReverseSegments; the code below
// takes the same steps, with the same midpoints and the same comparisons, and ends on the same
// double, but finds most of its decisions without evaluating f.
//
// Grid. Start with lo = 99, hi = 651. While the bracket spans 2^(46-n) units of 552 / 2^46 degrees
// (n steps in, n <= 46), every midpoint is T(u) = 99 + 69 u 2^-43 for an integer u in [0, 2^46]:
// 99 2^43 + 69 u < 651 2^43 < 2^53, so T(u), hi - lo and its half are exact doubles and
// lo + (hi - lo) / 2 is exactly T of the integer midpoint. The first 46 steps are therefore a
// bisection of the integers 0 .. 2^46, T(0) = 99 and T(2^46) = 651.
//
// Certainty. Over [99, 651] the exact value f(t) of the polynomial with its double coefficients is
// increasing (slope at least 0.147), and Cubic() differs from it by at most E = 7e-14: with
// u = 2^-53 and t <= 651, the two roundings of (t c2) t add at most 2 u 11.4, t c1 and + c0 at most
// u 118.8 + u 164.8, p + q at most u 165, the three products of the cubic term at most 3 u 0.0064
// and the last sum at most u 154, 626 u in all. kCubicError = 1e-13 leaves room for second-order
// terms and for the rounding of r -+ 2 kCubicError (half a unit of r, below 1.5e-14). So if
// Cubic(T(a)) < r - 2 kCubicError, then for every t < T(a) in the bracket
// Cubic(t) <= f(t) + E < f(T(a)) + E <= Cubic(T(a)) + 2 E < r: every midpoint below T(a) sets lo.
// Likewise, if Cubic(T(b)) >= r + 2 kCubicError, every midpoint above T(b) sets hi.
//
// Skipping. With such a and b, 1 <= a <= b < 2^46 - 1, the bisection of the integers keeps
// lo < a <= b < hi until its first midpoint in [a, b]: it stops at the smallest dyadic block that
// holds a - 1 and b half-open, found from the highest bit in which they differ, and none of the
// steps up to there needs f. From there the bisection goes on as written, evaluating f at every
// midpoint. a and b lie one and two grid units either side of an estimate of the root (the
// quadratic part solved, then two Newton steps), whose error is far below a unit; if the
// certificate does not hold, the bisection runs from the start.
constexpr int kGridBits = 46;
constexpr std::uint64_t kGridTop = std::uint64_t{1} << kGridBits;
constexpr double kCubicError = 1e-13;
static_assert(99.0 + static_cast<double>(69 * kGridTop) * 0x1p-43 == 651.0);
static_assert((99 * (std::uint64_t{1} << 43) + 69 * kGridTop) < (std::uint64_t{1} << 53));

double GridPoint(std::uint64_t u) {
    return 99.0 + static_cast<double>(69 * u) * 0x1p-43;  // every operation exact, see above
}

double InverseOfBa1Upper(double r) {
    const RtdSegment& upper = RtdForwardSegmentsOf(RtdType::BA1).back();
    const auto f = [&](double t) { return Cubic(upper, t); };
    double lo = 99.0;
    double hi = 651.0;
    if (!(f(lo) < r)) return lo;   // below the bracket; not reached from the segment's interval
    if (!(r <= f(hi))) return hi;  // above it; likewise
    int step = 0;

    // An estimate of the root; its quality affects only the speed.
    const auto& c = upper.c;
    const double d = r - c[0];
    double t = 2 * d / (c[1] + std::sqrt(c[1] * c[1] + 4 * c[2] * d));
    for (int k = 0; k < 2; ++k) t -= (f(t) - r) / (c[1] + t * (2 * c[2] + t * (3 * c[3])));
    const double units = (t - 99.0) * (0x1p43 / 69.0);
    if (units >= 4.0 && units <= static_cast<double>(kGridTop) - 5.0) {
        const auto near = static_cast<std::uint64_t>(units);
        const std::uint64_t a = near - 1;
        const std::uint64_t b = near + 2;
        if (f(GridPoint(a)) < r - 2 * kCubicError && f(GridPoint(b)) >= r + 2 * kCubicError) {
            const int width = static_cast<int>(std::bit_width((a - 1) ^ b));
            const std::uint64_t block_lo = ((a - 1) >> width) << width;
            lo = GridPoint(block_lo);
            hi = GridPoint(block_lo + (std::uint64_t{1} << width));
            step = kGridBits - width;
        }
    }

    for (; step < 200; ++step) {
        const double mid = lo + (hi - lo) / 2;
        if (mid <= lo || mid >= hi) break;
        // A select rather than a branch: the outcome is a coin toss at every step.
        const bool below = f(mid) < r;
        lo = below ? mid : lo;
        hi = below ? hi : mid;
    }
    return r - f(lo) < f(hi) - r ? lo : hi;
}

}  // namespace

double RtdValue(const RtdSegment& segment, double x) {
    if (segment.rule == SegmentRule::kInverseOfBa1Upper) return InverseOfBa1Upper(x);
    return Cubic(segment, x);
}

const RtdTypeInfo& RtdTypeData(RtdType type) {
    return kRtdTypeInfo[static_cast<std::size_t>(type)];
}

Conversion<double> RtdTemperatureToResistance(RtdType type, double t) {
    const RtdTypeInfo& info = RtdTypeData(type);
    Conversion<double> conversion;
    if (!(t >= info.t_lowest && t <= info.t_highest)) {
        conversion.out_of_range = true;
        return conversion;
    }
    const auto rows = RtdForwardSegmentsOf(type);
    for (unsigned holding = RtdForwardHolding(type, t); holding != 0; holding &= holding - 1)
        conversion.results.push_back(RtdValue(rows[FirstRow(holding)], t));
    return conversion;
}

Conversion<double> RtdResistanceToTemperature(RtdType type, double r) {
    const RtdTypeInfo& info = RtdTypeData(type);
    Conversion<double> conversion;
    const bool above_lowest = info.r_lowest_accepted ? r >= info.r_lowest : r > info.r_lowest;
    if (!(above_lowest && r <= info.r_highest)) {
        conversion.out_of_range = true;
        return conversion;
    }
    const auto rows = RtdReverseSegmentsOf(type);
    for (unsigned holding = RtdReverseHolding(type, r); holding != 0; holding &= holding - 1)
        conversion.results.push_back(RtdValue(rows[FirstRow(holding)], r));
    return conversion;
}

}  // namespace fendu
