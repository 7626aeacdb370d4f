// Markdown: the grid under the title, or with a tolerance class one entry a row with the
// tolerance in degrees and in the unit. Columns are padded by characters, as it is read rendered.
// The worksheet's and the record's tables the same way, unpadded.
#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "pages.h"
#include "render.h"

namespace fendu::table {
namespace {

// "| a | b |" and the line's end: a cell a width (a missing one blank), its bars escaped, padded
// by characters to the width (0: as it is).
void AppendLine(std::string& out, const std::vector<std::string>& cells,
                const std::vector<std::size_t>& widths) {
    for (std::size_t k = 0; k < widths.size(); ++k) {
        out += k == 0 ? "| " : " | ";
        std::string cell;
        for (char c : k < cells.size() ? std::string_view(cells[k]) : "")
            cell += c == '|' ? std::string("\\|") : std::string(1, c);
        AppendPadded(out, cell, widths[k], CodePoints);
    }
    out += " |\n";
}

// The line under the heads, "|---:|---|", a column's alignment as `marks` has it.
void AppendRule(std::string& out, const std::vector<std::string>& marks) {
    for (const std::string& mark : marks) out += '|' + mark;
    out += "|\n";
}

void AppendRule(std::string& out, const std::vector<std::size_t>& widths) {
    std::vector<std::string> marks;
    for (std::size_t width : widths) marks.push_back(std::string(width + 1, '-') + ':');
    AppendRule(out, marks);
}

std::string Grid(const TableModel& model) {
    std::vector<std::vector<std::string>> heads;
    std::vector<std::vector<std::vector<std::string>>> rows;
    std::size_t label = CodePoints(model.entry_unit);
    std::size_t cell = 0;
    for (const GridSection& section : model.sections) {
        heads.emplace_back(1, model.entry_unit);
        for (const std::string& column : section.columns) {
            heads.back().push_back(column);
            cell = std::max(cell, CodePoints(column));
        }
        auto& lines = rows.emplace_back();
        for (const GridRow& row : section.rows) {
            auto& line = lines.emplace_back(1, row.label);
            label = std::max(label, CodePoints(row.label));
            for (const GridCell& c : row.cells) {
                line.push_back(NumberText(ValueIn(model, c)));
                cell = std::max(cell, line.back().size());
            }
        }
    }
    std::vector<std::size_t> widths(kColumns + 1, cell);
    widths[0] = label;
    std::string out;
    for (std::size_t s = 0; s < heads.size(); ++s) {
        out += '\n';
        AppendLine(out, heads[s], widths);
        AppendRule(out, widths);
        for (const auto& line : rows[s]) AppendLine(out, line, widths);
    }
    return out;
}

std::string List(const TableModel& model) {
    std::vector<std::vector<std::string>> rows = {{std::string(kCelsius), model.value_unit,
                                                   "±" + std::string(kCelsius),
                                                   "±" + model.value_unit}};
    for (std::size_t i = 0; i < model.values.size(); ++i) {
        const EntryTolerance& tolerance = model.tolerances[i];
        rows.push_back({Text(EntryAt(model, i)), NumberText(model.values[i]),
                        tolerance.celsius ? Text(*tolerance.celsius) : std::string(),
                        tolerance.signal ? Text(*tolerance.signal) : std::string()});
    }
    std::vector<std::size_t> widths(4, 0);
    for (const auto& row : rows)
        for (std::size_t k = 0; k < 4; ++k) widths[k] = std::max(widths[k], CodePoints(row[k]));
    std::string out = "\n";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        AppendLine(out, rows[r], widths);
        if (r == 0) AppendRule(out, widths);
    }
    return out;
}

}  // namespace

std::string RenderMarkdown(const TableModel& model) {
    std::string out;
    for (const std::string& line : model.heading) out += line + "\n";
    out += model.has_tolerance ? List(model) : Grid(model);
    for (const std::string& note : model.notes) out += "\n" + note + "\n";
    return out;
}

std::string RenderSheetMarkdown(const SheetModel& sheet) {
    std::string out;
    for (const std::string& line : sheet.head) out += line.empty() ? "\n" : line + "  \n";
    out += '\n';
    std::vector<std::string> heads;
    std::vector<std::string> marks;
    for (std::size_t k = 0; k < sheet.columns.size(); ++k) {
        heads.push_back(sheet.columns[k].head);
        // The hand's two columns, the last, left-aligned.
        marks.emplace_back(k + 2 < sheet.columns.size() ? "---:" : "---");
    }
    const std::vector<std::size_t> widths(heads.size(), 0);
    AppendLine(out, heads, widths);
    AppendRule(out, marks);
    for (const auto& row : sheet.rows) AppendLine(out, row, widths);
    return out;
}

std::string RenderRecordMarkdown(const RecordModel& record) {
    std::string out = "# " + record.title + "\n\n";
    for (const auto& [key, value] : record.head) out += "- " + key + ": " + value + "\n";
    for (const TitledGrid& grid : record.grids) {
        out += "\n## " + grid.title + "\n\n";
        std::vector<std::string> marks;
        for (std::size_t i = 0; i < grid.head.size(); ++i)
            marks.emplace_back(i < std::max<std::size_t>(grid.left, 1) ? " --- " : " ---: ");
        const std::vector<std::size_t> widths(grid.head.size(), 0);
        AppendLine(out, grid.head, widths);
        AppendRule(out, marks);
        for (const auto& row : grid.rows) AppendLine(out, row, widths);
    }
    out += "\n## " + record.conclusion_title + "\n\n";
    for (const std::string& line : record.conclusion) out += line + "\n\n";
    return out;
}

}  // namespace fendu::table
