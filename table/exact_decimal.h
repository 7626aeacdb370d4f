// A double's decimal text as std::to_chars writes it, without the tables of powers of ten its
// fixed forms bring (over 100 KB in the page's module). At a number of places (fixed) or of
// significant digits (scientific), the value's exact digits are worked out in full and rounded
// once, an exact half to the even digit.
#pragma once

#include <string>

namespace fendu::table {

// value with `places` >= 0 decimals: "-0.000012", "1234.50"; "-0.000" keeps its sign.
std::string ExactFixed(double value, int places);

// The same as a report or record shows it: a text of zeros without its sign ("0.000", not
// "-0.000").
std::string ShownFixed(double value, int places);

// value as d.ddd…e±XX with `digits` >= 0 digits after the point: "1.234567890e-03".
std::string ExactScientific(double value, int digits);

// The shortest text that reads back as value, fixed or scientific, whichever is shorter (fixed
// on a tie), as std::to_chars(first, last, value) writes it: "0.001", "1e-05", "123456789".
// A whole number in fixed form is written exactly ("9007199254740993" is never rounded to
// "9007199254740992000"), which std::to_chars does with the same tables.
std::string ShortestText(double value);

// The same digits always in scientific form, as std::to_chars(first, last, value,
// std::chars_format::scientific) writes them: "1e+02", "-2.5e-07".
std::string ShortestScientific(double value);

}  // namespace fendu::table
