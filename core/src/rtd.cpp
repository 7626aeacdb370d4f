#include "fendu/rtd.h"

#include <cstddef>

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

// The temperature whose upper-segment BA1 resistance is r: bisection over doubles, as described
// at the BA1 row of RtdReverseSegments.
double InverseOfBa1Upper(double r) {
    const RtdSegment& upper = RtdForwardSegmentsOf(RtdType::BA1).back();
    const auto f = [&](double t) { return Cubic(upper, t); };
    double lo = 99.0;
    double hi = 651.0;
    if (!(f(lo) < r)) return lo;   // below the bracket; not reached from the segment's interval
    if (!(r <= f(hi))) return hi;  // above it; likewise
    for (int step = 0; step < 200; ++step) {
        const double mid = lo + (hi - lo) / 2;
        if (mid <= lo || mid >= hi) break;
        if (f(mid) < r)
            lo = mid;
        else
            hi = mid;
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
    for (const RtdSegment& segment : RtdForwardSegmentsOf(type)) {
        if (segment.Holds(t)) conversion.results.push_back(RtdValue(segment, t));
    }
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
    for (const RtdSegment& segment : RtdReverseSegmentsOf(type)) {
        if (segment.Holds(r)) conversion.results.push_back(RtdValue(segment, r));
    }
    return conversion;
}

}  // namespace fendu
