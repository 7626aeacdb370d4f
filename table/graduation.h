// A graduation table of one sensor type, the way a printed one is laid out, every cell the text the
// window's box shows for that entry.
//
// Entries lie on a grid of steps of 10^-decimals in the entry's unit (degrees Celsius, or with the
// reverse direction millivolts or ohms); grid point n is the entry n * 10^-decimals, written as
// the plain decimal a user would type into the box ("-4.91"). Each cell is what the box's core
// call answers for that text: the last text written into the partner box, or nothing where the
// entry lies in a gap (type B below 50 degrees, Pt100 below 18.52 ohms).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "fendu/rtd.h"
#include "fendu/thermocouple.h"

namespace fendu::table {

using Sensor = std::variant<TcType, RtdType>;

// The type named, in any case ("k", "PT100", "ba1"); no value for an unknown name.
std::optional<Sensor> FindSensor(std::string_view name);

// "K", "Pt100".
std::string_view SensorName(const Sensor& sensor);

// The names in catalogue order, separated by blanks: "S R B K N E J T", "Pt10 Pt100 ... Pt800".
std::string ThermocoupleNames();
std::string RtdNames();

enum class Direction {
    kForward,  // temperature to EMF or resistance
    kReverse,  // EMF or resistance to temperature
};

// The entry's unit: "℃" forward, "mV" or "Ω" reverse.
std::string_view EntryUnit(const Sensor& sensor, Direction direction);

// Grid point n as entry text at that many decimals: (-491, 2) gives "-4.91", (5, 0) gives "5".
std::string EntryText(std::int64_t n, int decimals);

// The text the box shows for one entry: the last text written, or empty when the box writes
// nothing (a gap; an entry out of range also gives the empty text).
std::string CellText(const Sensor& sensor, Direction direction, std::string_view entry);

// The first and the last grid point the type's box accepts at that many decimals.
struct Span {
    std::int64_t first = 0;
    std::int64_t last = 0;
};
Span AcceptedSpan(const Sensor& sensor, Direction direction, int decimals);

enum class Format { kText, kCsv, kMarkdown };

// One table: the grid points from .. to, both included, at a step of 10^-decimals.
struct Table {
    Sensor sensor;
    Direction direction = Direction::kForward;
    int decimals = 0;
    std::int64_t from = 0;
    std::int64_t to = 0;
};

// The whole output, UTF-8, every line ending in "\n".
//
// Text and markdown: a title line (type, quantity and unit, the reference junction for a
// thermocouple), then the rows of ten steps, each led by its first entry, under a header of the
// columns 0 .. 9 steps. Entries below zero come first, in a section of their own whose rows and
// columns count away from zero (row -10 holds -10 .. -19 under the columns -0 .. -9, row -0 holds
// 0 .. -9); then the entries from zero up. Cells outside from .. to, or in a gap, are blank.
//
// CSV: a header naming the entry and the value ("celsius,mV", "ohm,celsius"), then one line per
// entry from `from` to `to`, the value empty in a gap.
std::string Render(const Table& table, Format format);

}  // namespace fendu::table
