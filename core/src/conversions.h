// The four conversions from a number already read, private to the core: fendu/boxes.h reads the
// entry texts, hands the numbers to these and shows their results.
//
// Each one checks the type's whole range first (a value outside it, or NaN, is out of range), then
// tests every segment of the type in table order and gives the cut result of each one that holds
// the value. In range but in no segment gives no result.
#pragma once

#include <string_view>

#include "fendu/rtd.h"
#include "fendu/thermocouple.h"
#include "result_list.h"

namespace fendu {

// One result: a value cut to its direction's places, shown through its general text and the
// direction's pattern; or a fixed text, shown as it stands (type B at exactly 50 degrees).
struct Result {
    double cut = 0.0;
    std::string_view fixed_text;  // empty unless the result is a fixed text
};

using Results = Conversion<Result>;

// Degrees Celsius to millivolts, cut to thousandths (the microvolt rows of S floored to whole
// microvolts first); shown with "#0.000". The box reads whole degrees; any double is taken here.
Results TcTemperatureToEmf(TcType type, double t);

// Millivolts to degrees Celsius, cut to hundredths; shown with "#0.00".
Results TcEmfToTemperature(TcType type, double e);

// Degrees Celsius to ohms, cut to thousandths; shown with "#0.000".
Results RtdTemperatureToResistance(RtdType type, double t);

// Ohms to degrees Celsius, cut to hundredths; shown with "#0.000".
Results RtdResistanceToTemperature(RtdType type, double r);

inline constexpr std::string_view kBAtFiftyText = "0.002";

}  // namespace fendu
