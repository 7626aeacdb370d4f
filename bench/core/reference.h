// A peer of the entry boxes, not a floor: the same four jobs written the way published
// thermocouple reference functions are written: a few wide ranges per type, each a degree-9
// polynomial evaluated by Horner's rule, an exponential correction term in one range (type K above
// 0 degrees), between the number read with std::from_chars (rounded to whole degrees for the
// thermocouple Celsius box), the same range test and cut, and the text written with std::to_chars.
// The coefficients are made up, of plausible magnitude (every term of order one, no subnormals);
// their values do not matter for the timing, and the texts are not the window's. Compiled in its
// own translation unit, like the core.
#pragma once

#include <string_view>

#include "fendu/catalogue.h"
#include "shown.h"

namespace fendu::bench {

Shown ReferenceCelsiusToEmf(TcType type, std::string_view celsius_text);
Shown ReferenceEmfToCelsius(TcType type, std::string_view emf_text);
Shown ReferenceCelsiusToOhms(RtdType type, std::string_view celsius_text);
Shown ReferenceOhmsToCelsius(RtdType type, std::string_view ohms_text);

}  // namespace fendu::bench
