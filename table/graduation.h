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
#include <optional>
#include <string>
#include <string_view>

#include "fendu/catalogue.h"
#include "vocabulary.h"

namespace fendu::table {

// The type named, in any case ("k", "PT100", "ba1"); no value for an unknown name.
std::optional<Sensor> FindSensor(std::string_view name);

// The names in catalogue order, separated by blanks: "S R B K N E J T", "Pt10 Pt100 ... Pt800".
std::string ThermocoupleNames();
std::string RtdNames();

// A "#0.000" text as thousandths ("-4.917" gives -4917); none for any other text.
std::optional<std::int64_t> Thousandths(std::string_view text);

// The EMF text the window shows at a reference junction of t whole degrees, in thousandths of
// a millivolt: 0 at 0 degrees; none where the window shows nothing (type B below 50 degrees).
std::optional<std::int64_t> ReferenceEmf(TcType type, int t);

enum class Format { kText, kCsv, kMarkdown };

// One table: the grid points from .. to, both included, at a step of 10^-decimals.
struct Table {
    Sensor sensor;
    Direction direction = Direction::kForward;
    int decimals = 0;
    std::int64_t from = 0;
    std::int64_t to = 0;
    // Thermocouples: the reference-junction temperature in whole degrees. Forward, each cell is
    // the window's text at t less its text at this temperature, exact in thousandths; reverse,
    // the cell for a reading e is the window's text for the EMF e + E(reference junction).
    int reference_junction = 0;
    std::string tolerance;  // a class of the type (see tolerance.h), or empty
    Language language = Language::kEnglish;
    int width = 80;       // text: the widest line, in terminal columns
    int page_length = 0;  // text: lines per page, 0 for no pages
};

// The text one entry's cell shows, grid point n at the table's decimals: empty where blank.
std::string Cell(const Table& table, std::int64_t n);

// Terminal columns of a text, every non-ASCII character counted as two (those written here are
// all wide or of ambiguous width in East Asian fonts).
std::size_t DisplayWidth(std::string_view text);

// The whole output, UTF-8, every line ending in "\n".
//
// Text and markdown: a title line (type, quantity and unit, the reference junction for a
// thermocouple), with a tolerance class one more line describing it, then the rows of ten steps,
// each led by its first entry, under a header of the columns 0 .. 9 steps. Entries below zero come
// first, in a section of their own whose rows and columns count away from zero (row -10 holds -10
// .. -19 under the columns -0 .. -9, row -0 holds 0 .. -9); then the entries from zero up. Cells
// outside from .. to, or in a gap, are blank.
//
// Text only: no line is wider than `width` columns (titles wrap at blanks); a table whose ten
// columns do not fit comes in two halves, columns 0 .. 4 then 5 .. 9, each under its own heads;
// with a page length every page starts with a form feed (but the first), the title and the heads.
// No aligned column holds a character of ambiguous width: the corner names the unit only when it
// is "mV".
//
// CSV: a header naming the entry and the value ("celsius,mV", "ohm,celsius"), then one line per
// entry from `from` to `to`, the value empty in a gap. With a tolerance class, CSV gains the
// columns tolerance_celsius and tolerance_mV (or tolerance_ohm), and markdown becomes one entry a
// row with the same four columns; both blank outside the class's range.
std::string Render(const Table& table, Format format);

}  // namespace fendu::table
