// Tolerance classes of the sensor types: the largest deviation a sensor of a class may show at a
// temperature, in degrees and in the sensor's own unit.
//
// Thermocouples follow IEC 60584-1:2013 (classes 1, 2 and 3, reference junction at 0 degrees),
// the platinum resistance thermometers Pt10, Pt100, Pt500, Pt800 and Pt1000 IEC 60751:2008
// (classes AA, A, B and C, also named W 0.1 .. W 0.6, over their ranges for wire-wound resistors,
// and F 0.1, F 0.15 and F 0.3 over theirs for film resistors). A class is made of
// pieces, each a temperature interval and a linear formula in |t - origin|; where two pieces
// share a bound the larger tolerance holds there, as the standards say "whichever is larger".
// Pieces are clipped to the temperatures the type accepts here: K's class 3 starts at -150
// degrees, not -200.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fendu/fixed_point.h"
#include "vocabulary.h"

namespace fendu::table {

// One piece: over from .. to degrees (both included) the tolerance is
// constant + coefficient * |t - origin| degrees.
struct TolerancePiece {
    int from;
    int to;
    int constant_milli;  // thousandths of a degree: 2.5 degrees is 2500
    int coefficient_e4;  // ten-thousandths: 0.0075 is 75
    int origin = 0;      // degrees; 1100 for class 1 of S and R
};

struct ToleranceClass {
    std::string_view name;               // "1", "AA", "F 0.15"
    std::string_view standard;           // "IEC 60584-1:2013"
    std::vector<TolerancePiece> pieces;  // clipped to the type's range, ascending
    std::string_view alias = {};         // "W 0.1" for AA; empty for none
};

// The classes of the type, in order ("1 2 3", "AA A B C F 0.1 F 0.15 F 0.3"); empty for a type
// no class covers.
std::vector<ToleranceClass> ToleranceClasses(const Sensor& sensor);

// The class of that name or alias, in any case and blanks aside ("2", "aa", "w0.1", "F 0.15"),
// or none.
std::optional<ToleranceClass> FindToleranceClass(const Sensor& sensor, std::string_view name);

// The tolerance at t = tenths / 10 degrees, in 10^-5 degrees: none outside the class's pieces.
std::optional<std::int64_t> ToleranceAt(const ToleranceClass& tolerance, std::int64_t tenths);
// The same at any temperature to 0.0001 degree, in 10^-8 degrees: the class's formula of IEC
// 60584-1 or IEC 60751 evaluated at the exact temperature (not at the nearest tenth), exact since
// its coefficients have four places at most. Class A at 99.987 degrees is 0.15 + 0.002 * 99.987 =
// 0.349974. None outside the pieces, or for a temperature finer than 0.0001 degree.
std::optional<std::int64_t> ToleranceAtE8(const ToleranceClass& tolerance, FixedPoint celsius);

// An amount in 10^-5 as a plain decimal without trailing zeros, at least one decimal: "2.5",
// "1.0", "0.10017"; and one in 10^-8 the same way ("0.349974").
std::string ToleranceText(std::int64_t e5);
std::string ToleranceTextE8(std::int64_t e8);

// The tolerance in the sensor's unit at t = tenths / 10 degrees for a tolerance of e5 * 10^-5
// degrees, in thousandths: the larger of F(t + tol) - F(t) and F(t) - F(t - tol), F the forward
// function uncut, then cut to thousandths as the booklet's values are, or rounded to nearest as
// the standard's are.
std::int64_t ToleranceInSignalThousandths(const Sensor& sensor, Functions functions,
                                          std::int64_t tenths, std::int64_t e5);
// The same at a temperature to 0.0001 degree for a tolerance of e8 * 10^-8 degrees, in units of
// 10^-places (the booklet's: 3 only, cut; the standard's 3 or 4, rounded).
std::int64_t ToleranceInSignalUnits(const Sensor& sensor, Functions functions, FixedPoint celsius,
                                    std::int64_t e8, int places);
// The same written "#0.000".
std::string ToleranceInSignal(const Sensor& sensor, Functions functions, std::int64_t tenths,
                              std::int64_t e5);

// The lines that describe the class below a title: "class 2 (IEC 60584-1:2013): ±2.5 ℃ from -40
// to 333 ℃, ±0.0075·|t| from 333 to 1200 ℃".
std::string ToleranceLine(const ToleranceClass& tolerance, Language language);

}  // namespace fendu::table
