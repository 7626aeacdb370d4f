#include "graduation.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "fendu/boxes.h"

namespace fendu::table {
namespace {

constexpr std::string_view kCelsius = "℃";

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return AsciiLower(x) == AsciiLower(y);
           });
}

bool IsThermocouple(const Sensor& sensor) { return std::holds_alternative<TcType>(sensor); }

BoxUpdate Box(const Sensor& sensor, Direction direction, std::string_view entry) {
    if (const TcType* tc = std::get_if<TcType>(&sensor))
        return direction == Direction::kForward ? CelsiusToEmf(*tc, entry)
                                                : EmfToCelsius(*tc, entry);
    const RtdType rtd = std::get<RtdType>(sensor);
    return direction == Direction::kForward ? CelsiusToOhms(rtd, entry) : OhmsToCelsius(rtd, entry);
}

bool Accepted(const Sensor& sensor, Direction direction, std::int64_t n, int decimals) {
    return Box(sensor, direction, EntryText(n, decimals)).kind != BoxUpdate::Kind::kOutOfRange;
}

// The accepted range as the catalogue gives it, in the entry's unit.
Range CatalogueRange(const Sensor& sensor, Direction direction) {
    if (const TcType* tc = std::get_if<TcType>(&sensor))
        return direction == Direction::kForward ? TcTemperatureRange(*tc) : TcEmfRange(*tc);
    const RtdTypeInfo& info = RtdTypeData(std::get<RtdType>(sensor));
    return direction == Direction::kForward ? Range{info.t_lowest, info.t_highest}
                                            : Range{info.r_lowest, info.r_highest};
}

// --- The classic layout -------------------------------------------------------------------------

constexpr int kColumns = 10;

struct Row {
    std::string label;                             // the row's first entry
    std::array<std::string_view, kColumns> cells;  // empty: blank
};

// Entries below zero, or from zero up, each section under its own column header.
struct Section {
    std::array<std::string, kColumns> columns;
    std::vector<Row> rows;
};

