#include "graduation.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "fendu/boxes.h"
#include "tolerance.h"

namespace fendu::table {
namespace {

int Places(Direction direction) { return direction == Direction::kForward ? 3 : 2; }

// A difference with its sign, "+0.048", "-0.016", "0.000".
std::string SignedText(std::int64_t n, int decimals) {
    return (n > 0 ? "+" : "") + EntryText(n, decimals);
}

// The booklet's value less the standard's, where both have one.
std::optional<std::int64_t> Difference(const Table& table, std::int64_t n) {
    const std::optional<std::int64_t> booklet =
        Value(table.sensor, Functions::kBooklet, table.direction, n, table.decimals,
              table.reference_junction);
    const std::optional<std::int64_t> standard =
        Value(table.sensor, Functions::kStandard, table.direction, n, table.decimals,
              table.reference_junction);
    if (!booklet || !standard) return std::nullopt;
    return *booklet - *standard;
}

// The closing line of a comparison: the difference worth the most degrees, forward through the
// standard's slope there, with sign and where.
std::string WorstDifferenceLine(const Table& table) {
    const bool zh = table.language == Language::kChinese;
    const bool forward = table.direction == Direction::kForward;
    std::optional<std::int64_t> worst_at;
    double worst = 0.0;
    std::int64_t worst_difference = 0;
    for (std::int64_t n = table.from; n <= table.to; ++n) {
        const std::optional<std::int64_t> difference = Difference(table, n);
        if (!difference) continue;
        const double t = static_cast<double>(n) / static_cast<double>(PowerOfTen(table.decimals));
        const double degrees = forward ? static_cast<double>(*difference) / 1000.0 /
                                             Slope(table.sensor, Functions::kStandard, t)
                                       : static_cast<double>(*difference) / 100.0;
        if (!worst_at || std::fabs(degrees) > std::fabs(worst)) {
            worst_at = n;
            worst = degrees;
            worst_difference = *difference;
        }
    }
    if (!worst_at)
        return zh ? "没有两种函数都给出值的条目" : "no entry has a value from both functions";
    const std::string degrees =
        SignedText(std::llround(worst * 100.0), 2) + " " + std::string(kCelsius);
    const std::string at = EntryText(*worst_at, table.decimals) + " " +
                           std::string(EntryUnit(table.sensor, table.direction));
    const std::string signal = forward
                                   ? "，" + SignedText(worst_difference, 3) + " " +
                                         std::string(EntryUnit(table.sensor, Direction::kReverse))
                                   : std::string();
    if (zh) return "最大差值：" + degrees + "（" + at + signal + "）";
    return "worst difference: " + degrees + " at " + at +
           (forward ? " (" + signal.substr(std::string_view("，").size()) + ")" : "");
}

// --- The classic layout -------------------------------------------------------------------------

constexpr int kColumns = 10;
constexpr int kHalf = kColumns / 2;

struct Row {
    std::string label;                             // the row's first entry
    std::array<std::string_view, kColumns> cells;  // empty: blank
    std::array<bool, kColumns> in_span{};          // the column's entry lies in from .. to
};

// Entries below zero, or from zero up, each section under its own column header.
struct Section {
    std::array<std::string, kColumns> columns;
    std::vector<Row> rows;
};

// Markdown is read rendered, not on a terminal: its columns are padded by code points.
std::size_t CodePoints(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

void AppendPadded(std::string& out, std::string_view text, std::size_t width,
                  std::size_t (*measure)(std::string_view) = DisplayWidth) {
    const std::size_t shown = measure(text);
    if (shown < width) out.append(width - shown, ' ');
    out.append(text);
}

std::string WithSign(bool negative, std::string magnitude) {
    if (negative) magnitude.insert(0, 1, '-');
    return magnitude;
}

// The label of the row holding grid points 10 * row .. 10 * row + 9 (or their negatives).
std::string RowLabel(std::int64_t row, int decimals, bool negative) {
    std::string magnitude =
        decimals == 0 ? EntryText(row * kColumns, 0) : EntryText(row, decimals - 1);
    return WithSign(negative, std::move(magnitude));
}

// One section: the grid points first .. last, all on one side of zero (zero on either side),
// their cells at cells[n - table_from].
Section MakeSection(std::int64_t first, std::int64_t last, bool negative, int decimals,
                    std::int64_t table_from, const std::vector<std::string>& cells) {
    Section section;
    for (int j = 0; j < kColumns; ++j)
        section.columns[static_cast<std::size_t>(j)] = WithSign(negative, EntryText(j, decimals));
    // Rows and columns count away from zero: m is the distance of a grid point from zero.
    const std::int64_t sign = negative ? -1 : 1;
    const std::int64_t m_low = std::min(first * sign, last * sign);
    const std::int64_t m_high = std::max(first * sign, last * sign);
    for (std::int64_t row = m_low / kColumns; row <= m_high / kColumns; ++row) {
        Row& r = section.rows.emplace_back(Row{RowLabel(row, decimals, negative), {}});
        for (int j = 0; j < kColumns; ++j) {
            const std::int64_t m = row * kColumns + j;
            if (m < m_low || m > m_high) continue;
            r.in_span[static_cast<std::size_t>(j)] = true;
            r.cells[static_cast<std::size_t>(j)] =
                cells[static_cast<std::size_t>(m * sign - table_from)];
        }
    }
    // Below zero the most negative row comes first, as temperature rises down the page.
    if (negative) std::reverse(section.rows.begin(), section.rows.end());
    return section;
}

std::vector<Section> MakeSections(const Table& table, const std::vector<std::string>& cells) {
    std::vector<Section> sections;
    if (table.from < 0)
        sections.push_back(MakeSection(table.from, std::min<std::int64_t>(table.to, 0), true,
                                       table.decimals, table.from, cells));
    if (table.from >= 0 || table.to > 0)
        sections.push_back(MakeSection(std::max<std::int64_t>(table.from, 0), table.to, false,
                                       table.decimals, table.from, cells));
    return sections;
}

// What the title adds on the functions: nothing for the booklet, the standard's edition, or
// what a comparison subtracts.
std::string FunctionsLine(const Table& table) {
    if (!table.compare && table.functions == Functions::kBooklet) return {};
    const std::string text = FunctionsText(table, table.language);
    return table.language == Language::kChinese && !table.compare ? "依据 " + text : text;
}

std::string Title(const Table& table) {
    const bool tc = IsThermocouple(table.sensor);
    const bool forward = table.direction == Direction::kForward;
    const std::string name(SensorName(table.sensor));
    const std::string junction =
        PlainDecimal(table.reference_junction, 2) + " " + std::string(kCelsius);
    const std::string functions = FunctionsLine(table);
    if (table.language == Language::kChinese) {
        std::string title = tc ? name + " 型热电偶分度表" : name + " 热电阻分度表";
        if (!forward) title += "（反查）";
        title += forward ? (tc ? "　热电势 mV" : "　电阻 Ω") : "　温度 " + std::string(kCelsius);
        if (tc) title += "　参考端温度 " + junction;
        if (!functions.empty()) title += "　" + functions;
        return title;
    }
    std::string title =
        tc ? "Type " + name + " thermocouple: " : name + " resistance thermometer: ";
    const std::string signal = tc ? "EMF in mV" : "resistance in Ω";
    const std::string celsius = "temperature in " + std::string(kCelsius);
    title += forward ? signal + " by " + celsius : celsius + " by " + signal;
    if (tc) title += ", reference junction " + junction;
    if (!functions.empty()) title += ", " + functions;
    return title;
}

struct Widths {
    std::size_t label = 0;
    std::size_t cell = 0;
};

Widths MeasureWidths(std::string_view corner, const std::vector<Section>& sections,
                     std::size_t (*measure)(std::string_view) = DisplayWidth) {
    Widths w{measure(corner), 0};
    for (const Section& section : sections) {
        for (const std::string& column : section.columns)
            w.cell = std::max(w.cell, measure(column));
        for (const Row& row : section.rows) {
            w.label = std::max(w.label, measure(row.label));
            for (std::string_view cell : row.cells) w.cell = std::max(w.cell, cell.size());
        }
    }
    return w;
}

void TrimTrailingBlanks(std::string& out) {
    while (!out.empty() && out.back() == ' ') out.pop_back();
}

// One line of the text layout: the label, then every cell right-aligned after `gap` blanks.
template <typename Cells>
std::string TextLine(std::string_view label, const Cells& cells, const Widths& w,
                     std::size_t gap = 2) {
    std::string out;
    AppendPadded(out, label, w.label);
    for (const auto& cell : cells) {
        out.append(gap, ' ');
        AppendPadded(out, cell, w.cell);
    }
    TrimTrailingBlanks(out);
    return out;
}

template <typename Cells>
void AppendMarkdownLine(std::string& out, std::string_view label, const Cells& cells,
                        const Widths& w) {
    out += "| ";
    AppendPadded(out, label, w.label, CodePoints);
    for (const auto& cell : cells) {
        out += " | ";
        AppendPadded(out, cell, w.cell, CodePoints);
    }
    out += " |\n";
}

std::string RenderMarkdown(const Table& table, const std::vector<std::string>& cells) {
    const std::vector<Section> sections = MakeSections(table, cells);
    const std::string_view corner = EntryUnit(table.sensor, table.direction);
    const Widths w = MeasureWidths(corner, sections, CodePoints);
    std::string out;
    for (const std::string& line : Heading(table)) out += line + "\n";
    for (const Section& section : sections) {
        out += '\n';
        AppendMarkdownLine(out, corner, section.columns, w);
        out += '|' + std::string(w.label + 1, '-') + ':';
        for (int j = 0; j < kColumns; ++j) out += '|' + std::string(w.cell + 1, '-') + ':';
        out += "|\n";
        for (const Row& row : section.rows) AppendMarkdownLine(out, row.label, row.cells, w);
    }
    return out;
}

// The lines a row of a block takes: a row may hold several, kept on one page.
std::size_t LineCount(std::string_view row) {
    return static_cast<std::size_t>(std::count(row.begin(), row.end(), '\n')) + 1;
}

std::string RenderText(const Table& table, const std::vector<std::string>& cells) {
    const std::vector<Section> sections = MakeSections(table, cells);
    // The corner names the unit only when it is plain ASCII ("mV"): "℃" and "Ω" are of ambiguous
    // width and would shift the columns under a CJK font. The title names them.
    const std::string_view unit = EntryUnit(table.sensor, table.direction);
    const std::string_view corner = unit == "mV" ? unit : "";
    const Widths w = MeasureWidths(corner, sections);
    const auto width = static_cast<std::size_t>(table.width);
    // Ten columns two blanks apart, else one blank apart, else two halves.
    const auto fits = [&](std::size_t gap) { return w.label + kColumns * (gap + w.cell) <= width; };
    const bool halves = !fits(1);
    const std::size_t gap = fits(2) || halves ? 2 : 1;

    std::vector<PageBlock> blocks;
    for (const Section& section : sections) {
        for (int half = 0; half < (halves ? 2 : 1); ++half) {
            const auto first = static_cast<std::ptrdiff_t>(halves ? half * kHalf : 0);
            const std::ptrdiff_t count = halves ? kHalf : kColumns;
            const auto slice = [&](const auto& all) {
                return std::span(all.begin() + first, static_cast<std::size_t>(count));
            };
            // A half holds the rows from the first to the last with an entry of the table in
            // its columns; a half with none is left out.
            const auto in_span = [&](const Row& row) {
                const auto columns = slice(row.in_span);
                return std::find(columns.begin(), columns.end(), true) != columns.end();
            };
            const auto begin = std::find_if(section.rows.begin(), section.rows.end(), in_span);
            const auto end =
                std::find_if(section.rows.rbegin(), section.rows.rend(), in_span).base();
            if (begin >= end) continue;
            PageBlock& block = blocks.emplace_back();
            block.heads = {TextLine(corner, slice(section.columns), w, gap)};
            for (auto row = begin; row != end; ++row)
                block.rows.push_back(TextLine(row->label, slice(row->cells), w, gap));
        }
    }

    std::vector<std::string> top;
    for (const std::string& line : Heading(table))
        for (std::string& part : Wrap(line, width)) top.push_back(std::move(part));
    if (table.compare) blocks.push_back({{}, {WorstDifferenceLine(table)}});
    return Paginate(top, blocks, table.page_length, table.language);
}

// The tolerance columns of one entry: the tolerance in degrees and in the sensor's unit, both
// empty outside the class's range.
struct ToleranceCells {
    std::string celsius;
    std::string signal;
};

ToleranceCells ToleranceOf(const Table& table, const ToleranceClass& tolerance, std::int64_t n) {
    const std::int64_t tenths = table.decimals == 0 ? n * 10 : n;
    const std::optional<std::int64_t> e5 = ToleranceAt(tolerance, tenths);
    if (!e5) return {};
    return {ToleranceText(*e5), ToleranceInSignal(table.sensor, table.functions, tenths, *e5)};
}

// Markdown with a tolerance class: one entry a row, its value and its two tolerance columns.
std::string RenderMarkdownList(const Table& table, const std::vector<std::string>& cells,
                               const ToleranceClass& tolerance) {
    const std::string signal(IsThermocouple(table.sensor) ? "mV" : "Ω");
    std::vector<std::array<std::string, 4>> rows = {
        {std::string(kCelsius), signal, "±" + std::string(kCelsius), "±" + signal}};
    for (std::int64_t n = table.from; n <= table.to; ++n) {
        ToleranceCells t = ToleranceOf(table, tolerance, n);
        rows.push_back({EntryText(n, table.decimals),
                        cells[static_cast<std::size_t>(n - table.from)], std::move(t.celsius),
                        std::move(t.signal)});
    }
    std::array<std::size_t, 4> widths{};
    for (const auto& row : rows)
        for (std::size_t k = 0; k < 4; ++k) widths[k] = std::max(widths[k], CodePoints(row[k]));
    std::string out;
    for (const std::string& line : Heading(table)) out += line + "\n";
    out += '\n';
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t k = 0; k < 4; ++k) {
            out += k == 0 ? "| " : " | ";
            AppendPadded(out, rows[r][k], widths[k], CodePoints);
        }
        out += " |\n";
        if (r == 0) {
            for (std::size_t k = 0; k < 4; ++k) out += '|' + std::string(widths[k] + 1, '-') + ':';
            out += "|\n";
        }
    }
    return out;
}

// CSV: every row carries what the table is, so that a spreadsheet reads it as it stands and two
// files cannot be told apart only by their names.
std::string RenderCsv(const Table& table, const std::vector<std::string>& cells,
                      const std::optional<ToleranceClass>& tolerance) {
    const std::string_view celsius = "celsius";
    const std::string_view signal = IsThermocouple(table.sensor) ? "mV" : "ohm";
    const bool forward = table.direction == Direction::kForward;
    std::string out;
    out.append(forward ? celsius : signal).append(",").append(forward ? signal : celsius);
    if (tolerance) out.append(",tolerance_celsius,tolerance_").append(signal);
    out += ",type,direction,functions,reference_junction_celsius,class\n";
    const std::string identity =
        "," + std::string(SensorName(table.sensor)) + "," + (forward ? "forward" : "reverse") +
        "," + FunctionsText(table, Language::kEnglish) + "," +
        (IsThermocouple(table.sensor) ? PlainDecimal(table.reference_junction, 2) : std::string()) +
        "," + table.tolerance;
    for (std::int64_t n = table.from; n <= table.to; ++n) {
        out += EntryText(n, table.decimals);
        out += ',';
        out += cells[static_cast<std::size_t>(n - table.from)];
        if (tolerance) {
            const ToleranceCells t = ToleranceOf(table, *tolerance, n);
            out += ',' + t.celsius + ',' + t.signal;
        }
        out += identity + '\n';
    }
    return out;
}

}  // namespace

