// The floors the entry boxes are timed against: for every entry they give the same text as the
// core's box function, with the least work that text takes. Compiled in their own translation
// unit, like the core, so that no call is inlined into a timing loop that the core's calls are
// not.
//
// A floor does, per entry: the number read with std::from_chars alone (rounded to whole degrees
// for the thermocouple Celsius box), instead of the full entry grammar; the range test; the pick
// of the one row that decides what the partner box shows, without a branch (the rows of a type
// start at ascending thresholds, so the row is the number of thresholds at or below the input);
// that row evaluated and cut by the core's own Evaluate and Cut over the core's own tables (a row
// that inverts its type's forward rows by the core's inverse rule); the text written with
// std::to_chars. Where two rows hold a shared bound, the partner box shows the later one, and that
// is the row picked. The fixed texts (B at 50 degrees, the resistance thermometers' empty entries)
// are given as they stand.
#pragma once

#include <string_view>

#include "fendu/catalogue.h"
#include "shown.h"

namespace fendu::bench {

Shown FloorCelsiusToEmf(TcType type, std::string_view celsius_text);
Shown FloorEmfToCelsius(TcType type, std::string_view emf_text);
Shown FloorCelsiusToOhms(RtdType type, std::string_view celsius_text);
Shown FloorOhmsToCelsius(RtdType type, std::string_view ohms_text);

}  // namespace fendu::bench