// Columns on a terminal: UTF-8 code points ("℃" and "Ω" take one).
std::size_t DisplayWidth(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

void AppendPadded(std::string& out, std::string_view text, std::size_t width) {
    const std::size_t shown = DisplayWidth(text);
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

std::string Title(const Table& table) {
    const bool tc = IsThermocouple(table.sensor);
    std::string title = tc ? "Type " + std::string(SensorName(table.sensor)) + " thermocouple: "
                           : std::string(SensorName(table.sensor)) + " resistance thermometer: ";
    const std::string signal = tc ? "EMF in mV" : "resistance in Ω";
    const std::string celsius = "temperature in " + std::string(kCelsius);
    title += table.direction == Direction::kForward ? signal + " by " + celsius
                                                    : celsius + " by " + signal;
    if (tc) title += ", reference junction at 0 " + std::string(kCelsius);
    return title;
}

struct Widths {
    std::size_t label = 0;
    std::size_t cell = 0;
};

Widths MeasureWidths(std::string_view corner, const std::vector<Section>& sections) {
    Widths w{DisplayWidth(corner), 0};
    for (const Section& section : sections) {
        for (const std::string& column : section.columns)
            w.cell = std::max(w.cell, DisplayWidth(column));
        for (const Row& row : section.rows) {
            w.label = std::max(w.label, DisplayWidth(row.label));
            for (std::string_view cell : row.cells) w.cell = std::max(w.cell, cell.size());
        }
    }
    return w;
}

void TrimTrailingBlanks(std::string& out) {
    while (!out.empty() && out.back() == ' ') out.pop_back();
}

// One line of the text layout: the label, then every cell right-aligned after two blanks.
template <typename Cells>
void AppendTextLine(std::string& out, std::string_view label, const Cells& cells, const Widths& w) {
    AppendPadded(out, label, w.label);
    for (const auto& cell : cells) {
        out.append(2, ' ');
        AppendPadded(out, cell, w.cell);
    }
    TrimTrailingBlanks(out);
    out += '\n';
}

template <typename Cells>
void AppendMarkdownLine(std::string& out, std::string_view label, const Cells& cells,
                        const Widths& w) {
    out += "| ";
    AppendPadded(out, label, w.label);
    for (const auto& cell : cells) {
        out += " | ";
        AppendPadded(out, cell, w.cell);
    }
    out += " |\n";
}

std::string RenderClassic(const Table& table, const std::vector<std::string>& cells,
                          bool markdown) {
    const std::vector<Section> sections = MakeSections(table, cells);
    const std::string_view corner = EntryUnit(table.sensor, table.direction);
    const Widths w = MeasureWidths(corner, sections);
    std::string out = Title(table) + "\n";
    for (const Section& section : sections) {
        out += '\n';
        if (markdown) {
            AppendMarkdownLine(out, corner, section.columns, w);
            out += '|' + std::string(w.label + 1, '-') + ':';
            for (int j = 0; j < kColumns; ++j) out += '|' + std::string(w.cell + 1, '-') + ':';
            out += "|\n";
            for (const Row& row : section.rows) AppendMarkdownLine(out, row.label, row.cells, w);
        } else {
            AppendTextLine(out, corner, section.columns, w);
            for (const Row& row : section.rows) AppendTextLine(out, row.label, row.cells, w);
        }
    }
    return out;
}

std::string RenderCsv(const Table& table, const std::vector<std::string>& cells) {
    const std::string_view celsius = "celsius";
    const std::string_view signal = IsThermocouple(table.sensor) ? "mV" : "ohm";
    const bool forward = table.direction == Direction::kForward;
    std::string out;
    out.append(forward ? celsius : signal).append(",").append(forward ? signal : celsius);
    out += '\n';
    for (std::int64_t n = table.from; n <= table.to; ++n) {
        out += EntryText(n, table.decimals);
        out += ',';
        out += cells[static_cast<std::size_t>(n - table.from)];
        out += '\n';
    }
    return out;
}

}  // namespace

std::optional<Sensor> FindSensor(std::string_view name) {
    for (TcType type : kTcTypes)
        if (SameIgnoringCase(name, TcTypeName(type))) return type;
    for (RtdType type : kRtdTypes)
        if (SameIgnoringCase(name, RtdTypeData(type).name)) return type;
    return std::nullopt;
}

std::string_view SensorName(const Sensor& sensor) {
    if (const TcType* tc = std::get_if<TcType>(&sensor)) return TcTypeName(*tc);
    return RtdTypeData(std::get<RtdType>(sensor)).name;
}

std::string ThermocoupleNames() {
    std::string names;
    for (TcType type : kTcTypes) names.append(names.empty() ? "" : " ").append(TcTypeName(type));
    return names;
}

std::string RtdNames() {
    std::string names;
    for (RtdType type : kRtdTypes)
        names.append(names.empty() ? "" : " ").append(RtdTypeData(type).name);
    return names;
}

std::string_view EntryUnit(const Sensor& sensor, Direction direction) {
    if (direction == Direction::kForward) return kCelsius;
    return IsThermocouple(sensor) ? "mV" : "Ω";
}

std::string EntryText(std::int64_t n, int decimals) {
    // The digits of |n| (computed on the unsigned value, so the most negative n has one too),
    // with at least one before the point.
    const std::uint64_t magnitude =
        n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude);
    std::string digits(buffer.data(), result.ptr);
    const auto places = static_cast<std::size_t>(decimals);
    if (digits.size() <= places) digits.insert(0, places + 1 - digits.size(), '0');
    if (places > 0) digits.insert(digits.size() - places, 1, '.');
    return WithSign(n < 0, std::move(digits));
}

std::string CellText(const Sensor& sensor, Direction direction, std::string_view entry) {
    BoxUpdate update = Box(sensor, direction, entry);
    if (update.kind != BoxUpdate::Kind::kWrite || update.writes.empty()) return {};
    return std::move(update.writes.back().text);
}

Span AcceptedSpan(const Sensor& sensor, Direction direction, int decimals) {
    // From the catalogue's bounds to the grid points the box itself accepts: a step or two at
    // most, and exact whatever the rounding of the bound times the scale.
    const Range range = CatalogueRange(sensor, direction);
    const double scale = std::pow(10.0, decimals);
    Span span{static_cast<std::int64_t>(std::floor(range.lowest * scale)),
              static_cast<std::int64_t>(std::ceil(range.highest * scale))};
    const auto accepted = [&](std::int64_t n) { return Accepted(sensor, direction, n, decimals); };
    while (span.first < span.last && !accepted(span.first)) ++span.first;
    while (accepted(span.first - 1)) --span.first;
    while (span.last > span.first && !accepted(span.last)) --span.last;
    while (accepted(span.last + 1)) ++span.last;
    return span;
}

std::string Render(const Table& table, Format format) {
    std::vector<std::string> cells;
    cells.reserve(static_cast<std::size_t>(table.to - table.from + 1));
    for (std::int64_t n = table.from; n <= table.to; ++n)
        cells.push_back(CellText(table.sensor, table.direction, EntryText(n, table.decimals)));
    switch (format) {
        case Format::kCsv:
            return RenderCsv(table, cells);
        case Format::kMarkdown:
            return RenderClassic(table, cells, true);
        case Format::kText:
            break;
    }
    return RenderClassic(table, cells, false);
}

}  // namespace fendu::table
