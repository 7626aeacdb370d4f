// A table as a value: what fendu-table prints, before any face lays it out. The renderers
// (render.h) turn one model into text, markdown, CSV and JSON; none of them computes a value.
//
// Every number is exact with its places (fendu::FixedPoint): a cell is the value at the table's
// places, a difference carries its sign, a tolerance its own places. The grid holds the rows of
// ten steps as a printed booklet has them; the entries hold one line an entry, in order, for the
// formats that list them (CSV, and markdown with a tolerance class).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "fendu/fixed_point.h"
#include "graduation.h"

namespace fendu::table {

// A number as a cell shows it: the value at its places, "+" before a positive one where the
// sign is the point (a comparison's differences).
struct Number {
    FixedPoint value;
    bool signed_text = false;
};
std::string NumberText(const Number& number);
// The text of a cell that may be blank.
std::string NumberText(const std::optional<Number>& number);

// One cell of the grid: blank where the functions give no value or the entry lies beyond
// from .. to (then in_span is false).
struct GridCell {
    std::optional<Number> value;
    bool in_span = false;
};

// A row of the grid, led by its first entry ("-10", "0.0"), which may not be a number ("-0").
struct GridRow {
    std::string label;
    std::vector<GridCell> cells;
};

// Entries below zero, or from zero up, each section under its own column heads.
struct GridSection {
    std::vector<std::string> columns;
    std::vector<GridRow> rows;
};

// One entry of the table with its value and, with a class, its tolerance in degrees and in the
// unit (both none outside the class's range).
struct EntryLine {
    FixedPoint entry;
    std::optional<Number> value;
    std::optional<FixedPoint> tolerance_celsius;
    std::optional<FixedPoint> tolerance_signal;
};

struct TableModel {
    std::vector<std::string> heading;  // the title, then the class's line when there is one
    std::string entry_unit;            // "℃", "mV" or "Ω"
    std::string value_unit;            // the cells' unit
    std::vector<GridSection> sections;
    bool has_tolerance = false;
    std::vector<EntryLine> entries;
    std::vector<std::string> notes;  // the lines after the table: a comparison's worst difference
};

// The columns of a row of ten steps.
inline constexpr std::size_t kColumns = 10;

TableModel BuildModel(const Table& table);

// The number of rows of the grid, all sections together, and the row at a place in that order.
std::size_t GridRowCount(const TableModel& model);

}  // namespace fendu::table
