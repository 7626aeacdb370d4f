// A graduation table of one sensor type, the way a printed one is laid out, every cell the text the
// window's box shows for that entry.
//
// Entries lie on a grid of steps of 10^-decimals in the entry's unit (degrees Celsius, or with the
// reverse direction millivolts or ohms); grid point n is the entry n * 10^-decimals, written as
// the plain decimal a user would type into the box ("-4.91"). Each cell is what the box's core
// call answers for that text: the last text written into the partner box, or nothing where the
// entry lies in a gap (type B below 50 degrees, Pt100 below 18.52 ohms).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fendu/catalogue.h"
#include "fendu/fixed_point.h"
#include "fendu/sensor.h"
#include "pages.h"
#include "values.h"
#include "vocabulary.h"

namespace fendu::table {

// The type named, in any case ("k", "PT100", "ba1"); no value for an unknown name.
std::optional<Sensor> FindSensor(std::string_view name);

// The names in catalogue order, separated by blanks: "S R B K N E J T", "Pt10 Pt100 ... Pt800".
std::string ThermocoupleNames();
std::string RtdNames();

// kJson is the page's (render.h), not an option of the command line.
enum class Format { kText, kCsv, kMarkdown, kJson };

// One table: the grid points from .. to, both included, at a step of 10^-decimals.
struct Table {
    Sensor sensor;
    Direction direction = Direction::kForward;
    int decimals = 0;
    std::int64_t from = 0;
    std::int64_t to = 0;
    Functions functions = Functions::kBooklet;
    // Each cell the booklet's value less the standard's, in the table's unit (see values.h).
    bool compare = false;
    // Thermocouples: the reference-junction temperature in hundredths of a degree. Forward, each
    // cell is E(t) - E(T); reverse, the cell for a reading e is the t where E(t) = e + E(T).
    std::int64_t reference_junction = 0;
    std::string tolerance;  // a class of the type (see tolerance.h), or empty
    Language language = Language::kEnglish;
    // --at with the standard's functions at an entry finer than the table's step, or with more
    // places than the table's: the entry exactly, and the places of the answer (see
    // ExactStandardValue in values.h). None otherwise.
    std::optional<FixedPoint> exact_entry;
    int places = 0;
    // The standard's functions (not comparing): a junction finer than hundredths of a degree (to
    // 0.0001), exactly, for every value; reference_junction then holds it to the nearest
    // hundredth, for the ranges only. None otherwise.
    std::optional<FixedPoint> fine_junction;
    // --sensor: the calibrated sensor whose own function gives every value (sensor_values.h),
    // `sensor` then its nominal type; none otherwise.
    std::shared_ptr<const OwnSensor> own;
    int width = 80;       // text: the widest line, in terminal columns
    int page_length = 0;  // text: lines per page, 0 for no pages
};

// The reference junction exactly: the fine one, or the hundredths.
inline FixedPoint JunctionOf(const Table& table) {
    return table.fine_junction.value_or(FixedPoint{table.reference_junction, 2});
}

// The text one entry's cell shows, grid point n at the table's decimals: empty where blank.
std::string Cell(const Table& table, std::int64_t n);

// "booklet", "IEC 60584-1:2013", "booklet minus IEC 60584-1:2013" (Chinese "分度手册", ...).
std::string FunctionsText(const Table& table, Language language);

// The lines above a table: the title (type, quantity and unit, the reference junction of a
// thermocouple, the functions unless the booklet's), then the tolerance class when there is one.
std::vector<std::string> Heading(const Table& table);

// The closing line of a comparison: the difference worth the most degrees, with sign and where.
std::string WorstDifferenceLine(const Table& table);

// The value of one entry's cell, grid point n, with the places it is printed at (a difference
// when comparing); none where blank.
std::optional<FixedPoint> CellValue(const Table& table, std::int64_t n);

// The whole output, UTF-8, every line ending in "\n".
//
// Text and markdown: a title line (type, quantity and unit, the reference junction for a
// thermocouple, the functions unless the booklet's), with a tolerance class one more line
// describing it, then the rows of ten steps, each led by its first entry, under a header of the
// columns 0 .. 9 steps. Entries below zero come first, in a section of their own whose rows and
// columns count away from zero (row -10 holds -10 .. -19 under the columns -0 .. -9, row -0 holds
// 0 .. -9); then the entries from zero up. Cells outside from .. to are blank. A comparison ends
// with the line of its worst difference.
//
// Text only: no line is wider than `width` columns (titles wrap at blanks); the ten columns stand
// two blanks apart, or one where two do not fit, else the table comes in two halves, columns
// 0 .. 4 then 5 .. 9, each under its own heads and from its first row with an entry to its last;
// with a page length, pages as Paginate lays them out. No aligned column holds a character of
// ambiguous width: the corner names the unit only when it is "mV".
//
// CSV: a header naming the entry and the value ("celsius,mV", "ohm,celsius"), then one line per
// entry from `from` to `to`. With a tolerance class, CSV gains the columns tolerance_celsius and
// tolerance_mV (or tolerance_ohm), and markdown becomes one entry a row with the same four
// columns; both blank outside the class's range. Every CSV line ends in the table's identity:
// type, direction, functions, reference junction (empty for a resistance thermometer), class.
std::string Render(const Table& table, Format format);

}  // namespace fendu::table
