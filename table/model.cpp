#include "model.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "tolerance.h"

namespace fendu::table {
namespace {

std::string WithSign(bool negative, std::string magnitude) {
    if (negative) magnitude.insert(0, 1, '-');
    return magnitude;
}

// The label of the row holding grid points 10 * row .. 10 * row + 9 (or their negatives).
std::string RowLabel(std::int64_t row, int decimals, bool negative) {
    constexpr auto columns = static_cast<std::int64_t>(kColumns);
    std::string magnitude =
        decimals == 0 ? EntryText(row * columns, 0) : EntryText(row, decimals - 1);
    return WithSign(negative, std::move(magnitude));
}

// One section: the grid points first .. last, all on one side of zero (zero on either side),
// their cells showing entry n - table_from.
GridSection MakeSection(std::int64_t first, std::int64_t last, bool negative, int decimals,
                        std::int64_t table_from) {
    constexpr auto columns = static_cast<std::int64_t>(kColumns);
    GridSection section;
    for (std::int64_t j = 0; j < columns; ++j)
        section.columns.push_back(WithSign(negative, EntryText(j, decimals)));
    // Rows and columns count away from zero: m is the distance of a grid point from zero.
    const std::int64_t sign = negative ? -1 : 1;
    const std::int64_t m_low = std::min(first * sign, last * sign);
    const std::int64_t m_high = std::max(first * sign, last * sign);
    section.rows.reserve(static_cast<std::size_t>(m_high / columns - m_low / columns + 1));
    for (std::int64_t row = m_low / columns; row <= m_high / columns; ++row) {
        GridRow& r = section.rows.emplace_back(GridRow{RowLabel(row, decimals, negative), {}});
        for (std::int64_t j = 0; j < columns; ++j) {
            const std::int64_t m = row * columns + j;
            if (m < m_low || m > m_high) continue;
            r.cells[static_cast<std::size_t>(j)].entry =
                static_cast<std::int32_t>(m * sign - table_from);
        }
    }
    // Below zero the most negative row comes first, as temperature rises down the page.
    if (negative) std::reverse(section.rows.begin(), section.rows.end());
    return section;
}

// The places of a tolerance in degrees as the class's line writes it: trailing zeros dropped,
// one place at least ("0.35", "1.5").
FixedPoint ToleranceDegrees(std::int64_t e5) {
    FixedPoint value{e5, 5};
    while (value.places > 1 && value.units % 10 == 0) {
        value.units /= 10;
        --value.places;
    }
    return value;
}

}  // namespace

std::string NumberText(const Number& number) {
    return (number.signed_text && number.value.units > 0 ? "+" : "") + Text(number.value);
}

std::string NumberText(const std::optional<Number>& number) {
    return number ? NumberText(*number) : std::string();
}

TableModel BuildModel(const Table& table, Values values) {
    TableModel model;
    model.heading = Heading(table);
    model.entry_unit = EntryUnit(table.sensor, table.direction);
    model.value_unit = table.direction == Direction::kForward
                           ? EntryUnit(table.sensor, Direction::kReverse)
                           : EntryUnit(table.sensor, Direction::kForward);
    model.first_entry = {table.from, table.decimals};
    if (values == Values::kAll)
        FillValues(model, table, 0, static_cast<std::size_t>(table.to - table.from + 1));
    if (table.from < 0)
        model.sections.push_back(MakeSection(table.from, std::min<std::int64_t>(table.to, 0), true,
                                             table.decimals, table.from));
    if (table.from >= 0 || table.to > 0)
        model.sections.push_back(MakeSection(std::max<std::int64_t>(table.from, 0), table.to, false,
                                             table.decimals, table.from));
    const std::optional<ToleranceClass> tolerance =
        table.tolerance.empty() ? std::nullopt : FindToleranceClass(table.sensor, table.tolerance);
    model.has_tolerance = tolerance.has_value();
    if (tolerance) {
        model.tolerances.reserve(model.values.size());
        for (std::int64_t n = table.from; n <= table.to; ++n) {
            EntryTolerance& entry = model.tolerances.emplace_back();
            const std::int64_t tenths = table.decimals == 0 ? n * 10 : n;
            if (const std::optional<std::int64_t> e5 = ToleranceAt(*tolerance, tenths)) {
                entry.celsius = ToleranceDegrees(*e5);
                entry.signal = FixedPoint{
                    ToleranceInSignalThousandths(table.sensor, table.functions, tenths, *e5), 3};
            }
        }
    }
    if (table.compare) model.notes.push_back(WorstDifferenceLine(table));
    return model;
}

void FillValues(TableModel& model, const Table& table, std::size_t first, std::size_t end) {
    model.values_from = first;
    model.values.assign(end - first, std::nullopt);
    for (std::size_t i = first; i < end; ++i) {
        const std::optional<FixedPoint> value =
            CellValue(table, table.from + static_cast<std::int64_t>(i));
        if (value) model.values[i - first] = Number{*value, table.compare};
    }
}

void FillRowValues(TableModel& model, const Table& table, std::size_t first_row,
                   std::size_t row_count) {
    std::size_t low = SIZE_MAX;
    std::size_t high = 0;
    std::size_t index = 0;
    for (const GridSection& section : model.sections) {
        for (const GridRow& row : section.rows) {
            if (index >= first_row && index - first_row < row_count) {
                for (const GridCell& cell : row.cells) {
                    if (!cell.in_span()) continue;
                    low = std::min(low, static_cast<std::size_t>(cell.entry));
                    high = std::max(high, static_cast<std::size_t>(cell.entry));
                }
            }
            ++index;
        }
    }
    if (low > high) low = high + 1;  // no entry in those rows
    FillValues(model, table, low, high + 1);
}

FixedPoint EntryAt(const TableModel& model, std::size_t i) {
    return {model.first_entry.units + static_cast<std::int64_t>(i), model.first_entry.places};
}

const std::optional<Number>& ValueIn(const TableModel& model, const GridCell& cell) {
    static const std::optional<Number> kBlank;
    if (!cell.in_span()) return kBlank;
    const std::size_t k = static_cast<std::size_t>(cell.entry) - model.values_from;
    return static_cast<std::size_t>(cell.entry) >= model.values_from && k < model.values.size()
               ? model.values[k]
               : kBlank;
}

std::size_t GridRowCount(const TableModel& model) {
    std::size_t rows = 0;
    for (const GridSection& section : model.sections) rows += section.rows.size();
    return rows;
}

}  // namespace fendu::table