std::string FunctionsText(const Table& table, Language language) {
    const std::string standard(FunctionsName(table.sensor, Functions::kStandard));
    const bool zh = language == Language::kChinese;
    if (table.compare) return (zh ? "分度手册减 " : "booklet minus ") + standard;
    if (table.functions == Functions::kStandard) return standard;
    return zh ? "分度手册" : std::string(FunctionsName(table.sensor, Functions::kBooklet));
}

std::vector<std::string> Heading(const Table& table) {
    std::vector<std::string> lines = {Title(table)};
    if (!table.tolerance.empty())
        if (const auto tolerance = FindToleranceClass(table.sensor, table.tolerance))
            lines.push_back(ToleranceLine(*tolerance, table.language));
    return lines;
}

std::vector<std::string> Wrap(std::string_view text, std::size_t width) {
    std::vector<std::string> words;
    while (!text.empty()) {
        const std::size_t blank = text.find(' ');
        const std::string_view word = text.substr(0, blank);
        text.remove_prefix(blank == std::string_view::npos ? text.size() : blank + 1);
        // "℃" stays with its number, an edition with its "IEC".
        if (!words.empty() && (word.starts_with(kCelsius) || words.back().ends_with("IEC"))) {
            words.back().append(" ").append(word);
        } else {
            words.emplace_back(word);
        }
    }
    std::vector<std::string> lines;
    for (const std::string& word : words) {
        if (lines.empty()) {
            lines.push_back(word);
        } else if (DisplayWidth(lines.back()) + 1 + DisplayWidth(word) <= width) {
            lines.back().append(" ").append(word);
        } else {
            lines.push_back("  " + word);
        }
    }
    return lines;
}

