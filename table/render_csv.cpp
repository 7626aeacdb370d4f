// CSV: every row carries what the table is, so that a spreadsheet reads it as it stands and two
// files cannot be told apart only by their names.
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "render.h"
#include "sensor_values.h"

namespace fendu::table {

std::string RenderCsv(const TableModel& model, const Table& table) {
    const std::string_view celsius = "celsius";
    const std::string_view signal = IsThermocouple(table.sensor) ? "mV" : "ohm";
    const bool forward = table.direction == Direction::kForward;
    std::string out;
    out.append(forward ? celsius : signal).append(",").append(forward ? signal : celsius);
    if (model.has_tolerance) out.append(",tolerance_celsius,tolerance_").append(signal);
    out += ",type,direction,functions,reference_junction_celsius,class\n";
    const std::string identity =
        "," + TypeName(table) + "," + (forward ? "forward" : "reverse") + "," +
        FunctionsText(table, Language::kEnglish) + "," +
        (IsThermocouple(table.sensor) ? PlainText(JunctionOf(table)) : std::string()) + "," +
        table.tolerance;
    for (std::size_t i = 0; i < model.values.size(); ++i) {
        out += Text(EntryAt(model, i));
        out += ',';
        out += NumberText(model.values[i]);
        if (model.has_tolerance) {
            const EntryTolerance& tolerance = model.tolerances[i];
            out += ',';
            if (tolerance.celsius) out += Text(*tolerance.celsius);
            out += ',';
            if (tolerance.signal) out += Text(*tolerance.signal);
        }
        out += identity + '\n';
    }
    return CsvBytes(std::move(out));
}

std::string RenderSheetCsv(const SheetModel& sheet) {
    std::string out;
    for (const SheetColumn& column : sheet.columns) out += column.csv + ",";
    out += "type,functions,reference_junction_celsius,class\n";
    std::string identity;
    for (const std::string& field : sheet.identity) identity += "," + field;
    for (const auto& row : sheet.rows) {
        for (std::size_t k = 0; k < row.size(); ++k) out += (k ? "," : "") + row[k];
        out += ",," + identity + "\n";
    }
    return CsvBytes(std::move(out));
}

namespace {

// A cell as it is, or quoted where it holds a comma, a quote or a line break.
std::string Quoted(std::string_view cell) {
    if (cell.find_first_of(",\"\n") == std::string_view::npos) return std::string(cell);
    std::string quoted = "\"";
    for (char c : cell) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::string QuotedLine(const std::vector<std::string>& cells) {
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) line += (i ? "," : "") + Quoted(cells[i]);
    return line + "\n";
}

}  // namespace

std::string RenderRecordCsv(const RecordModel& record) {
    std::string out = Quoted(record.title) + "\n";
    for (const auto& [key, value] : record.head) out += QuotedLine({key, value});
    for (const TitledGrid& grid : record.grids) {
        out += "\n" + Quoted(grid.title) + "\n" + QuotedLine(grid.head);
        for (const auto& row : grid.rows) out += QuotedLine(row);
    }
    out += "\n";
    for (const std::string& line : record.conclusion) out += Quoted(line) + "\n";
    return CsvBytes(std::move(out));
}

std::string CsvBytes(std::string csv) {
    const bool ascii = std::all_of(csv.begin(), csv.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!ascii) csv.insert(0, "\xEF\xBB\xBF");
    return csv;
}

}  // namespace fendu::table
