// The words every part of fendu-table speaks: the sensor and its direction, the language, entry
// texts on a grid of 10^-decimals, the span of grid points a type accepts and the text a box shows
// for one entry. The other headers of the table build on this one, which includes none of them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "fendu/catalogue.h"
#include "fendu/number_text.h"

namespace fendu::table {

using fendu::Direction;
using fendu::PowerOfTen;  // 10^exponent: the factor between two grids of decimals
using fendu::Sensor;

inline constexpr std::string_view kCelsius = "℃";

// The finest entries a bench gives, taken with the standard and with a sensor's own function:
// temperatures to 0.0001 ℃, readings to 0.000001 mV or Ω.
inline constexpr int kFinestCelsius = 4;
inline constexpr int kFinestSignal = 6;

// The language of titles, notes and messages; numbers are the same in both.
enum class Language { kEnglish, kChinese };

// Which functions give the values: the booklet's rows, as the window shows them (cut to the
// places shown), or the standard each type comes from (rounded to nearest).
enum class Functions { kBooklet, kStandard };

bool IsThermocouple(const Sensor& sensor);

// "K", "Pt100".
std::string_view SensorName(const Sensor& sensor);

// The entry's unit: "℃" forward, "mV" or "Ω" reverse.
std::string_view EntryUnit(const Sensor& sensor, Direction direction);

// Grid point n as entry text at that many decimals: (-491, 2) gives "-4.91", (5, 0) gives "5".
std::string EntryText(std::int64_t n, int decimals);

// The same without trailing zeros after the point, nor the point itself when they are all
// zeros: (2350, 2) gives "23.5", (2500, 2) gives "25".
std::string PlainDecimal(std::int64_t n, int decimals);

// The text the box shows for one entry: the last text written, or empty when the box writes
// nothing (a gap; an entry out of range also gives the empty text).
std::string CellText(const Sensor& sensor, Direction direction, std::string_view entry);

// A message with each "{}" in it the next of `parts`, and each "{N}" part N (0 to 9), for a
// language that names them in another order: ("option {} is given twice", {"--at"}) gives
// "option --at is given twice", ("类型 {1} 之后多出参数 '{0}'", {"J", "K"}) gives
// "类型 K 之后多出参数 'J'". Every other brace stays as it is.
std::string Filled(std::string_view text, std::initializer_list<std::string_view> parts);

// The first and the last grid point of a span, both included.
struct Span {
    std::int64_t first = 0;
    std::int64_t last = 0;
};

// The first and the last grid point the type's box accepts at that many decimals. With
// reference_emf (thousandths of a millivolt) the reverse entries are readings against a
// reference junction of that EMF: grid point n is accepted where n + reference_emf is.
Span AcceptedSpan(const Sensor& sensor, Direction direction, int decimals,
                  std::int64_t reference_emf = 0);

}  // namespace fendu::table
