// A table as a value: what fendu-table prints, before any face lays it out. The renderers
// (render.h) turn one model into text, markdown, CSV and JSON; none of them computes a value.
//
// Every number is exact with its places (fendu::FixedPoint): a cell is the value at the table's
// places, a difference carries its sign, a tolerance its own places. The entries hold one value
// an entry, in order, for the formats that list them (CSV, and markdown with a tolerance class);
// the grid lays them out in rows of ten steps as a printed booklet has them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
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

// One cell of the grid: the entry it shows (an index into TableModel::values), or none where the
// entry lies beyond from .. to.
struct GridCell {
    std::int32_t entry = -1;
    bool in_span() const { return entry >= 0; }
};

// The columns of a row of ten steps.
inline constexpr std::size_t kColumns = 10;

// A row of the grid, led by its first entry ("-10", "0.0"), which may not be a number ("-0").
struct GridRow {
    std::string label;
    std::array<GridCell, kColumns> cells;
};

// Entries below zero, or from zero up, each section under its own column heads.
struct GridSection {
    std::vector<std::string> columns;
    std::vector<GridRow> rows;
};

// With a class, one entry's tolerance in degrees and in the unit (both none outside the class's
// range).
struct EntryTolerance {
    std::optional<FixedPoint> celsius;
    std::optional<FixedPoint> signal;
};

struct TableModel {
    std::vector<std::string> heading;  // the title, then the class's line when there is one
    std::string entry_unit;            // "℃", "mV" or "Ω"
    std::string value_unit;            // the cells' unit
    std::vector<GridSection> sections;
    // The entries from .. to in order, entry i being first_entry plus i steps, each with its value
    // (none: blank) and, with a class, its tolerance. values[k] is entry values_from + k: all of
    // them, but in a model whose values wait only those worked out last (FillRowValues).
    FixedPoint first_entry;
    std::size_t values_from = 0;
    std::vector<std::optional<Number>> values;
    bool has_tolerance = false;
    std::vector<EntryTolerance> tolerances;
    std::vector<std::string> notes;  // the lines after the table: a comparison's worst difference
};

// The model with every entry's value, or with none yet (Values::kLater: each blank until
// FillValues or FillRowValues gives it), for a face that shows a few rows of a large table.
enum class Values { kAll, kLater };
TableModel BuildModel(const Table& table, Values values = Values::kAll);
// The values of entries first .. end - 1 in place of those the model held, or of the entries in
// the grid's rows first_row .. first_row + row_count - 1 of all sections in order.
void FillValues(TableModel& model, const Table& table, std::size_t first, std::size_t end);
void FillRowValues(TableModel& model, const Table& table, std::size_t first_row,
                   std::size_t row_count);

// Entry i, and the value a cell shows (none: blank).
FixedPoint EntryAt(const TableModel& model, std::size_t i);
const std::optional<Number>& ValueIn(const TableModel& model, const GridCell& cell);

// The number of rows of the grid, all sections together, and the row at a place in that order.
std::size_t GridRowCount(const TableModel& model);

// A titled grid of a document (the comparison record's): column heads and rows of cells, the
// first `left` columns texts and the others numbers.
struct TitledGrid {
    std::string title;
    std::vector<std::string> head;
    std::vector<std::vector<std::string>> rows;
    std::size_t left = 0;
};

// The comparison record as a value, worded in its language: the title, the head's fields (key
// and value), its grids (readings, results, deviations, a budget a point) and the conclusion.
struct RecordModel {
    std::string title;
    std::vector<std::pair<std::string, std::string>> head;
    std::vector<TitledGrid> grids;
    std::string conclusion_title;
    std::vector<std::string> conclusion;
    // The results again as numbers at fixed places, for a program to read (JSON): a point's
    // nominal, actual temperature, deviation, correction, U, k and tolerance, and its verdict.
    struct Figures {
        std::string nominal, actual, deviation, correction, expanded, k, tolerance;
        bool pass = false;
    };
    std::vector<Figures> figures;
    bool pass = false;
};

}  // namespace fendu::table
