// The two directions of the window against each other: a temperature typed into one box, the
// signal the partner box shows for it, and what that signal, typed back, shows as temperature.
// Every whole degree of a thermocouple type, every tenth of a degree of a resistance thermometer,
// each through the same core calls as the window.
#pragma once

#include <cmath>
#include <optional>
#include <span>
#include <string>

#include "fendu/number_text.h"
#include "fendu/rtd.h"
#include "fendu/segments.h"
#include "fendu/thermocouple.h"
#include "shown_text.h"

namespace fendu::test {

struct TwoWayPoint {
    double t = 0.0;              // the temperature typed
    std::string shown;           // the signal shown for it
    std::optional<double> back;  // the temperature shown for that signal, if it converts
    int segment = 0;             // the reverse segment that converted it, 1-based; 0 if none
};

// The reverse row of a type that holds x, 1-based; 0 when none does.
template <typename Row>
int SegmentHolding(std::span<const Row> rows, double x) {
    int number = 0;
    for (const Row& row : rows)
        if (row.Holds(x)) number = row.number;
    return number;
}

// Every whole degree of the type's range that shows an EMF (B from 50 degrees).
template <typename Visit>
void WalkTcTwoWay(TcType type, const Visit& visit) {
    const Range range = TcTemperatureRange(type);
    for (double t = std::ceil(range.lowest); t <= range.highest; t += 1.0) {
        const auto forward = TcTemperatureToEmf(type, t);
        if (forward.results.empty()) continue;
        const EmfOutput& output = forward.results[forward.results.size() - 1];
        TwoWayPoint point;
        point.t = t;
        point.shown = output.is_fixed_text ? std::string(kTcFixedEmfText)
                                           : Shown(output.value, Pattern::kThousandths);
        const TcEmfAnswer answer = TcEmfToTemperature(TcTypeName(type), point.shown, true);
        if (answer.outcome == TcEmfOutcome::kResult) {
            point.back = answer.temperature;
            point.segment = SegmentHolding(TcReverseSegmentsOf(type), *TextToDouble(point.shown));
        }
        visit(point);
    }
}

// Every tenth of a degree of the type's range.
template <typename Visit>
void WalkRtdTwoWay(RtdType type, const Visit& visit) {
    const RtdTypeInfo& info = RtdTypeData(type);
    for (long tenths = std::lround(info.t_lowest * 10); tenths <= std::lround(info.t_highest * 10);
         ++tenths) {
        TwoWayPoint point;
        point.t = static_cast<double>(tenths) / 10.0;  // the double the text of the tenth reads as
        const auto forward = RtdTemperatureToResistance(type, point.t);
        point.shown = Shown(CutThousandths(forward.results[forward.results.size() - 1]),
                            Pattern::kThousandths);
        const double ohms = *TextToDouble(point.shown);
        const auto reverse = RtdResistanceToTemperature(type, ohms);
        if (!reverse.out_of_range && !reverse.results.empty()) {
            point.back = CutHundredths(reverse.results[reverse.results.size() - 1]);
            point.segment = SegmentHolding(RtdReverseSegmentsOf(type), ohms);
        }
        visit(point);
    }
}

}  // namespace fendu::test
