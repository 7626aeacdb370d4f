// Text, markdown and CSV read back hold the same cells, for every entry of every type against
// the core's box call.
#include "table_test.h"

namespace fendu::table {
namespace {

// --- Reading the formats back
// ----------------------------------------------------------------------

// An entry as typed, written independently of the program: fixed notation at the step's places.
std::string EntryOf(std::int64_t n, int decimals) {
    char buffer[32];
    const double value = static_cast<double>(n) / std::pow(10.0, decimals);
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return std::string(buffer, result.ptr);
}

// Every position of a classic layout: grid point to cell (empty for a blank cell). A grid point
// met twice (zero, in both sections) must read the same both times.
using Cells = std::map<std::int64_t, std::string>;

void Record(Cells& cells, std::int64_t n, const std::string& cell) {
    const auto [it, inserted] = cells.emplace(n, cell);
    EXPECT_TRUE(inserted || it->second == cell) << "grid point " << n << " reads twice";
}

// The text layout, read by column positions: each head ends where its column ends, and the label
// column ends one column's spacing before the first. Each page's heading (up to its first blank
// line) is skipped.
Cells ReadText(const std::string& text, int decimals) {
    Cells cells;
    std::vector<std::size_t> ends;   // of the cell columns
    std::vector<std::string> heads;  // the column heads
    std::size_t label_end = 0;
    bool heading = true;
    for (std::string line : Lines(text)) {
        if (line.starts_with('\f')) heading = true;
        if (heading) {
            heading = !line.empty();
            continue;
        }
        if (line.empty()) {
            ends.clear();
            continue;
        }
        if (ends.empty()) {  // a block's heads, after the corner's "mV" if it has one
            heads.clear();
            for (std::size_t pos = 0; pos < line.size();) {
                const std::size_t begin = line.find_first_not_of(' ', pos);
                const std::size_t end = std::min(line.find(' ', begin), line.size());
                if (line.substr(begin, end - begin) != "mV") {
                    ends.push_back(end);
                    heads.push_back(line.substr(begin, end - begin));
                }
                pos = end;
            }
            EXPECT_TRUE(ends.size() == 10u || ends.size() == 5u) << line;
            label_end = ends[0] - (ends[1] - ends[0]);
            continue;
        }
        const std::string label = Trimmed(line.substr(0, label_end));
        for (std::size_t j = 0; j < ends.size(); ++j) {
            const std::size_t begin = j == 0 ? label_end : ends[j - 1];
            const std::string cell =
                begin < line.size() ? Trimmed(line.substr(begin, ends[j] - begin)) : "";
            Record(cells, GridPoint(label, decimals) + GridPoint(heads[j], decimals), cell);
        }
        EXPECT_LE(line.size(), ends.back()) << line;
    }
    return cells;
}

std::vector<std::string> MarkdownCells(const std::string& line) {
    std::vector<std::string> cells;
    std::size_t begin = 1;
    for (std::size_t bar; (bar = line.find('|', begin)) != std::string::npos; begin = bar + 1)
        cells.push_back(Trimmed(std::string_view(line).substr(begin, bar - begin)));
    return cells;
}

Cells ReadMarkdown(const std::string& text, int decimals) {
    const std::vector<std::string> lines = Lines(text);
    Cells cells;
    std::vector<std::string> heads;
    for (std::size_t i = 2; i < lines.size(); ++i) {
        if (lines[i].empty()) {
            heads.clear();
            continue;
        }
        EXPECT_TRUE(lines[i].starts_with("| ") && lines[i].ends_with(" |")) << lines[i];
        const std::vector<std::string> row = MarkdownCells(lines[i]);
        EXPECT_EQ(row.size(), 11u) << lines[i];
        if (heads.empty()) {
            heads = row;
            const std::vector<std::string> rule = MarkdownCells(lines[++i]);
            EXPECT_EQ(rule.size(), 11u);
            for (const std::string& r : rule)
                EXPECT_EQ(r.find_first_not_of('-'), r.size() - 1) << lines[i];
            continue;
        }
        for (std::size_t j = 1; j < row.size(); ++j)
            Record(cells, GridPoint(row[0], decimals) + GridPoint(heads[j], decimals), row[j]);
    }
    return cells;
}

// CSV: every entry of the table once, in ascending order.
Cells ReadCsv(const std::string& text, int decimals, std::string_view header) {
    const std::vector<std::string> lines = Lines(text);
    EXPECT_EQ(WithoutIdentity(lines.at(0)), header);
    Cells cells;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string line = WithoutIdentity(lines[i]);
        const std::size_t comma = line.find(',');
        EXPECT_NE(comma, std::string::npos) << line;
        EXPECT_EQ(line.find(',', comma + 1), std::string::npos) << line;
        const std::int64_t n = GridPoint(line.substr(0, comma), decimals);
        if (!cells.empty()) {
            EXPECT_EQ(n, cells.rbegin()->first + 1) << line;
        }
        cells[n] = line.substr(comma + 1);
    }
    return cells;
}

// Positions of a layout that hold a value; blank ones are left out.
Cells Filled(const Cells& cells) {
    Cells filled;
    for (const auto& [n, cell] : cells)
        if (!cell.empty()) filled.emplace(n, cell);
    return filled;
}

struct FormatCase {
    std::vector<std::string_view> args;
    int decimals;
    const char* csv_header;
};

TEST(Formats, TextMarkdownAndCsvHoldTheSameCells) {
    const FormatCase cases[] = {
        {{"K"}, 0, "celsius,mV"},
        {{"B", "--to", "300"}, 0, "celsius,mV"},
        {{"Pt100", "--step", "0.1"}, 1, "celsius,ohm"},
        {{"E", "--reverse", "--step", "0.01"}, 2, "mV,celsius"},
        {{"Pt1000", "--reverse", "--step", "0.1", "--to", "300"}, 1, "ohm,celsius"},
        {{"T", "--reverse", "--step", "0.001", "--from", "-0.5", "--to", "0.5"}, 3, "mV,celsius"},
    };
    for (const FormatCase& c : cases) {
        std::vector<std::string_view> args = c.args;
        const std::string text = Output(args);
        args.insert(args.end(), {"--format", "markdown"});
        const std::string markdown = Output(args);
        args.back() = "csv";
        const std::string csv = Output(args);
        const Cells from_csv = ReadCsv(csv, c.decimals, c.csv_header);
        EXPECT_EQ(Filled(ReadText(text, c.decimals)), Filled(from_csv)) << c.args[0];
        EXPECT_EQ(Filled(ReadMarkdown(markdown, c.decimals)), Filled(from_csv)) << c.args[0];
        EXPECT_EQ(Lines(text).front(), Lines(markdown).front());
    }
}

// --- Every cell of every type, against the core's box call ---------------------------------------

struct Sweep {
    Sensor sensor;
    bool reverse;
    int decimals;
    const char* step;
};

std::string ShownByBox(const Sensor& sensor, bool reverse, std::string_view entry) {
    BoxUpdate update;
    if (const TcType* tc = std::get_if<TcType>(&sensor)) {
        update = reverse ? EmfToCelsius(*tc, entry) : CelsiusToEmf(*tc, entry);
    } else {
        const RtdType rtd = std::get<RtdType>(sensor);
        update = reverse ? OhmsToCelsius(rtd, entry) : CelsiusToOhms(rtd, entry);
    }
    if (update.kind == BoxUpdate::Kind::kOutOfRange) return "<out of range>";
    return update.writes.empty() ? "" : update.writes.back().text;
}

// The whole default table of a type at a step: every position holds what the box shows for its
// entry, blank where the box writes nothing or the entry is out of range, and the table ends
// exactly where the box's values do.
void ExpectEveryCell(const Sweep& sweep) {
    const std::string name(SensorName(sweep.sensor));
    std::vector<std::string_view> args = {name, "--step", sweep.step};
    if (sweep.reverse) args.push_back("--reverse");
    const Cells cells = ReadText(Output(args), sweep.decimals);
    ASSERT_FALSE(cells.empty());
    std::int64_t first = 0;
    std::int64_t last = 0;
    bool any = false;
    int mismatches = 0;
    for (const auto& [n, cell] : cells) {
        const std::string shown =
            ShownByBox(sweep.sensor, sweep.reverse, EntryOf(n, sweep.decimals));
        if (shown == "<out of range>") {
            EXPECT_EQ(cell, "") << name << " " << EntryOf(n, sweep.decimals);
            continue;
        }
        if (!any) first = n;
        last = n;
        any = true;
        if (cell != shown && ++mismatches <= 5)
            ADD_FAILURE() << name << (sweep.reverse ? " reverse " : " ")
                          << EntryOf(n, sweep.decimals) << ": table " << cell << ", box " << shown;
    }
    EXPECT_EQ(mismatches, 0) << name;
    // Every entry with a value is in the table: the box gives none beyond its two ends.
    ASSERT_TRUE(any) << name;
    for (const std::int64_t beyond : {first - 1, last + 1}) {
        const std::string shown =
            ShownByBox(sweep.sensor, sweep.reverse, EntryOf(beyond, sweep.decimals));
        EXPECT_TRUE(shown.empty() || shown == "<out of range>") << name << ": " << shown;
    }
}

TEST(EveryCell, ThermocouplesByTheDegree) {
    for (TcType type : kTcTypes) ExpectEveryCell({type, false, 0, "1"});
}

TEST(EveryCell, ResistanceThermometersByTheTenth) {
    for (RtdType type : kRtdTypes) ExpectEveryCell({type, false, 1, "0.1"});
}

// Reverse at ten times the finest step, which has ten times the cells through the same code.
TEST(EveryCell, ThermocouplesByTheHundredthOfAMillivolt) {
    for (TcType type : kTcTypes) ExpectEveryCell({type, true, 2, "0.01"});
}

TEST(EveryCell, ResistanceThermometersByTheTenthOfAnOhm) {
    for (RtdType type : kRtdTypes) ExpectEveryCell({type, true, 1, "0.1"});
}

}  // namespace
}  // namespace fendu::table
