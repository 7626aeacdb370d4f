// The two yardsticks the four entry boxes of the core are timed against, compiled in their own
// translation unit like the core itself, so that no call is inlined into a timing loop that the
// core's calls are not. Each takes the type and the entry text and gives the text the partner box
// would show, as the core does.
//
// Floor: the least work an entry can be: the number read with std::from_chars (rounded to whole
// degrees for the thermocouple Celsius box), one range test, one straight-line cubic with no
// segment search, the cut, and the text written with std::to_chars.
//
// Reference style: the same jobs written the way published thermocouple reference functions are
// written: a few wide ranges per type, each a degree-9 polynomial evaluated by Horner's rule, an
// exponential correction term in one range (type K above 0 degrees), between the same reading,
// range test, cut and text as the floor. The coefficients are made up, of plausible magnitude
// (every term of order one, no subnormals); their values do not matter for the timing.
#pragma once

#include <string>
#include <string_view>

#include "fendu/rtd.h"
#include "fendu/thermocouple.h"

namespace fendu::bench {

struct Shown {
    bool out_of_range = false;
    std::string text;
};

Shown FloorCelsiusToEmf(TcType type, std::string_view celsius_text);
Shown FloorEmfToCelsius(TcType type, std::string_view emf_text);
Shown FloorCelsiusToOhms(RtdType type, std::string_view celsius_text);
Shown FloorOhmsToCelsius(RtdType type, std::string_view ohms_text);

Shown ReferenceCelsiusToEmf(TcType type, std::string_view celsius_text);
Shown ReferenceEmfToCelsius(TcType type, std::string_view emf_text);
Shown ReferenceCelsiusToOhms(RtdType type, std::string_view celsius_text);
Shown ReferenceOhmsToCelsius(RtdType type, std::string_view ohms_text);

}  // namespace fendu::bench
