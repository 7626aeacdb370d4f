// The helpers the steps of entries.cpp and entries_points.cpp share: an entry read as a grid
// point within a span, the standard's finest places, and the refusals that name them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "entries.h"
#include "fendu/fixed_point.h"

namespace fendu::table::entry {

// The grid point a decimal is at that many decimals: none when it is no number, or lies between
// two.
std::optional<std::int64_t> GridPoint(const ParsedDecimal& d, int decimals);
std::int64_t CeilDiv(std::int64_t a, std::int64_t b);

// An entry with more places than the standard takes: "the finest is 0.0001 ℃".
Refusal TooManyPlaces(std::string quoted, std::string_view option, std::string_view input,
                      int finest, std::string_view unit, const Say& say);
// The places an entry is written with, trailing zeros aside; more than any finest when it has
// too many to read.
int PlacesOf(const ParsedDecimal& d);
// A booklet's refusal of an entry between two grid points, where the type has standard
// functions: the one line also names --standard as the way to more places.
Refusal WithStandardHint(Refusal refusal, const Table& table, Direction direction, const Say& say);

// A value of --from, --to, --at or --reference-junction as a grid point within the span, or the
// refusal with the range and the step allowed.
struct Bound {
    std::int64_t point = 0;
    Refusal error;
};

// How an entry between two grid points is taken: refused, or (--from and --to with the
// standard) moved to the first grid point at or above it, or the last at or below it, when it
// has no more places than `finest`.
enum class Between { kRefused, kUp, kDown };

Bound CheckBound(std::string_view option, std::string_view text, const Sensor& sensor,
                 Direction direction, int decimals, const Span& span, const Say& say,
                 Between between = Between::kRefused, int finest = 0);

// The grid points that have a value, from both families of functions when comparing them.
Span TableSpan(const Table& table, Direction direction, int decimals,
               std::int64_t reference_junction);
// --from and --to as grid points at that many decimals within the span, its ends by default.
Refusal ReadFromTo(const Arguments& args, const Say& say, const Table& table, Direction direction,
                   int decimals, const Span& span, Span& bounds);
// The class's range, "-100 to 450 ℃", for a point it does not cover.
// `point` the temperature of the entry where it is only a part of it ("100" of "100=138.51").
Refusal NotInClass(std::string_view option, std::string_view text, const Table& table,
                   const Say& say, std::string_view point = {});
// --places: the answer's places, 3 or 4 for a signal, 2 or 3 for a temperature, the table's by
// default (3 and 2). `direction` is the entry's.
Refusal SetPlaces(const Arguments& args, const Say& say, Table& table, Direction direction);

}  // namespace fendu::table::entry
