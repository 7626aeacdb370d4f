#include "fendu/rtd.h"

#include <cstddef>

#include "fendu/inverse.h"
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

}  // namespace

const RtdTypeInfo& RtdTypeData(RtdType type) {
    return kRtdTypeInfo[static_cast<std::size_t>(type)];
}

double RtdValue(const RtdSegment& segment, double x) {
    if (segment.rule == SegmentRule::kInverseOfForward) {
        const auto forward = [&segment](double t) {
            return ForwardOfRows(RtdForwardSegmentsOf(segment.type), t, Cubic);
        };
        const RtdTypeInfo& info = RtdTypeData(segment.type);
        return InverseOfForward(forward, segment.search, {info.t_lowest, info.t_highest}, x);
    }
    return Cubic(segment, x);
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
