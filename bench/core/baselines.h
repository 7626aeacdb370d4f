// The two yardsticks the converters are timed against, compiled in their own translation unit
// like the converters themselves, so that no call is inlined into a timing loop that the
// converters' calls are not.
//
// Floor: the least work a conversion can be: one range test and one straight-line cubic, with no
// segment search and no cut.
//
// Reference style: the same jobs written the way published thermocouple reference functions are
// written: a few wide ranges per type, each a degree-9 polynomial evaluated by Horner's rule, an
// exponential correction term in one range (type K above 0 degrees), followed by the same range
// test and the same cut as the converter. The coefficients are made up, of plausible magnitude
// (every term of order one, no subnormals); their values do not matter for the timing.
#pragma once

#include <string_view>

#include "fendu/rtd.h"
#include "fendu/thermocouple.h"

namespace fendu::bench {

struct Value {
    bool out_of_range = false;
    double value = 0.0;
};

// Floors. The text one reads the number with std::from_chars first; the type comes resolved.
Value FloorTcTemperatureToEmf(TcType type, double t);
Value FloorTcEmfToTemperature(TcType type, std::string_view emf_text);
Value FloorRtdTemperatureToResistance(RtdType type, double t);
Value FloorRtdResistanceToTemperature(RtdType type, double r);

// Reference-style implementations of the four jobs. The text one finds the type from its text,
// honours the active-box flag and reads the number with std::from_chars (whole text or nothing).
Value ReferenceTcTemperatureToEmf(TcType type, double t);
Value ReferenceTcEmfToTemperature(std::string_view type_text, std::string_view emf_text,
                                  bool emf_box_active);
Value ReferenceRtdTemperatureToResistance(RtdType type, double t);
Value ReferenceRtdResistanceToTemperature(RtdType type, double r);

}  // namespace fendu::bench
