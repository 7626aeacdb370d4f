// JSON for a page to draw a table from, a range of the grid's rows at a time:
//
//   {"heading":["K 型热电偶分度表　热电势 mV　参考端温度 0 ℃"],
//    "entry_unit":"℃","value_unit":"mV",
//    "sections":[{"columns":["-0","-1",...,"-9"],"rows":27},
//                {"columns":["0","1",...,"9"],"rows":138}],
//    "row_count":165,"first_row":0,
//    "rows":[{"section":0,"label":"-270","cells":["-6.458",null,...]}, ...],
//    "entries":[...], "notes":[]}
//
// A cell is its exact text ("4.096", a difference "+0.048"), "" where the entry lies in the
// table but the functions give it no value, null beyond --from .. --to. "entries" is there only
// with a tolerance class: one per entry, {"entry":"100","value":"138.506","tolerance_celsius":
// "0.35","tolerance_signal":"0.133"}, the tolerances null outside the class's range.
#include <algorithm>
#include <array>
#include <cstdio>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "render.h"
#include "worksheet.h"

namespace fendu::table {
namespace {

void AppendString(std::string& out, std::string_view text) {
    out += '"';
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            constexpr std::string_view kHex = "0123456789abcdef";
            out += "\\u00";
            out += kHex[static_cast<unsigned char>(c) >> 4];
            out += kHex[static_cast<unsigned char>(c) & 0xF];
        } else {
            out += c;
        }
    }
    out += '"';
}

template <typename Each>
void AppendList(std::string& out, std::size_t count, const Each& each) {
    out += '[';
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) out += ',';
        each(i);
    }
    out += ']';
}

void AppendStrings(std::string& out, const std::vector<std::string>& texts) {
    AppendList(out, texts.size(), [&](std::size_t i) { AppendString(out, texts[i]); });
}

void AppendOptional(std::string& out, const std::optional<FixedPoint>& value) {
    if (value) {
        AppendString(out, Text(*value));
    } else {
        out += "null";
    }
}

}  // namespace

std::string RenderJson(const TableModel& model, std::size_t first_row, std::size_t row_count) {
    std::string out = "{\"heading\":";
    AppendStrings(out, model.heading);
    out += ",\"entry_unit\":";
    AppendString(out, model.entry_unit);
    out += ",\"value_unit\":";
    AppendString(out, model.value_unit);
    out += ",\"sections\":";
    AppendList(out, model.sections.size(), [&](std::size_t s) {
        out += "{\"columns\":";
        AppendStrings(out, model.sections[s].columns);
        out += ",\"rows\":" + std::to_string(model.sections[s].rows.size()) + "}";
    });
    const std::size_t total = GridRowCount(model);
    const std::size_t first = std::min(first_row, total);
    const std::size_t last = first + std::min(row_count, total - first);
    out += ",\"row_count\":" + std::to_string(total) + ",\"first_row\":" + std::to_string(first) +
           ",\"rows\":[";
    std::size_t index = 0;
    bool any = false;
    for (std::size_t s = 0; s < model.sections.size(); ++s) {
        for (const GridRow& row : model.sections[s].rows) {
            if (index >= first && index < last) {
                if (any) out += ',';
                any = true;
                out += "{\"section\":" + std::to_string(s) + ",\"label\":";
                AppendString(out, row.label);
                out += ",\"cells\":";
                AppendList(out, row.cells.size(), [&](std::size_t k) {
                    const GridCell& cell = row.cells[k];
                    if (cell.in_span()) {
                        AppendString(out, NumberText(ValueIn(model, cell)));
                    } else {
                        out += "null";
                    }
                });
                out += '}';
            }
            ++index;
        }
    }
    out += ']';
    if (model.has_tolerance) {
        out += ",\"entries\":";
        AppendList(out, model.values.size(), [&](std::size_t i) {
            out += "{\"entry\":";
            AppendString(out, Text(EntryAt(model, i)));
            out += ",\"value\":";
            AppendString(out, NumberText(model.values[i]));
            out += ",\"tolerance_celsius\":";
            AppendOptional(out, model.tolerances[i].celsius);
            out += ",\"tolerance_signal\":";
            AppendOptional(out, model.tolerances[i].signal);
            out += '}';
        });
    }
    out += ",\"notes\":";
    AppendStrings(out, model.notes);
    out += "}\n";
    return out;
}