std::optional<Sensor> FindSensor(std::string_view name) {
    return FindType(name, NameMatch::kIgnoringCase);
}

std::string ThermocoupleNames() {
    std::string names;
    for (TcType type : kTcTypes) names.append(names.empty() ? "" : " ").append(TypeData(type).name);
    return names;
}

std::string RtdNames() {
    std::string names;
    for (RtdType type : kRtdTypes)
        names.append(names.empty() ? "" : " ").append(TypeData(type).name);
    return names;
}

std::size_t DisplayWidth(std::string_view text) {
    std::size_t columns = 0;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            ++columns;
        } else if ((byte & 0xC0) != 0x80) {
            columns += 2;  // the first byte of a non-ASCII character
        }
    }
    return columns;
}

std::string Cell(const Table& table, std::int64_t n) {
    if (!table.compare)
        return ValueText(table.sensor, table.functions, table.direction, n, table.decimals,
                         table.reference_junction);
    const std::optional<std::int64_t> difference = Difference(table, n);
    return difference ? SignedText(*difference, Places(table.direction)) : std::string();
}

std::string PageNumber(int page, int pages, Language language) {
    const std::string x = std::to_string(page);
    const std::string y = std::to_string(pages);
    return language == Language::kChinese ? "第 " + x + " 页，共 " + y + " 页"
                                          : "page " + x + " of " + y;
}

