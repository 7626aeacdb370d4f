// The conversion from a number already read, private to the core: fendu/boxes.h reads the entry
// texts, hands the numbers to it and shows its results.
//
// It checks the type's whole range first (a value outside it, or NaN, is out of range), then tests
// every row of the type's table of that direction in table order and gives the cut result of each
// one that holds the value. In range but in no row gives no result.
#pragma once

#include <string_view>

#include "fendu/catalogue.h"
#include "result_list.h"

namespace fendu {

// One result: a value cut to its row's places, shown through its general text and the box's
// pattern; or a fixed text, shown as it stands (type B at exactly 50 degrees).
struct Result {
    double cut = 0.0;
    std::string_view fixed_text;  // empty unless the result is a fixed text
};

using Results = Conversion<Result>;

// The one converter over a type's rows, in either direction. Degrees Celsius to millivolts are cut
// to thousandths (the microvolt rows of S floored to whole microvolts first); millivolts to degrees
// Celsius to hundredths; degrees Celsius to ohms to thousandths, and back to hundredths. The
// Celsius box of a thermocouple reads whole degrees; any double is taken here.
Results Convert(const Sensor& type, Direction direction, double x);

inline Results TcTemperatureToEmf(TcType type, double t) {
    return Convert(type, Direction::kForward, t);
}
inline Results TcEmfToTemperature(TcType type, double e) {
    return Convert(type, Direction::kReverse, e);
}
inline Results RtdTemperatureToResistance(RtdType type, double t) {
    return Convert(type, Direction::kForward, t);
}
inline Results RtdResistanceToTemperature(RtdType type, double r) {
    return Convert(type, Direction::kReverse, r);
}

inline constexpr std::string_view kBAtFiftyText = "0.002";

}  // namespace fendu
