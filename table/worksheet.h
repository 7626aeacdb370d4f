// The calibration bench: the verdict on readings against a tolerance class, and the worksheet a
// technician fills in by hand. Both take the table's type, functions, reference junction and
// class, and points by temperature at the table's decimals (whole degrees for a thermocouple,
// tenths for a resistance thermometer).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "graduation.h"
#include "tolerance.h"

namespace fendu::table {

// What the table says at one point: the nominal signal (against the reference junction) and the
// class's tolerance in degrees (10^-8, exact at the point, which may lie between two tenths) and
// in the signal's unit, the signals in units of 10^-places.
struct Nominal {
    std::int64_t signal = 0;
    std::int64_t tolerance_e8 = 0;
    std::int64_t tolerance_signal = 0;
    int places = 3;
};

// None where the functions give no value at the point, or the class does not cover it. The
// signals at table.places when that asks for four (the standard's only), else at three.
std::optional<Nominal> NominalAt(const Table& table, const ToleranceClass& tolerance,
                                 std::int64_t point);

// A reading at a point: the signal measured, exactly as typed (three places at least).
struct CheckPoint {
    std::int64_t point = 0;
    FixedPoint reading;
};

struct Verdict {
    std::string text;  // UTF-8, every line ending in "\n"
    bool all_inside = true;
};

// Per point the nominal signal, the reading, the deviation in the unit and in degrees (through
// the slope of the functions there), the tolerance, and "inside" or "outside": inside where the
// deviation, taken exactly from the reading and the nominal as printed, is no larger than the
// tolerance in the unit as printed. The deviation has the places of the finer of the two; in
// degrees one place fewer than the nominal. The points must have a nominal (see NominalAt).
Verdict RenderCheck(const Table& table, const std::vector<CheckPoint>& points);

// The worksheet for the points: a head with the type, the functions, the reference junction and
// its EMF, the class and blank fields for the sensor's number, the date, the operator and the
// reference instrument; a ruled row a point (number, temperature, nominal signal, tolerance in
// degrees and in the unit with a class, empty columns for the reading and the deviation). Text
// in pages of table.page_length lines (A4 when 0), numbered; markdown and CSV the same columns.
// The points must have a value; with a class, a nominal.
std::string RenderSheet(const Table& table, const std::vector<std::int64_t>& points, Format format);

// The worksheet as a value, before a face lays it out: the lines above the table, the columns
// (head in the table's language, width in the text, CSV name) and a row of cells a point, the
// reading and the deviation left empty for the hand.
struct SheetColumn {
    std::string head;
    std::size_t width = 0;
    std::string csv;
    std::string unit;  // "℃", "mV" or "Ω"; none for the point's number
};
struct SheetModel {
    std::vector<std::string> head;
    std::vector<SheetColumn> columns;
    std::vector<std::vector<std::string>> rows;  // the cells but the hand's, in column order
    std::vector<std::string> identity;           // CSV: type, functions, reference junction, class
};
SheetModel BuildSheet(const Table& table, const std::vector<std::int64_t>& points);

// {"heading":[...],"columns":["No.",...],"units":["","℃",...],"rows":[["1","0","0.000"],...]}
// the heading's lines (none empty), and each row's cells but the hand's (reading, deviation).
std::string RenderSheetJson(const SheetModel& sheet);

// Lines on an A4 page at six lines to the inch, margins left.
inline constexpr int kA4Lines = 64;

}  // namespace fendu::table