std::string RenderSheetJson(const std::vector<std::string>& heading,
                            const std::vector<std::string>& columns,
                            const std::vector<std::string>& units,
                            const std::vector<std::vector<std::string>>& rows) {
    std::vector<std::string> lines;
    std::copy_if(heading.begin(), heading.end(), std::back_inserter(lines),
                 [](const std::string& line) { return !line.empty(); });
    std::string out = "{\"heading\":";
    AppendStrings(out, lines);
    out += ",\"columns\":";
    AppendStrings(out, columns);
    out += ",\"units\":";
    AppendStrings(out, units);
    out += ",\"rows\":";
    AppendList(out, rows.size(), [&](std::size_t r) { AppendStrings(out, rows[r]); });
    out += "}\n";
    return out;
}

std::string RenderRefusalJson(const Refusal& refusal, Language language) {
    constexpr std::array<std::string_view, 12> kKinds = {
        "other",           "not_a_number",  "outside_range",     "off_step",
        "too_many_places", "empty",         "needs_class",       "class_by_temperature",
        "no_standard",     "outside_class", "reading_not_exact", "impossible_reading"};
    std::string out = "{\"message\":";
    AppendString(out, refusal.message);
    out += ",\"field\":";
    AppendString(out, FieldText(refusal, language));
    out += ",\"kind\":";
    AppendString(out, kKinds[static_cast<std::size_t>(refusal.kind)]);
    for (const auto& [name, value] :
         {std::pair("option", &refusal.option), std::pair("input", &refusal.input),
          std::pair("first", &refusal.first), std::pair("last", &refusal.last),
          std::pair("unit", &refusal.unit), std::pair("step", &refusal.step)}) {
        out += ",\"" + std::string(name) + "\":";
        AppendString(out, *value);
    }
    out += "}\n";
    return out;
}

std::string RenderSheetJson(const SheetModel& sheet) {
    std::vector<std::string> columns;
    std::vector<std::string> units;
    for (const SheetColumn& column : sheet.columns) {
        columns.push_back(column.head);
        units.push_back(column.unit);
    }
    return RenderSheetJson(sheet.head, columns, units, sheet.rows);
}

namespace {

// A record's text as JSON has always had it: a line break as \n, another control character as
// a blank.
std::string RecordString(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) < 0x20) {
            out += c == '\n' ? "\\n" : " ";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

std::string RecordStrings(const std::vector<std::string>& texts) {
    std::string out;
    for (std::size_t i = 0; i < texts.size(); ++i) out += (i ? ", " : "") + RecordString(texts[i]);
    return out;
}

}  // namespace

std::string RenderRecordJson(const RecordModel& record) {
    std::string out = "{\n  \"title\": " + RecordString(record.title) + ",\n  \"head\": {";
    for (std::size_t i = 0; i < record.head.size(); ++i)
        out += std::string(i ? "," : "") + "\n    " + RecordString(record.head[i].first) + ": " +
               RecordString(record.head[i].second);
    out += "\n  },\n  \"tables\": [";
    for (std::size_t t = 0; t < record.grids.size(); ++t) {
        const TitledGrid& grid = record.grids[t];
        out += std::string(t ? "," : "") + "\n    {\"title\": " + RecordString(grid.title) +
               ", \"head\": [" + RecordStrings(grid.head) + "], \"rows\": [";
        for (std::size_t r = 0; r < grid.rows.size(); ++r)
            out += std::string(r ? "," : "") + "\n      [" + RecordStrings(grid.rows[r]) + "]";
        out += "]}";
    }
    out += "\n  ],\n  \"conclusion\": [" + RecordStrings(record.conclusion) + "],\n  \"points\": [";
    for (std::size_t i = 0; i < record.figures.size(); ++i) {
        const RecordModel::Figures& f = record.figures[i];
        out += std::string(i ? "," : "") + "\n    {\"nominal\": " + f.nominal +
               ", \"actual\": " + f.actual + ", \"deviation\": " + f.deviation +
               ", \"correction\": " + f.correction + ", \"expanded\": " + f.expanded +
               ", \"k\": " + f.k + ", \"tolerance\": " + f.tolerance +
               ", \"pass\": " + (f.pass ? "true" : "false") + "}";
    }
    out += "\n  ],\n  \"pass\": " + std::string(record.pass ? "true" : "false") + "\n}\n";
    return out;
}

}  // namespace fendu::table
