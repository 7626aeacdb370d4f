// The values of a table from either family of functions, as fixed-point integers: signals in
// thousandths of a millivolt or an ohm, temperatures in hundredths of a degree, the reference
// junction of a thermocouple in hundredths of a degree (0 for a resistance thermometer).
//
// The booklet's values are the texts the window's boxes show. A reference junction between two
// whole degrees has the EMF an engineer reads from a printed table: the linear interpolation
// between the two degrees' EMFs, rounded to thousandths (halves away from zero). The standard's
// values are E(t) - E(T) rounded once, and reversed the t where E(t) = e + E(T).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fendu/fixed_point.h"
#include "vocabulary.h"

namespace fendu::table {

// A text of exactly `places` decimals (places > 0) as an integer ("-4.917" at 3 gives -4917);
// none for any other text.
std::optional<std::int64_t> CellUnits(std::string_view text, int places);

// A cell's text as a number at the places written ("99.990" is {99990, 3}); none for the empty
// text.
std::optional<fendu::FixedPoint> CellNumber(std::string_view text);

// Whether the type has standard functions here; when not, the sentence that says why.
bool HasStandard(const Sensor& sensor);
std::string_view NoStandardReason(const Sensor& sensor, Language language);

// "IEC 60584-1:2013" for the standard, "booklet" for the booklet.
std::string_view FunctionsName(const Sensor& sensor, Functions functions);

// E(T) in thousandths of a millivolt for the junction at T hundredths of a degree; none where the
// functions give no EMF there (the booklet's type B below 50 degrees, T outside the range).
std::optional<std::int64_t> ReferenceEmf(TcType type, Functions functions,
                                         std::int64_t reference_junction);

// Grid point n at that many decimals: forward the signal in thousandths at that temperature
// against the junction, reverse the temperature in hundredths for that reading against it; none
// where the functions give no value. The standard's take entries to 0.0001 degree (decimals up to
// 4) and to 0.000001 mV or ohm (up to 6); the booklet's, the window's grid only.
std::optional<std::int64_t> Value(const Sensor& sensor, Functions functions, Direction direction,
                                  std::int64_t n, int decimals, std::int64_t reference_junction);

// The standard's value at grid point n against a junction to 0.0001 degree, the same places.
std::optional<std::int64_t> StandardValueAt(const Sensor& sensor, Direction direction,
                                            std::int64_t n, int decimals,
                                            fendu::FixedPoint reference_junction);

// The same as the cell shows it: "#0.000" forward, "#0.00" reverse, empty for none.
std::string ValueText(const Sensor& sensor, Functions functions, Direction direction,
                      std::int64_t n, int decimals, std::int64_t reference_junction);

// The standard's value at an exact entry: forward the signal against the junction at `places`
// (3 or 4), reverse the temperature for a reading at `places` (2 or 3), rounded once (see
// fendu/standard.h); none where the standard's functions give none.
std::optional<fendu::FixedPoint> ExactStandardValue(const Sensor& sensor, Direction direction,
                                                    fendu::FixedPoint entry,
                                                    std::int64_t reference_junction, int places);
// The same against a junction to 0.0001 degree.
std::optional<fendu::FixedPoint> ExactStandardValue(const Sensor& sensor, Direction direction,
                                                    fendu::FixedPoint entry,
                                                    fendu::FixedPoint reference_junction,
                                                    int places);

// The first and the last grid point that have a value.
Span ValueSpan(const Sensor& sensor, Functions functions, Direction direction, int decimals,
               std::int64_t reference_junction);

// The forward function at t degrees, uncut, in mV or Ω; and its slope per degree there.
double UncutValue(const Sensor& sensor, Functions functions, double t);
double Slope(const Sensor& sensor, Functions functions, double t);

}  // namespace fendu::table
