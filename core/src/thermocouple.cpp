#include "fendu/thermocouple.h"

#include <array>
#include <cmath>
#include <cstddef>

#include "fendu/inverse.h"
#include "fendu/number_text.h"
#include "fendu/segments.h"

namespace fendu {
namespace {

const TcTypeInfo& Info(TcType type) { return kTcTypeInfo[static_cast<std::size_t>(type)]; }

bool InRange(const Range& range, double x) { return x >= range.lowest && x <= range.highest; }

// The forward polynomial up to the given degree. Called with a constant degree, it inlines and its
// loops unroll into straight-line code, the terms independent of one another; the operations and
// their order stay those of the loops.
inline double ForwardPolynomial(const std::array<double, 7>& c, int degree, double t) {
    double s = c[0];
    for (int k = 1; k <= degree; ++k) {
        double term = c[static_cast<std::size_t>(k)] * t;
        for (int power = 1; power < k; ++power) term = term * t;
        s = s + term;
    }
    return s;
}

}  // namespace

double TcForwardValue(const TcSegment& segment, double t) {
    switch (segment.degree) {
        case 3:
            return ForwardPolynomial(segment.c, 3, t);
        case 6:
            return ForwardPolynomial(segment.c, 6, t);
        default:
            return ForwardPolynomial(segment.c, segment.degree, t);
    }
}

double TcReverseValue(const TcSegment& segment, double e) {
    if (segment.rule == SegmentRule::kInverseOfForward) {
        const auto forward = [&segment](double t) {
            return ForwardOfRows(TcForwardSegmentsOf(segment.type), t, TcForwardValue);
        };
        return InverseOfForward(forward, segment.search, Info(segment.type).temperature, e);
    }
    const auto& c = segment.c;
    double s = c[1] * e + c[0];
    s = s + (c[2] * e) * e;
    s = s + ((c[3] * e) * e) * e;
    if (segment.rule == SegmentRule::kPlusTenth) s = s + 0.1;
    return s;
}

std::string_view TcTypeName(TcType type) { return Info(type).name; }

std::optional<TcType> FindTcType(std::string_view list_text) {
    for (TcType type : kTcTypes) {
        if (TcTypeName(type) == list_text) return type;
    }
    return std::nullopt;
}

Range TcTemperatureRange(TcType type) { return Info(type).temperature; }

Range TcEmfRange(TcType type) { return Info(type).emf; }

Conversion<EmfOutput> TcTemperatureToEmf(TcType type, double t) {
    Conversion<EmfOutput> conversion;
    if (!InRange(Info(type).temperature, t)) {
        conversion.out_of_range = true;
        return conversion;
    }
    if (type == TcType::B && t == 50.0) conversion.results.push_back({true, 0.0});
    const auto rows = TcForwardSegmentsOf(type);
    for (unsigned holding = TcForwardHolding(type, t); holding != 0; holding &= holding - 1) {
        const TcSegment& segment = rows[FirstRow(holding)];
        const double s = TcForwardValue(segment, t);
        const double cut =
            segment.rule == SegmentRule::kMicrovolts ? std::floor(s) / 1000.0 : CutThousandths(s);
        conversion.results.push_back({false, cut});
    }
    return conversion;
}

TcEmfAnswer TcEmfToTemperature(std::string_view type_text, std::string_view emf_text,
                               bool emf_box_active) {
    const std::optional<TcType> type = FindTcType(type_text);
    if (!type) return {TcEmfOutcome::kChooseType, 0.0};
    // Read once: the text is numeric exactly when it has a value.
    const std::optional<double> value = TextToDouble(emf_text);
    if (!(emf_box_active && value)) return {TcEmfOutcome::kIgnored, 0.0};
    const double e = *value;
    if (!InRange(Info(*type).emf, e)) return {TcEmfOutcome::kOutOfRange, 0.0};
    TcEmfAnswer answer{TcEmfOutcome::kNoResult, 0.0};
    for (const TcSegment& segment : TcReverseSegmentsOf(*type)) {
        if (segment.Holds(e))
            answer = {TcEmfOutcome::kResult, CutHundredths(TcReverseValue(segment, e))};
    }
    return answer;
}

}  // namespace fendu
