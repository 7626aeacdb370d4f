#include "fendu/rtd.h"

#include <cstddef>

#include "conversions.h"
#include "fendu/number_text.h"
#include "inverse.h"
#include "segments.h"

namespace fendu {
namespace {

double EvaluateRtdCubic(const Cubic& c, double x) {
    const double p = (x * c.c2) * x;
    const double q = x * c.c1 + c.c0;
    const double s = p + q;
    const double r = ((x * c.c3) * x) * x;
    return s + r;
}

}  // namespace

double RtdForwardValue(const RtdForwardSegment& segment, double t) {
    return EvaluateRtdCubic(segment.c, t);
}

double RtdReverseValue(RtdType type, const RtdReverseSegment& segment, double r) {
    if (segment.rule == RtdReverseRule::kInverseOfForward) {
        const auto forward = [type](double t) {
            return ForwardOfRows(RtdSegmentsOf(type).forward, t, RtdForwardValue);
        };
        const RtdTypeInfo& info = RtdTypeData(type);
        return InverseOfForward(forward, segment.search, {info.t_lowest, info.t_highest}, r);
    }
    return EvaluateRtdCubic(segment.c, r);
}

const RtdTypeInfo& RtdTypeData(RtdType type) {
    return kRtdTypeInfo[static_cast<std::size_t>(type)];
}

Results RtdTemperatureToResistance(RtdType type, double t) {
    const RtdTypeInfo& info = RtdTypeData(type);
    Results conversion;
    if (!(t >= info.t_lowest && t <= info.t_highest)) {
        conversion.out_of_range = true;
        return conversion;
    }
    for (const RtdForwardSegment& segment : RtdSegmentsOf(type).forward) {
        if (Holds(segment, t))
            conversion.results.push_back({CutThousandths(RtdForwardValue(segment, t)), {}});
    }
    return conversion;
}

Results RtdResistanceToTemperature(RtdType type, double r) {
    const RtdTypeInfo& info = RtdTypeData(type);
    Results conversion;
    const bool above_lowest = info.r_lowest_accepted ? r >= info.r_lowest : r > info.r_lowest;
    if (!(above_lowest && r <= info.r_highest)) {
        conversion.out_of_range = true;
        return conversion;
    }
    for (const RtdReverseSegment& segment : RtdSegmentsOf(type).reverse) {
        if (Holds(segment, r))
            conversion.results.push_back({CutHundredths(RtdReverseValue(type, segment, r)), {}});
    }
    return conversion;
}

}  // namespace fendu
