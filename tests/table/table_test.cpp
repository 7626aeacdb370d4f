// fendu-table's tables: every cell is what the window shows for that entry, laid out the way a
// printed graduation table is, and the three formats carry the same cells.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "command_line.h"
#include "fendu/boxes.h"
#include "graduation.h"

namespace fendu::table {
namespace {

// The output for a command line (the arguments after the program's name).
std::string Output(const std::vector<std::string_view>& arguments) {
    const Invocation invocation = ParseCommandLine(arguments);
    EXPECT_EQ(invocation.action, Invocation::Action::kTable) << invocation.error;
    return Render(invocation.table, invocation.format);
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// --- Spot cells: the texts the window shows for these entries ------------------------------------

struct SpotCell {
    const char* type;
    const char* step;  // the table's step; a cell's entry is written with its decimals
    bool reverse;
    const char* entry;
    const char* shown;  // empty: the window writes nothing (a gap)
};

// clang-format off
constexpr SpotCell kSpotCells[] = {
    // The range ends of every thermocouple, and the degree the issue names.
    {"K", "1", false, "100",   "4.095"},
    {"S", "1", false, "-50",   "-0.236"}, {"S", "1", false, "1799", "19.168"},
    {"R", "1", false, "-50",   "-0.227"}, {"R", "1", false, "1775", "21.192"},
    {"B", "1", false, "1820",  "13.820"},
    {"K", "1", false, "-150",  "-4.917"}, {"K", "1", false, "1372", "54.873"},
    {"N", "1", false, "-200",  "-3.991"}, {"N", "1", false, "1372", "50.084"},
    {"E", "1", false, "-270",  "-9.835"}, {"E", "1", false, "1000", "76.372"},
    {"J", "1", false, "-210",  "-8.095"}, {"J", "1", false, "1200", "69.553"},
    {"T", "1", false, "-270",  "-6.258"}, {"T", "1", false, "400",  "20.872"},
    // Seams, the microvolt rows of S, the order of evaluation, B's gap and fixed text.
    {"S", "1", false, "100",   "0.645"},  {"S", "1", false, "630",  "5.544"},
    {"S", "1", false, "631",   "5.554"},  {"S", "1", false, "1130", "11.110"},
    {"R", "1", false, "40",    "0.232"},  {"R", "1", false, "1550", "18.152"},
    {"B", "1", false, "500",   "1.242"},  {"B", "1", false, "1000", "4.840"},
    {"K", "1", false, "30",    "1.203"},  {"K", "1", false, "1170", "47.724"},
    {"E", "1", false, "300",   "21.035"}, {"J", "1", false, "900",  "51.876"},
    {"K", "1", false, "-1",    "-0.040"}, {"N", "1", false, "500",  "16.748"},
    {"T", "1", false, "270",   "13.139"}, {"J", "1", false, "-1",   "-0.050"},
    {"B", "1", false, "0",     ""},       {"B", "1", false, "49",   ""},
    {"B", "1", false, "50",    "0.002"},  {"B", "1", false, "51",   "0.002"},
    // Resistance thermometers: range ends, seams, the last of two writes at a shared bound.
    {"Pt10",   "1",   false, "850",   "39.048"},   {"Pt10",  "1", false, "0",    "10.000"},
    {"Pt10",   "1",   false, "-100",  "6.226"},    {"Pt100", "1", false, "660",  "332.791"},
    {"Pt100",  "1",   false, "-200",  "18.520"},   {"Pt100", "1", false, "-100", "60.263"},
    {"Pt100",  "0.1", false, "100.0", "138.510"},  {"Pt1000", "1", false, "760", "3636.666"},
    {"Pt1000", "1",   false, "150",   "1573.252"}, {"Cu10",  "1", false, "25",   "11.071"},
    {"Cu50",   "1",   false, "150",   "82.141"},   {"Cu100", "1", false, "150",  "164.263"},
    {"BA1",    "1",   false, "100",   "63.986"},   {"BA1",   "1", false, "400",  "114.716"},
    {"BA2",    "1",   false, "0",     "100.000"},  {"BA2",   "1", false, "650",  "333.247"},
    {"G53",    "1",   false, "50",    "64.346"},   {"G53",   "1", false, "100",  "75.684"},
    {"Pt500",  "1",   false, "850",   "1952.405"}, {"Pt800", "1", false, "-150", "317.764"},
    {"Pt800",  "1",   false, "600",   "2509.664"},
    // Reverse, thermocouples.
    {"S", "0.001", true, "-0.236", "-50.01"},  {"S", "0.001", true, "0.645", "100.01"},
    {"S", "0.001", true, "0.646",  "100.04"},  {"S", "0.001", true, "19.168", "1798.97"},
    {"R", "0.001", true, "0.054",  "10.00"},   {"R", "0.001", true, "21.192", "1774.99"},
    {"B", "0.001", true, "0.000",  ""},        {"B", "0.001", true, "13.819", "1819.90"},
    {"B", "0.001", true, "13.820", "1819.99"}, {"K", "0.001", true, "-4.917", "-150.00"},
    {"K", "0.001", true, "4.096",  "99.72"},   {"K", "0.001", true, "54.873", "1372.05"},
    {"K", "0.001", true, "-0.001", "-0.01"},   {"J", "0.001", true, "-8.095", "-210.00"},
    {"J", "0.001", true, "69.553", "1200.00"}, {"T", "0.001", true, "20.872", "400.00"},
    {"E", "0.001", true, "76.373", "1000.00"}, {"K", "0.1",   true, "0.0",    "0.02"},
    // Reverse, resistance thermometers.
    {"Pt100",  "0.01", true, "100.00",  "-0.010"},  {"Pt100", "0.1",  true, "119.4",  "50.000"},
    {"Pt100",  "0.01", true, "138.51",  "99.990"},  {"Pt100", "0.01", true, "18.52",  "-200.010"},
    {"Pt100",  "0.1",  true, "18.5",    ""},        {"Pt100", "1",    true, "0",      ""},
    {"Pt10",   "1",    true, "10",      "0.000"},   {"Pt1000", "1",   true, "1000",   "0.000"},
    {"Pt800",  "1",    true, "800",     "0.000"},   {"Pt500", "1",    true, "500",    "-0.010"},
    {"Pt500",  "0.01", true, "1568.54", "600.000"}, {"BA2",   "1",    true, "100",    "-0.010"},
    {"Cu50",   "1",    true, "50",      "-0.010"},  {"Cu100", "0.01", true, "164.27", "150.020"},
};
// clang-format on

TEST(SpotCells, AreWhatTheWindowShows) {
    for (const SpotCell& spot : kSpotCells) {
        std::vector<std::string_view> args = {spot.type,  "--step",   spot.step,
                                              "--from",   spot.entry, "--to",
                                              spot.entry, "--format", "csv"};
        if (spot.reverse) args.push_back("--reverse");
        const std::string csv = Output(args);
        const std::vector<std::string> lines = Lines(csv);
        ASSERT_EQ(lines.size(), 2u) << csv;
        EXPECT_EQ(lines[1], std::string(spot.entry) + "," + spot.shown)
            << spot.type << (spot.reverse ? " reverse" : "") << " step " << spot.step;
    }
}

// --- The classic layout
// ---------------------------------------------------------------------------

TEST(ClassicLayout, NegativeRowsCountAwayFromZero) {
    EXPECT_EQ(
        Output({"K", "--from", "-12", "--to", "3"}),
        "Type K thermocouple: EMF in mV by temperature in ℃, reference junction at 0 ℃\n"
        "\n"
        "  ℃      -0      -1      -2      -3      -4      -5      -6      -7      -8      -9\n"
        "-10  -0.392  -0.431  -0.470\n"
        " -0   0.000  -0.040  -0.079  -0.118  -0.158  -0.197  -0.236  -0.275  -0.314  -0.353\n"
        "\n"
        "  ℃       0       1       2       3       4       5       6       7       8       9\n"
        "  0   0.000   0.039   0.079   0.119\n");
}

TEST(ClassicLayout, GapAndRangeGiveBlankCells) {
    // B writes nothing for 47 .. 49; 52 .. 59 lie beyond --to.
    EXPECT_EQ(Output({"b", "--from", "47", "--to", "51"}),
              "Type B thermocouple: EMF in mV by temperature in ℃, reference junction at 0 ℃\n"
              "\n"
              " ℃      0      1      2      3      4      5      6      7      8      9\n"
              "40\n"
              "50  0.002  0.002\n");
}

TEST(ClassicLayout, TenthsOfADegreeBelowZero) {
    EXPECT_EQ(Output({"PT100", "--step", "0.1", "--from", "-1", "--to", "1"}),
              "Pt100 resistance thermometer: resistance in Ω by temperature in ℃\n"
              "\n"
              " ℃     -0.0     -0.1     -0.2     -0.3     -0.4     -0.5     -0.6     -0.7     "
              "-0.8     -0.9\n"
              "-1   99.609\n"
              "-0  100.000   99.961   99.922   99.883   99.844   99.805   99.766   99.726   "
              "99.687   99.648\n"
              "\n"
              " ℃      0.0      0.1      0.2      0.3      0.4      0.5      0.6      0.7      "
              "0.8      0.9\n"
              " 0  100.000  100.039  100.078  100.117  100.156  100.195  100.234  100.273  "
              "100.312  100.351\n"
              " 1  100.390\n");
}

TEST(ClassicLayout, ReverseInMarkdown) {
    EXPECT_EQ(Output({"K", "--reverse", "--step", "0.01", "--from", "-0.02", "--to", "0.01",
                      "--format", "markdown"}),
              "Type K thermocouple: temperature in ℃ by EMF in mV, reference junction at 0 ℃\n"
              "\n"
              "|   mV | -0.00 | -0.01 | -0.02 | -0.03 | -0.04 | -0.05 | -0.06 | -0.07 | -0.08 | "
              "-0.09 |\n"
              "|-----:|------:|------:|------:|------:|------:|------:|------:|------:|------:|"
              "------:|\n"
              "| -0.0 |  0.02 | -0.24 | -0.51 |       |       |       |       |       |       |  "
              "     |\n"
              "\n"
              "|   mV |  0.00 |  0.01 |  0.02 |  0.03 |  0.04 |  0.05 |  0.06 |  0.07 |  0.08 |  "
              "0.09 |\n"
              "|-----:|------:|------:|------:|------:|------:|------:|------:|------:|------:|"
              "------:|\n"
              "|  0.0 |  0.02 |  3.75 |       |       |       |       |       |       |       |  "
              "     |\n");
}

TEST(Csv, OneEntryALineTheValueEmptyInAGap) {
    EXPECT_EQ(Output({"B", "--from", "48", "--to", "51", "--format", "csv"}),
              "celsius,mV\n48,\n49,\n50,0.002\n51,0.002\n");
    EXPECT_EQ(Output({"Pt10", "--reverse", "--step", "0.01", "--to", "0.03", "--format", "csv"}),
              "ohm,celsius\n0.01,-241.880\n0.02,-241.650\n0.03,-241.430\n");
}

// --- Reading the formats back
// ----------------------------------------------------------------------

// The grid point n (entry n * 10^-decimals) of a decimal text.
std::int64_t GridPoint(std::string_view text, int decimals) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_TRUE(error == std::errc() && end == text.data() + text.size()) << text;
    return std::llround(value * std::pow(10.0, decimals));
}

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

// The text layout, read by column positions: each header label ends where its column ends.
Cells ReadText(const std::string& text, int decimals) {
    const std::vector<std::string> lines = Lines(text);
    Cells cells;
    std::vector<std::size_t> ends;   // of the label column and the ten cell columns
    std::vector<std::string> heads;  // the column headers
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::string line = lines[i];
        if (line.empty()) {
            ends.clear();
            continue;
        }
        if (ends.empty()) {  // a section's header: one column for "℃", "mV" or "Ω"
            for (std::string_view unit : {"℃", "Ω"})
                if (line.find(unit) != std::string::npos)
                    line.replace(line.find(unit), unit.size(), "u");
            heads.clear();
            for (std::size_t pos = 0; pos < line.size();) {
                const std::size_t begin = line.find_first_not_of(' ', pos);
                const std::size_t end = std::min(line.find(' ', begin), line.size());
                ends.push_back(end);
                heads.push_back(line.substr(begin, end - begin));
                pos = end;
            }
            EXPECT_EQ(ends.size(), 11u) << line;
            continue;
        }
        const std::string label = Trimmed(line.substr(0, ends[0]));
        for (std::size_t j = 1; j < ends.size(); ++j) {
            const std::size_t begin = ends[j - 1];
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
    EXPECT_EQ(lines.at(0), header);
    Cells cells;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::size_t comma = lines[i].find(',');
        EXPECT_NE(comma, std::string::npos) << lines[i];
        EXPECT_EQ(lines[i].find(',', comma + 1), std::string::npos) << lines[i];
        const std::int64_t n = GridPoint(lines[i].substr(0, comma), decimals);
        if (!cells.empty()) {
            EXPECT_EQ(n, cells.rbegin()->first + 1) << lines[i];
        }
        cells[n] = lines[i].substr(comma + 1);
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
// exactly where the box's range does.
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
    // Every accepted entry is in the table: the box refuses the ones beyond its two ends.
    ASSERT_TRUE(any) << name;
    EXPECT_EQ(ShownByBox(sweep.sensor, sweep.reverse, EntryOf(first - 1, sweep.decimals)),
              "<out of range>")
        << name;
    EXPECT_EQ(ShownByBox(sweep.sensor, sweep.reverse, EntryOf(last + 1, sweep.decimals)),
              "<out of range>")
        << name;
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