std::string Paginate(const std::vector<std::string>& top, const std::vector<PageBlock>& blocks,
                     int page_length, Language language) {
    const auto length = static_cast<std::size_t>(page_length);
    // Laid out first, so that every page can say how many there are; the number goes below the
    // top, where pages are numbered at all.
    const std::size_t top_lines = top.size() + (length > 0 ? 1 : 0);
    std::vector<std::vector<std::string>> pages;
    std::size_t on_page = 0;
    const auto new_page = [&] {
        pages.emplace_back(top);
        on_page = top_lines;
    };
    const auto fits = [&](std::size_t lines) { return length == 0 || on_page + lines <= length; };
    const auto emit = [&](const std::string& line) {
        pages.back().push_back(line);
        on_page += LineCount(line);
    };
    const auto emit_heads = [&](const PageBlock& block) {
        emit("");
        for (const std::string& head : block.heads) emit(head);
    };
    new_page();
    for (const PageBlock& block : blocks) {
        // A blank, the heads and at least one row.
        const std::size_t opening =
            1 + block.heads.size() + (block.rows.empty() ? 0 : LineCount(block.rows.front()));
        if (!fits(opening)) new_page();
        emit_heads(block);
        for (const std::string& row : block.rows) {
            if (!fits(LineCount(row))) {
                new_page();
                emit_heads(block);
            }
            emit(row);
        }
    }
    std::string out;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        if (p > 0) out += '\f';
        for (std::size_t i = 0; i < pages[p].size(); ++i) {
            if (length > 0 && i == top.size())
                out +=
                    PageNumber(static_cast<int>(p + 1), static_cast<int>(pages.size()), language) +
                    "\n";
            out += pages[p][i] + "\n";
        }
        if (length > 0 && pages[p].size() == top.size())
            out += PageNumber(static_cast<int>(p + 1), static_cast<int>(pages.size()), language) +
                   "\n";
    }
    return out;
}

std::string Render(const Table& table, Format format) {
    std::vector<std::string> cells;
    cells.reserve(static_cast<std::size_t>(table.to - table.from + 1));
    for (std::int64_t n = table.from; n <= table.to; ++n) cells.push_back(Cell(table, n));
    const std::optional<ToleranceClass> tolerance =
        table.tolerance.empty() ? std::nullopt : FindToleranceClass(table.sensor, table.tolerance);
    switch (format) {
        case Format::kCsv:
            return RenderCsv(table, cells, tolerance);
        case Format::kMarkdown:
            return (tolerance ? RenderMarkdownList(table, cells, *tolerance)
                              : RenderMarkdown(table, cells)) +
                   (table.compare ? "\n" + WorstDifferenceLine(table) + "\n" : std::string());
        case Format::kText:
            break;
    }
    return RenderText(table, cells);
}

}  // namespace fendu::table
