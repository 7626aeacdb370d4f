#include "fendu/thermocouple.h"

#include <cmath>
#include <cstddef>

#include "conversions.h"
#include "fendu/number_text.h"
#include "inverse.h"
#include "segments.h"

namespace fendu {
namespace {

const TcTypeInfo& Info(TcType type) { return kTcTypeInfo[static_cast<std::size_t>(type)]; }

bool InRange(const Range& range, double x) { return x >= range.lowest && x <= range.highest; }

}  // namespace

double TcForwardValue(const TcForwardSegment& segment, double t) {
    double s = segment.c[0];
    for (int k = 1; k <= segment.degree; ++k) {
        double term = segment.c[static_cast<std::size_t>(k)] * t;
        for (int power = 1; power < k; ++power) term = term * t;
        s = s + term;
    }
    return s;
}

double TcReverseValue(TcType type, const TcReverseSegment& segment, double e) {
    if (segment.rule == TcReverseRule::kInverseOfForward) {
        const auto forward = [type](double t) {
            return ForwardOfRows(TcSegmentsOf(type).forward, t, TcForwardValue);
        };
        return InverseOfForward(forward, segment.search, Info(type).temperature, e);
    }
    const Cubic& c = segment.c;
    double s = c.c1 * e + c.c0;
    s = s + (c.c2 * e) * e;
    s = s + ((c.c3 * e) * e) * e;
    if (segment.rule == TcReverseRule::kCubicPlusTenth) s = s + 0.1;
    return s;
}

std::string_view TcTypeName(TcType type) { return Info(type).name; }

std::optional<TcType> FindTcType(std::string_view name) {
    for (TcType type : kTcTypes) {
        if (TcTypeName(type) == name) return type;
    }
    return std::nullopt;
}

Range TcTemperatureRange(TcType type) { return Info(type).temperature; }

Range TcEmfRange(TcType type) { return Info(type).emf; }

Results TcTemperatureToEmf(TcType type, double t) {
    Results conversion;
    if (!InRange(Info(type).temperature, t)) {
        conversion.out_of_range = true;
        return conversion;
    }
    if (type == TcType::B && t == 50.0) conversion.results.push_back({0.0, kBAtFiftyText});
    for (const TcForwardSegment& segment : TcSegmentsOf(type).forward) {
        if (!Holds(segment, t)) continue;
        const double s = TcForwardValue(segment, t);
        const double cut =
            segment.unit == EmfUnit::kMicrovolts ? std::floor(s) / 1000.0 : CutThousandths(s);
        conversion.results.push_back({cut, {}});
    }
    return conversion;
}

Results TcEmfToTemperature(TcType type, double e) {
    Results conversion;
    if (!InRange(Info(type).emf, e)) {
        conversion.out_of_range = true;
        return conversion;
    }
    for (const TcReverseSegment& segment : TcSegmentsOf(type).reverse) {
        if (Holds(segment, e))
            conversion.results.push_back({CutHundredths(TcReverseValue(type, segment, e)), {}});
    }
    return conversion;
}

}  // namespace fendu
