// fendu-table's tables: every cell is what the window shows for that entry, laid out the way a
// printed graduation table is, and the three formats carry the same cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "command_line.h"
#include "fendu/boxes.h"
#include "fendu/standard.h"
#include "graduation.h"
#include "tolerance.h"
#include "worksheet.h"

namespace fendu::table {
namespace {

// The output for a command line (the arguments after the program's name).
std::string Output(const std::vector<std::string_view>& arguments) {
    const Invocation invocation = ParseCommandLine(arguments);
    EXPECT_EQ(invocation.action, Invocation::Action::kTable) << invocation.error;
    return Render(invocation.table, invocation.format);
}

Invocation Parse(const std::vector<std::string_view>& arguments) {
    return ParseCommandLine(arguments);
}

// The grid point n (entry n * 10^-decimals) of a decimal text.
std::int64_t GridPoint(std::string_view text, int decimals) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_TRUE(error == std::errc() && end == text.data() + text.size()) << text;
    return std::llround(value * std::pow(10.0, decimals));
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A CSV line without the columns every row carries on what the table is (type, direction,
// functions, reference junction, class).
std::string WithoutIdentity(std::string line) {
    for (int k = 0; k < 5; ++k) line.erase(line.rfind(','));
    return line;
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
        if (*spot.shown == '\0') {
            // No value: the entry lies outside the range where the table has values.
            EXPECT_EQ(ParseCommandLine(args).action, Invocation::Action::kError) << spot.entry;
            continue;
        }
        const std::string csv = Output(args);
        const std::vector<std::string> lines = Lines(csv);
        ASSERT_EQ(lines.size(), 2u) << csv;
        EXPECT_EQ(WithoutIdentity(lines[1]), std::string(spot.entry) + "," + spot.shown)
            << spot.type << (spot.reverse ? " reverse" : "") << " step " << spot.step;
    }
}

// --- The classic layout
// ---------------------------------------------------------------------------

// The column heads of a text table: the first line after the first blank one, split at blanks.
std::vector<std::string> FirstHeads(const std::string& text) {
    const std::vector<std::string> lines = Lines(text);
    const auto blank = std::find(lines.begin(), lines.end(), "");
    std::vector<std::string> heads;
    std::istringstream in(blank + 1 < lines.end() ? *(blank + 1) : "");
    for (std::string head; in >> head;)
        if (head != "mV") heads.push_back(head);
    return heads;
}

// Columns two blanks apart where they fit (90 columns), else one blank apart (80), all ten side
// by side.
TEST(ClassicLayout, NegativeRowsCountAwayFromZero) {
    EXPECT_EQ(Output({"K", "--from", "-12", "--to", "3"}),
              "Type K thermocouple: EMF in mV by temperature in ℃, reference junction 0 ℃\n"
              "\n"
              "        -0     -1     -2     -3     -4     -5     -6     -7     -8     -9\n"
              "-10 -0.392 -0.431 -0.470\n"
              " -0  0.000 -0.040 -0.079 -0.118 -0.158 -0.197 -0.236 -0.275 -0.314 -0.353\n"
              "\n"
              "         0      1      2      3      4      5      6      7      8      9\n"
              "  0  0.000  0.039  0.079  0.119\n");
    EXPECT_EQ(
        Output({"K", "--from", "-12", "--to", "3", "--width", "90"}),
        "Type K thermocouple: EMF in mV by temperature in ℃, reference junction 0 ℃\n"
        "\n"
        "         -0      -1      -2      -3      -4      -5      -6      -7      -8      -9\n"
        "-10  -0.392  -0.431  -0.470\n"
        " -0   0.000  -0.040  -0.079  -0.118  -0.158  -0.197  -0.236  -0.275  -0.314  -0.353\n"
        "\n"
        "          0       1       2       3       4       5       6       7       8       9\n"
        "  0   0.000   0.039   0.079   0.119\n");
}

TEST(ClassicLayout, RangeGivesBlankCells) {
    // B has values from 50 up (its table starts there); 52 .. 59 lie beyond --to.
    EXPECT_EQ(Output({"b", "--to", "51"}),
              "Type B thermocouple: EMF in mV by temperature in ℃, reference junction 0 ℃\n"
              "\n"
              "        0      1      2      3      4      5      6      7      8      9\n"
              "50  0.002  0.002\n");
}

// Ten columns of 74 terminal columns one blank apart do not fit 60: columns 0 .. 4, then 5 .. 9,
// section by section, each half under its own heads, from its first row with an entry to its
// last (no row of blanks only at either end, no half without an entry).
TEST(ClassicLayout, TwoHalvesWhereTenColumnsDoNotFit) {
    EXPECT_EQ(Output({"PT100", "--step", "0.1", "--from", "-1", "--to", "1", "--width", "60"}),
              "Pt100 resistance thermometer: resistance in Ω by\n"
              "  temperature in ℃\n"
              "\n"
              "       -0.0     -0.1     -0.2     -0.3     -0.4\n"
              "-1   99.609\n"
              "-0  100.000   99.961   99.922   99.883   99.844\n"
              "\n"
              "       -0.5     -0.6     -0.7     -0.8     -0.9\n"
              "-0   99.805   99.766   99.726   99.687   99.648\n"
              "\n"
              "        0.0      0.1      0.2      0.3      0.4\n"
              " 0  100.000  100.039  100.078  100.117  100.156\n"
              " 1  100.390\n"
              "\n"
              "        0.5      0.6      0.7      0.8      0.9\n"
              " 0  100.195  100.234  100.273  100.312  100.351\n");
    EXPECT_EQ(Output({"K", "--from", "0", "--to", "3", "--width", "60"}),
              "Type K thermocouple: EMF in mV by temperature in ℃,\n"
              "  reference junction 0 ℃\n"
              "\n"
              "       0      1      2      3      4\n"
              "0  0.000  0.039  0.079  0.119\n");
}

// A page of 12 lines: a form feed starts the next one, with the title, "page x of y" and the
// heads again; heads never end a page without a row under them.
TEST(ClassicLayout, PagesRepeatTitleAndHeads) {
    const std::string title =
        "Type K thermocouple: EMF in mV by temperature in ℃,\n"
        "  reference junction 0 ℃\n";
    EXPECT_EQ(Output({"K", "--from", "-12", "--to", "3", "--page-length", "12", "--width", "60"}),
              title +
                  "page 1 of 2\n"
                  "\n"
                  "         -0      -1      -2      -3      -4\n"
                  "-10  -0.392  -0.431  -0.470\n"
                  " -0   0.000  -0.040  -0.079  -0.118  -0.158\n"
                  "\n"
                  "         -5      -6      -7      -8      -9\n"
                  " -0  -0.197  -0.236  -0.275  -0.314  -0.353\n"
                  "\f" +
                  title +
                  "page 2 of 2\n"
                  "\n"
                  "          0       1       2       3       4\n"
                  "  0   0.000   0.039   0.079   0.119\n");
    EXPECT_EQ(Lines(Output({"K", "--page-length", "64", "--language", "zh"}))[1],
              "第 1 页，共 3 页");
    // The whole K table on pages of 64 lines: every page numbered, under ten column heads.
    const std::string k = Output({"K", "--page-length", "64"});
    std::vector<std::string> pages;
    for (std::size_t begin = 0, end = 0; end != std::string::npos; begin = end + 1) {
        end = k.find('\f', begin);
        pages.push_back(k.substr(begin, end == std::string::npos ? end : end - begin));
    }
    ASSERT_EQ(pages.size(), 3u);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const std::vector<std::string> lines = Lines(pages[p]);
        EXPECT_LE(lines.size(), 64u);
        EXPECT_EQ(lines[1], "page " + std::to_string(p + 1) + " of 3");
        EXPECT_EQ(FirstHeads(pages[p]).size(), 10u) << "page " << p + 1;
    }
}

// Every default table at every step, in both directions, at the default width and the narrowest:
// no line is wider, and no aligned line (below the heading) holds anything but ASCII.
TEST(ClassicLayout, NoLineWiderThanTheWidth) {
    for (const char* width : {"80", "60"}) {
        for (const std::string_view type :
             {"S", "R", "B", "K", "N", "E", "J", "T", "Pt10", "Pt100", "Pt1000", "Cu10", "Cu50",
              "Cu100", "BA1", "BA2", "G53", "Pt500", "Pt800"}) {
            const bool tc = type.size() == 1;
            const std::vector<std::vector<std::string_view>> tables = {
                {type, "--step", tc ? "1" : "0.1", "--width", width, "--page-length", "12"},
                {type, "--reverse", "--step", tc ? "0.001" : "0.01", "--width", width}};
            for (const auto& args : tables) {
                const bool paged =
                    std::find(args.begin(), args.end(), "--page-length") != args.end();
                const std::string text = Output(args);
                bool heading = true;
                std::size_t on_page = 0;
                for (std::string line : Lines(text)) {
                    if (line.starts_with('\f')) {
                        line.erase(0, 1);
                        heading = true;
                        on_page = 0;
                    }
                    if (paged) {
                        EXPECT_LE(++on_page, 12u) << args[0];
                    }
                    EXPECT_LE(DisplayWidth(line), std::stoul(width)) << args[0] << ": " << line;
                    if (heading) {
                        heading = !line.empty();
                        continue;
                    }
                    EXPECT_TRUE(std::all_of(line.begin(), line.end(),
                                            [](char c) { return c > 0 && c < 0x7f; }))
                        << args[0] << ": " << line;
                }
            }
        }
    }
}

// At 80 columns every thermocouple's table by temperature and those of the resistance
// thermometers with narrow cells have all ten columns side by side, at both steps and with a page
// length; the others come in halves, as the manual lists them.
TEST(ClassicLayout, TenColumnsAtEightyWherePromised) {
    for (const std::string_view type :
         {"S", "R", "B", "K", "N", "E", "J", "T", "Pt10", "Cu10", "Cu50", "G53"}) {
        const bool tc = type.size() == 1;
        for (const char* step : {"1", "0.1"}) {
            if (tc && std::string_view(step) == "0.1") continue;
            EXPECT_EQ(FirstHeads(Output({type, "--step", step, "--page-length", "64"})).size(), 10u)
                << type << " step " << step;
        }
    }
    for (const std::string_view type : {"Pt100", "Pt1000", "Cu100", "BA1", "BA2", "Pt500", "Pt800"})
        EXPECT_EQ(FirstHeads(Output({type})).size(), 5u) << type;
    for (const std::string_view type : {"K", "Pt10", "G53"})
        EXPECT_EQ(FirstHeads(Output({type, "--reverse"})).size(), 5u) << type;
}

TEST(ClassicLayout, ReverseInMarkdown) {
    EXPECT_EQ(Output({"K", "--reverse", "--step", "0.01", "--from", "-0.02", "--to", "0.01",
                      "--format", "markdown"}),
              "Type K thermocouple: temperature in ℃ by EMF in mV, reference junction 0 ℃\n"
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

// One entry a line, and on every line what the table is, so that two files cannot be confused.
TEST(Csv, OneEntryALineWithTheTablesIdentity) {
    EXPECT_EQ(Output({"B", "--to", "51", "--format", "csv"}),
              "celsius,mV,type,direction,functions,reference_junction_celsius,class\n"
              "50,0.002,B,forward,booklet,0,\n"
              "51,0.002,B,forward,booklet,0,\n");
    EXPECT_EQ(Output({"Pt10", "--reverse", "--step", "0.01", "--to", "0.03", "--format", "csv"}),
              "ohm,celsius,type,direction,functions,reference_junction_celsius,class\n"
              "0.01,-241.880,Pt10,reverse,booklet,,\n"
              "0.02,-241.650,Pt10,reverse,booklet,,\n"
              "0.03,-241.430,Pt10,reverse,booklet,,\n");
    EXPECT_EQ(Lines(Output({"K", "--reference-junction", "23.5", "--tolerance", "1", "--from",
                            "100", "--to", "100", "--format", "csv"}))
                  .back(),
              "100,3.152,1.5,0.062,K,forward,booklet,23.5,1");
}

// --- Reference junction
// ---------------------------------------------------------------------------

// The window's own text for one entry of a thermocouple.
std::string Window(const char* type, bool reverse, std::string_view entry) {
    const TcType tc = std::get<TcType>(*FindSensor(type));
    BoxUpdate update = reverse ? EmfToCelsius(tc, entry) : CelsiusToEmf(tc, entry);
    return update.writes.empty() ? "" : update.writes.back().text;
}

struct JunctionCell {
    const char* type;
    bool reverse;
    const char* junction;
    const char* entry;
    const char* shown;  // empty: blank
};

// clang-format off
// Range ends and seams in both directions. Forward, each cell is the window's text at t less its
// text at the junction; reverse, the window's text for the reading plus the junction's EMF.
constexpr JunctionCell kJunctionCells[] = {
    {"K", false, "25",  "0",      "-1.003"},  {"K", false, "25",  "30",     "0.200"},
    {"K", false, "25",  "-150",   "-5.920"},  {"K", false, "25",  "1372",   "53.870"},
    {"S", false, "20",  "630",    "5.432"},   {"S", false, "20",  "631",    "5.442"},
    {"B", false, "100", "50",     "-0.030"},
    {"B", false, "100", "1820",   "13.788"},  {"T", false, "-10", "-10",    "0.000"},
    {"K", true,  "25",  "20",     "508.50"},  {"K", true,  "25",  "53.870", "1372.05"},
    {"K", true,  "25",  "-5.920", "-150.00"}, {"T", true,  "-10", "0",      "-10.02"},
    {"T", true,  "-10", "-5.875", "-269.46"}, {"B", true,  "100", "-0.031", "46.82"},
};
// clang-format on

TEST(ReferenceJunction, CellsAreExactSumsOfTheWindowsTexts) {
    for (const JunctionCell& c : kJunctionCells) {
        std::vector<std::string_view> args = {c.type, "--reference-junction", c.junction, "--at",
                                              c.entry};
        if (c.reverse) args.push_back("--reverse");
        const Invocation invocation = ParseCommandLine(args);
        ASSERT_EQ(invocation.action, Invocation::Action::kValue) << invocation.error;
        EXPECT_EQ(RenderValue(invocation.table), std::string(c.shown) + "\n")
            << c.type << (c.reverse ? " reverse " : " ") << c.entry << " at " << c.junction;
    }
    // Two entries of the window give a cell: 20 mV read against 25 degrees is 21.003 mV.
    EXPECT_EQ(Window("K", false, "25"), "1.003");
    EXPECT_EQ(Window("K", true, "21.003"), "508.50");
    EXPECT_EQ(Window("S", false, "630"), "5.544");
    EXPECT_EQ(Window("S", false, "20"), "0.112");
    // A junction at 0 shifts nothing: the window shows 0.000 there (B shows nothing below 50).
    for (const char* type : {"S", "R", "K", "N", "E", "J", "T"})
        EXPECT_EQ(Window(type, false, "0"), "0.000") << type;
}

TEST(ReferenceJunction, TitleAndShiftedRange) {
    const std::string text = Output(
        {"K", "--reverse", "--reference-junction", "25", "--step", "0.1", "--format", "csv"});
    const std::vector<std::string> lines = Lines(text);
    // The readings run from the lowest EMF less E(25) to the highest less E(25): -5.9 reads as
    // -4.897 mV, 53.8 as 54.803 mV.
    EXPECT_EQ(WithoutIdentity(lines[1]), "-5.9,-149.19");
    EXPECT_EQ(WithoutIdentity(lines.back()), "53.8,1369.98");
    EXPECT_EQ(Lines(Output({"J", "--reference-junction", "-20", "--to", "0"})).front(),
              "Type J thermocouple: EMF in mV by temperature in ℃, reference junction -20 ℃");
}

// A junction at 0 given is the junction left out, in every family of functions, both directions:
// the whole table, one value and a verdict. B's booklet has no EMF below 50 degrees but 0, and a
// resistance thermometer takes 0 as no junction.
TEST(ReferenceJunction, ZeroGivenIsZeroLeftOut) {
    using Args = std::vector<std::string_view>;
    std::vector<Args> commands;
    for (const char* type : {"S", "R", "B", "K", "N", "E", "J", "T"})
        for (const Args& functions : {Args{}, Args{"--standard"}, Args{"--compare"}})
            for (const Args& direction : {Args{}, Args{"--reverse"}}) {
                Args args = {type, "--format", "csv"};
                args.insert(args.end(), functions.begin(), functions.end());
                args.insert(args.end(), direction.begin(), direction.end());
                commands.push_back(args);
            }
    commands.push_back({"B", "--at", "100"});
    commands.push_back({"B", "--standard", "--reverse", "--at", "0.5"});
    commands.push_back({"K", "--tolerance", "2", "--check", "400=16.4"});
    commands.push_back({"S", "--standard", "--tolerance", "1", "--sheet", "--points", "0,600"});
    commands.push_back({"Pt100", "--from", "0", "--to", "10"});
    // What the program prints for the command.
    const auto printed = [](const Invocation& invocation) {
        switch (invocation.action) {
            case Invocation::Action::kTable:
                return Render(invocation.table, invocation.format);
            case Invocation::Action::kValue:
                return RenderValue(invocation.table);
            case Invocation::Action::kCheck:
                return RenderCheck(invocation.table, invocation.checks).text;
            case Invocation::Action::kSheet:
                return RenderSheet(invocation.table, invocation.points, invocation.format);
            default:
                return "error: " + invocation.error;
        }
    };
    for (const Args& args : commands) {
        const Invocation left_out = Parse(args);
        ASSERT_NE(left_out.action, Invocation::Action::kError) << args[0] << " " << left_out.error;
        for (const char* zero : {"0", "0.00", "-0"}) {
            Args given = args;
            given.insert(given.end(), {"--reference-junction", zero});
            EXPECT_EQ(printed(Parse(given)), printed(left_out))
                << args[0] << " " << args.back() << " at " << zero;
        }
    }
}

// The EMF of a junction between two whole degrees, as an engineer reads it from the window's
// table: the two degrees' texts joined by a line, rounded to thousandths (halves away from zero).
std::int64_t Interpolated(const char* type, int below, int hundredths) {
    const auto emf = [type](int t) {
        return t == 0 ? 0 : GridPoint(Window(type, false, std::to_string(t)), 3);
    };
    const std::int64_t sum = emf(below) * (100 - hundredths) + emf(below + 1) * hundredths;
    return sum >= 0 ? (sum + 50) / 100 : -((-sum + 50) / 100);
}

struct DecimalJunction {
    const char* type;
    const char* junction;
    int below;       // the whole degree below the junction
    int hundredths;  // and the hundredths above it
    const char* forward_at;
    const char* reverse_at;  // a reading
};

// clang-format off
// Range ends and seams (S 630/631, T and E at 0 mV), junctions above and below zero.
constexpr DecimalJunction kDecimalJunctions[] = {
    {"K", "23.5",   23,  50, "-150", "-5.860"}, {"K", "23.5",  23, 50, "1372", "53.930"},
    {"S", "20.25",  20,  25, "630",  "5.432"},  {"S", "20.25", 20, 25, "631",  "0"},
    {"J", "-10.25", -11, 75, "-210", "-7.582"}, {"J", "-10.25", -11, 75, "1200", "0"},
    {"T", "-0.5",   -1,  50, "-270", "0"},      {"E", "0.01",  0,  1,  "1000", "-0.001"},
    {"B", "50.5",   50,  50, "1820", "0.010"},
};
// clang-format on

// The booklet's cells against a decimal junction: forward the window's text less the
// interpolated EMF, reverse the window's text for the reading plus it.
TEST(ReferenceJunction, DecimalJunctionOfTheBooklet) {
    for (const DecimalJunction& c : kDecimalJunctions) {
        const std::int64_t reference = Interpolated(c.type, c.below, c.hundredths);
        const Invocation forward =
            Parse({c.type, "--reference-junction", c.junction, "--at", c.forward_at});
        ASSERT_EQ(forward.action, Invocation::Action::kValue) << forward.error;
        EXPECT_EQ(
            RenderValue(forward.table),
            EntryText(GridPoint(Window(c.type, false, c.forward_at), 3) - reference, 3) + "\n")
            << c.type << " " << c.forward_at << " at " << c.junction;
        const Invocation reverse =
            Parse({c.type, "--reverse", "--reference-junction", c.junction, "--at", c.reverse_at});
        ASSERT_EQ(reverse.action, Invocation::Action::kValue) << reverse.error;
        const std::string sum = EntryText(GridPoint(c.reverse_at, 3) + reference, 3);
        EXPECT_EQ(RenderValue(reverse.table), Window(c.type, true, sum) + "\n")
            << c.type << " reverse " << c.reverse_at << " at " << c.junction;
    }
}

// The standard's cells against a junction are E(t) - E(T) rounded once, reversed the t where
// E(t) = e + E(T): the core's own answers, at the same range ends and seams; and the figures the
// standard's tables give.
TEST(ReferenceJunction, DecimalJunctionOfTheStandard) {
    for (const DecimalJunction& c : kDecimalJunctions) {
        const Sensor sensor = *FindSensor(c.type);
        const std::int64_t junction = GridPoint(c.junction, 2);
        const Invocation forward =
            Parse({c.type, "--standard", "--reference-junction", c.junction, "--at", c.forward_at});
        ASSERT_EQ(forward.action, Invocation::Action::kValue) << forward.error;
        EXPECT_EQ(
            RenderValue(forward.table),
            EntryText(*StandardSignalThousandths(sensor, GridPoint(c.forward_at, 2), junction), 3) +
                "\n")
            << c.type << " " << c.forward_at;
        const Invocation reverse = Parse({c.type, "--standard", "--reverse", "--reference-junction",
                                          c.junction, "--at", c.reverse_at});
        ASSERT_EQ(reverse.action, Invocation::Action::kValue) << reverse.error;
        EXPECT_EQ(
            RenderValue(reverse.table),
            EntryText(*StandardCelsiusHundredths(sensor, GridPoint(c.reverse_at, 3), junction), 2) +
                "\n")
            << c.type << " reverse " << c.reverse_at;
    }
    for (const auto& [args, printed] :
         {std::pair(std::vector<std::string_view>{"J", "--standard", "--reference-junction", "25",
                                                  "--at", "350"},
                    "17.813\n"),
          std::pair(std::vector<std::string_view>{"K", "--standard", "--reference-junction", "25",
                                                  "--reverse", "--at", "0"},
                    "25.00\n"),
          std::pair(std::vector<std::string_view>{"K", "--standard", "--reference-junction", "23.5",
                                                  "--at", "100"},
                    "3.157\n"),
          std::pair(
              std::vector<std::string_view>{"Pt100", "--standard", "--reverse", "--at", "138.51"},
              "100.01\n"),
          std::pair(std::vector<std::string_view>{"K", "--standard", "--at", "200"}, "8.138\n")}) {
        const Invocation invocation = Parse(args);
        ASSERT_EQ(invocation.action, Invocation::Action::kValue) << invocation.error;
        EXPECT_EQ(RenderValue(invocation.table), printed) << args[0];
    }
}

// The standard's tables name it in the title, the markdown and every CSV row.
TEST(Standard, NamedInEveryFormat) {
    EXPECT_EQ(Lines(Output({"K", "--standard", "--from", "0", "--to", "1"})).front(),
              "Type K thermocouple: EMF in mV by temperature in ℃, reference junction 0 ℃,");
    EXPECT_EQ(Lines(Output({"K", "--standard", "--from", "0", "--to", "1"}))[1],
              "  IEC 60584-1:2013");
    EXPECT_EQ(Lines(Output({"Pt100", "--standard", "--to", "0", "--format", "markdown"})).front(),
              "Pt100 resistance thermometer: resistance in Ω by temperature in ℃, IEC 60751:2008");
    EXPECT_EQ(Lines(Output({"Pt100", "--standard", "--to", "-199", "--format", "csv"}))[1],
              "-200,18.520,Pt100,forward,IEC 60751:2008,,");
    EXPECT_EQ(
        Lines(Output({"K", "--standard", "--from", "0", "--to", "1", "--language", "zh"})).front(),
        "K 型热电偶分度表　热电势 mV　参考端温度 0 ℃　依据 IEC 60584-1:2013");
    // A type without standard functions here says why.
    const Invocation cu50 = Parse({"Cu50", "--standard"});
    EXPECT_EQ(cu50.action, Invocation::Action::kError);
    EXPECT_EQ(cu50.error, "--standard: Cu50 has no standard function here: " +
                              std::string(fendu::NoStandardReason(*FindSensor("Cu50"))));
}

// --- Tolerance classes
// -----------------------------------------------------------------------------

struct ToleranceCase {
    const char* type;
    const char* tolerance;
    const char* step;
    const char* entry;
    const char* line;  // the CSV line of the entry
};

// clang-format off
// At the bounds of the classes' pieces, where the larger tolerance holds, and just beyond them.
constexpr ToleranceCase kToleranceCases[] = {
    {"K", "2", "1", "-41",  "-41,-1.564,,"},          {"K", "2", "1", "-40",  "-40,-1.527,2.5,0.091"},
    {"K", "2", "1", "100",  "100,4.095,2.5,0.103"},   {"K", "2", "1", "333",  "333,13.580,2.5,0.104"},
    {"K", "2", "1", "334",  "334,13.621,2.505,0.104"}, {"K", "2", "1", "1000", "1000,41.268,7.5,0.292"},
    {"K", "2", "1", "1200", "1200,48.828,9.0,0.329"}, {"K", "2", "1", "1201", "1201,48.864,,"},
    {"K", "1", "1", "376",  "376,15.382,1.504,0.063"}, {"K", "3", "1", "-150", "-150,-4.917,2.5,0.059"},
    {"K", "3", "1", "41",   "41,1.652,,"},            {"T", "3", "1", "-67",  "-67,-2.377,1.005,0.032"},
    {"S", "1", "1", "1600", "1600,16.772,2.5,0.029"}, {"B", "3", "1", "800",  "800,3.154,4.0,0.030"},
    {"Pt100", "A",  "1",   "-101", "-101,59.857,,"},  {"Pt100", "A",  "1",   "-100", "-100,60.263,0.35,0.141"},
    {"Pt100", "a",  "0.1", "0",    "0.0,100.000,0.15,0.058"},
    {"Pt100", "A",  "1",   "450",  "450,264.180,1.05,0.355"}, {"Pt100", "A", "1", "451", "451,264.519,,"},
    {"Pt100", "AA", "0.1", "250",  "250.0,194.100,0.525,0.190"},
};
// clang-format on

TEST(Tolerance, CellsInDegreesAndInTheSensorsUnit) {
    for (const ToleranceCase& c : kToleranceCases) {
        const std::string csv = Output({c.type, "--tolerance", c.tolerance, "--step", c.step,
                                        "--from", c.entry, "--to", c.entry, "--format", "csv"});
        const std::vector<std::string> lines = Lines(csv);
        ASSERT_EQ(lines.size(), 2u) << csv;
        EXPECT_EQ(WithoutIdentity(lines[0]),
                  std::string("celsius,") + (c.type[0] == 'P' ? "ohm" : "mV") +
                      ",tolerance_celsius,tolerance_" + (c.type[0] == 'P' ? "ohm" : "mV"));
        EXPECT_EQ(WithoutIdentity(lines[1]), c.line) << c.type << " class " << c.tolerance;
    }
}

// Every class of every type, piece by piece: a cell at each end of each piece (where two pieces
// meet, the larger tolerance), one inside it, and one beyond each end of the class where the type
// goes on. Each cell is the CSV line of its entry: the degree, the value, the tolerance in ℃ and
// in mV or Ω, empty beyond the class.
struct ClassCells {
    const char* type;
    const char* tolerance;
    std::array<const char*, 7> lines;  // the unused ones null
};

// clang-format off
const ClassCells kClassCells[] = {
    {"S", "1", {"-1,-0.006,,", "0,0.000,1.0,0.005", "550,4.731,1.0,0.010", "1100,10.753,1.0,0.011",
        "1350,13.761,1.75,0.021", "1600,16.772,2.5,0.029", "1601,16.784,,"}},
    {"S", "2", {"-1,-0.006,,", "0,0.000,1.5,0.008", "300,2.322,1.5,0.013", "600,5.237,1.5,0.015",
        "1100,10.753,2.75,0.032", "1600,16.772,4.0,0.047", "1601,16.784,,"}},
    {"R", "1", {"-1,-0.006,,", "0,0.000,1.0,0.005", "550,5.029,1.0,0.011", "1100,11.849,1.0,0.013",
        "1350,15.333,1.75,0.024", "1600,18.848,2.5,0.034", "1601,18.862,,"}},
    {"R", "2", {"-1,-0.006,,", "0,0.000,1.5,0.007", "300,2.395,1.5,0.014", "600,5.589,1.5,0.016",
        "1100,11.849,2.75,0.037", "1600,18.848,4.0,0.055", "1601,18.862,,"}},
    {"B", "2", {"599,1.785,,", "600,1.791,1.5,0.008", "1150,6.275,2.875,0.028",
        "1700,12.433,4.25,0.049", "1701,12.444,,"}},
    {"B", "3", {"599,1.785,,", "600,1.791,4.0,0.023", "700,2.431,4.0,0.027", "800,3.154,4.0,0.030",
        "1250,7.310,6.25,0.066", "1700,12.433,8.5,0.099", "1701,12.444,,"}},
    {"K", "1", {"-41,-1.564,,", "-40,-1.527,1.5,0.055", "167,6.804,1.5,0.059",
        "375,15.340,1.5,0.063", "687,28.583,2.748,0.115", "1000,41.268,4.0,0.155",
        "1001,41.307,,"}},
    {"K", "2", {"-41,-1.564,,", "-40,-1.527,2.5,0.091", "146,5.975,2.5,0.101",
        "333,13.580,2.5,0.104", "766,31.877,5.745,0.237", "1200,48.828,9.0,0.329",
        "1201,48.864,,"}},
    {"K", "3", {"-150,-4.917,2.5,0.059", "-55,-2.067,2.5,0.088", "40,1.611,2.5,0.102",
        "41,1.652,,"}},
    {"N", "1", {"-41,-1.058,,", "-40,-1.033,1.5,0.037", "167,4.851,1.5,0.048",
        "375,12.045,1.5,0.055", "687,24.019,2.748,0.107", "1000,36.255,4.0,0.154",
        "1001,36.293,,"}},
    {"N", "2", {"-41,-1.058,,", "-40,-1.033,2.5,0.062", "146,4.185,2.5,0.078",
        "333,10.517,2.5,0.090", "766,27.119,5.745,0.225", "1200,43.846,9.0,0.334",
        "1201,43.883,,"}},
    {"N", "3", {"-200,-3.991,3.0,0.031", "-184,-3.811,2.76,0.034", "-167,-3.587,2.505,0.035",
        "-64,-1.612,2.5,0.058", "40,1.091,2.5,0.069", "41,1.118,,"}},
    {"E", "1", {"-41,-2.294,,", "-40,-2.240,1.5,0.081", "167,11.007,1.5,0.108",
        "375,26.949,1.5,0.119", "587,44.044,2.348,0.189", "800,61.020,3.2,0.251", "801,61.098,,"}},
    {"E", "2", {"-41,-2.294,,", "-40,-2.240,2.5,0.135", "146,9.504,2.5,0.177",
        "333,23.622,2.5,0.197", "616,46.381,4.62,0.371", "900,68.785,6.75,0.518", "901,68.862,,"}},
    {"E", "3", {"-201,-8.835,,", "-200,-8.811,3.0,0.074", "-184,-8.389,2.76,0.079",
        "-167,-7.873,2.505,0.081", "-64,-3.500,2.5,0.127", "40,2.416,2.5,0.156", "41,2.478,,"}},
    {"J", "1", {"-41,-2.003,,", "-40,-1.956,1.5,0.071", "167,8.946,1.5,0.083",
        "375,20.419,1.5,0.082", "562,30.944,2.248,0.130", "750,42.210,3.0,0.186", "751,42.273,,"}},
    {"J", "2", {"-41,-2.003,,", "-40,-1.956,2.5,0.119", "146,7.785,2.5,0.137",
        "333,18.120,2.5,0.136", "541,29.733,4.0575,0.233", "750,42.210,5.625,0.350",
        "751,42.273,,"}},
    {"T", "1", {"-41,-1.505,,", "-40,-1.470,0.5,0.017", "42,1.694,0.5,0.021", "125,5.470,0.5,0.024",
        "237,11.292,0.948,0.052", "350,17.818,1.4,0.084", "351,17.878,,"}},
    {"T", "2", {"-41,-1.505,,", "-40,-1.470,1.0,0.034", "46,1.864,1.0,0.042", "133,5.860,1.0,0.049",
        "241,11.513,1.8075,0.100", "350,17.818,2.625,0.158", "351,17.878,,"}},
    {"T", "3", {"-201,-5.609,,", "-200,-5.594,3.0,0.046", "-134,-4.282,2.01,0.049",
        "-67,-2.377,1.005,0.032", "-14,-0.531,1.0,0.037", "40,1.610,1.0,0.042", "41,1.652,,"}},
    {"Pt10", "AA", {"-51,7.770,,", "-50,7.804,0.185,0.006", "100,13.850,0.27,0.010",
        "250,19.411,0.525,0.019", "251,19.448,,"}},
    {"Pt10", "A", {"-101,6.194,,", "-100,6.226,0.35,0.011", "175,16.663,0.5,0.018",
        "450,26.417,1.05,0.035", "451,26.451,,"}},
    {"Pt10", "B", {"-197,1.252,,", "-196,1.335,1.28,0.105", "202,17.660,1.31,0.048",
        "600,31.371,3.3,0.106", "601,31.403,,"}},
    {"Pt10", "C", {"-197,1.252,,", "-196,1.335,2.56,0.212", "202,17.660,2.62,0.096",
        "600,31.371,6.6,0.212", "601,31.403,,"}},
    {"Pt10", "F 0.1", {"-1,9.943,,", "0,10.000,0.1,0.005", "75,12.899,0.2275,0.008",
        "150,15.732,0.355,0.013", "151,15.770,,"}},
    {"Pt10", "F 0.15", {"-31,8.513,,", "-30,8.554,0.21,0.008", "135,15.171,0.42,0.015",
        "300,21.205,0.75,0.026", "301,21.240,,"}},
    {"Pt10", "F 0.3", {"-51,7.770,,", "-50,7.804,0.55,0.018", "225,18.502,1.425,0.052",
        "500,28.098,2.8,0.093", "501,28.131,,"}},
    {"Pt100", "AA", {"-51,79.907,,", "-50,80.304,0.185,0.073", "100,138.510,0.27,0.102",
        "250,194.100,0.525,0.190", "251,194.461,,"}},
    {"Pt100", "A", {"-101,59.857,,", "-100,60.263,0.35,0.141", "175,166.631,0.5,0.185",
        "450,264.180,1.05,0.355", "451,264.519,,"}},
    {"Pt100", "B", {"-197,19.814,,", "-196,20.244,1.28,0.551", "202,176.595,1.31,0.481",
        "600,313.709,3.3,1.061", "601,314.031,,"}},
    {"Pt100", "C", {"-197,19.814,,", "-196,20.244,2.56,1.102", "202,176.595,2.62,0.963",
        "600,313.709,6.6,2.124", "601,314.031,,"}},
    {"Pt100", "F 0.1", {"-1,99.609,,", "0,100.000,0.1,0.039", "75,128.991,0.2275,0.086",
        "150,157.330,0.355,0.132", "151,157.703,,"}},
    {"Pt100", "F 0.15", {"-31,87.821,,", "-30,88.215,0.21,0.082", "135,151.714,0.42,0.157",
        "300,212.050,0.75,0.270", "301,212.409,,"}},
    {"Pt100", "F 0.3", {"-51,79.907,,", "-50,80.304,0.55,0.218", "225,185.016,1.425,0.519",
        "500,280.980,2.8,0.933", "501,281.313,,"}},
    {"Pt500", "AA", {"-51,399.518,,", "-50,401.503,0.185,0.367", "100,692.527,0.27,0.512",
        "250,970.490,0.525,0.950", "251,972.300,,"}},
    {"Pt500", "A", {"-101,299.277,,", "-100,301.304,0.35,0.709", "175,833.133,0.5,0.926",
        "450,1320.895,1.05,1.779", "451,1322.589,,"}},
    {"Pt500", "B", {"-197,99.067,,", "-196,101.220,1.28,2.755", "202,882.956,1.31,2.407",
        "600,1568.540,3.3,5.308", "601,1570.147,,"}},
    {"Pt500", "C", {"-197,99.067,,", "-196,101.220,2.56,5.514", "202,882.956,2.62,4.816",
        "600,1568.540,6.6,10.623", "601,1570.147,,"}},
    {"Pt500", "F 0.1", {"-1,498.041,,", "0,500.000,0.1,0.195", "75,644.937,0.2275,0.434",
        "150,786.625,0.355,0.663", "151,788.492,,"}},
    {"Pt500", "F 0.15", {"-31,439.089,,", "-30,441.061,0.21,0.414", "135,758.547,0.42,0.788",
        "300,1060.257,0.75,1.335", "301,1062.038,,"}},
    {"Pt500", "F 0.3", {"-51,399.518,,", "-50,401.503,0.55,1.091", "225,925.065,1.425,2.600",
        "500,1404.887,2.8,4.665", "501,1406.552,,"}},
    {"Pt800", "AA", {"-51,639.229,,", "-50,642.404,0.185,0.587", "100,1108.044,0.27,0.819",
        "250,1552.785,0.525,1.520", "251,1555.680,,"}},
    {"Pt800", "A", {"-101,478.843,,", "-100,482.086,0.35,1.134", "175,1333.013,0.5,1.482",
        "450,2113.433,1.05,2.846", "451,2116.143,,"}},
    {"Pt800", "B", {"-197,158.508,,", "-196,161.952,1.28,4.409", "202,1412.729,1.31,3.852",
        "600,2509.664,3.3,8.493", "601,2512.235,,"}},
    {"Pt800", "C", {"-197,158.508,,", "-196,161.952,2.56,8.822", "202,1412.729,2.62,7.705",
        "600,2509.664,6.6,16.996", "601,2512.235,,"}},
    {"Pt800", "F 0.1", {"-1,796.866,,", "0,800.000,0.1,0.313", "75,1031.899,0.2275,0.695",
        "150,1258.601,0.355,1.060", "151,1261.588,,"}},
    {"Pt800", "F 0.15", {"-31,702.542,,", "-30,705.698,0.21,0.662", "135,1213.676,0.42,1.260",
        "300,1696.412,0.75,2.137", "301,1699.260,,"}},
    {"Pt800", "F 0.3", {"-51,639.229,,", "-50,642.404,0.55,1.746", "225,1480.105,1.425,4.160",
        "500,2247.820,2.8,7.464", "501,2250.484,,"}},
    {"Pt1000", "AA", {"-51,799.036,,", "-50,803.006,0.185,0.734", "100,1385.060,0.27,1.024",
        "250,1940.980,0.525,1.900", "251,1944.599,,"}},
    {"Pt1000", "A", {"-101,598.554,,", "-100,602.608,0.35,1.418", "175,1666.267,0.5,1.853",
        "450,2641.789,1.05,3.558", "451,2645.177,,"}},
    {"Pt1000", "B", {"-197,198.135,,", "-196,202.441,1.28,5.511", "202,1765.912,1.31,4.815",
        "600,3137.060,3.3,10.616", "601,3140.274,,"}},
    {"Pt1000", "C", {"-197,198.135,,", "-196,202.441,2.56,11.028", "202,1765.912,2.62,9.632",
        "600,3137.060,6.6,21.244", "601,3140.274,,"}},
    {"Pt1000", "F 0.1", {"-1,996.083,,", "0,1000.000,0.1,0.391", "75,1289.873,0.2275,0.869",
        "150,1573.252,0.355,1.325", "151,1576.987,,"}},
    {"Pt1000", "F 0.15", {"-31,878.177,,", "-30,882.122,0.21,0.828", "135,1517.114,0.42,1.576",
        "300,2120.515,0.75,2.671", "301,2124.076,,"}},
    {"Pt1000", "F 0.3", {"-51,799.036,,", "-50,803.006,0.55,2.182", "225,1850.131,1.425,5.200",
        "500,2809.770,2.8,9.330", "501,2813.100,,"}},
};
// clang-format on

TEST(Tolerance, EveryPieceOfEveryClassAtItsEndsAndInside) {
    for (const ClassCells& c : kClassCells) {
        for (const char* line : c.lines) {
            if (line == nullptr) break;
            const std::string entry(line, std::strchr(line, ',') - line);
            const std::vector<std::string> lines =
                Lines(Output({c.type, "--tolerance", c.tolerance, "--from", entry, "--to", entry,
                              "--format", "csv"}));
            ASSERT_EQ(lines.size(), 2u) << c.type << " class " << c.tolerance << " at " << entry;
            EXPECT_EQ(WithoutIdentity(lines[1]), line) << c.type << " class " << c.tolerance;
        }
    }
    // The table misses no class, and no end of a piece.
    std::vector<Sensor> sensors(kTcTypes.begin(), kTcTypes.end());
    sensors.insert(sensors.end(), kRtdTypes.begin(), kRtdTypes.end());
    for (const Sensor& sensor : sensors) {
        for (const ToleranceClass& tolerance : ToleranceClasses(sensor)) {
            const auto cells = std::find_if(
                std::begin(kClassCells), std::end(kClassCells), [&](const ClassCells& c) {
                    return c.type == SensorName(sensor) && c.tolerance == tolerance.name;
                });
            ASSERT_NE(cells, std::end(kClassCells)) << SensorName(sensor) << " " << tolerance.name;
            for (const TolerancePiece& piece : tolerance.pieces) {
                for (const int end : {piece.from, piece.to}) {
                    const std::string prefix = std::to_string(end) + ",";
                    EXPECT_TRUE(std::any_of(cells->lines.begin(), cells->lines.end(),
                                            [&](const char* line) {
                                                return line != nullptr &&
                                                       std::string_view(line).starts_with(prefix);
                                            }))
                        << SensorName(sensor) << " " << tolerance.name << " at " << end;
                }
            }
        }
    }
}

TEST(Tolerance, ClassLineAndMarkdownList) {
    EXPECT_EQ(
        Output({"S", "--tolerance", "1", "--from", "1100", "--to", "1101", "--format", "markdown"}),
        "Type S thermocouple: EMF in mV by temperature in ℃, reference junction 0 ℃\n"
        "class 1 (IEC 60584-1:2013): ±1.0 ℃ from 0 to 1100 ℃, ±(1.0 + 0.003·(t - 1100)) "
        "from 1100 to 1600 ℃\n"
        "\n"
        "|    ℃ |     mV |    ±℃ |   ±mV |\n"
        "|-----:|-------:|------:|------:|\n"
        "| 1100 | 10.753 |   1.0 | 0.011 |\n"
        "| 1101 | 10.765 | 1.003 | 0.011 |\n");
    // The text layout wraps the line to the width; K's class 3 is clipped to K's range.
    EXPECT_EQ(Lines(Output({"K", "--tolerance", "2", "--to", "0"}))[1],
              "class 2 (IEC 60584-1:2013): ±2.5 ℃ from -40 to 333 ℃, ±0.0075·|t| from 333");
    EXPECT_EQ(Lines(Output({"K", "--tolerance", "3", "--to", "0"}))[1],
              "class 3 (IEC 60584-1:2013): ±2.5 ℃ from -150 to 40 ℃");
    EXPECT_EQ(Lines(Output({"Pt1000", "--tolerance", "C", "--to", "0"}))[1],
              "class C (IEC 60751:2008): ±(0.6 + 0.01·|t|) from -196 to 600 ℃");
}

// --- The verdict --------------------------------------------------------------------------------

struct VerdictEdge {
    const char* type;
    const char* tolerance;
    const char* point;     // at a class's range end or seam
    const char* junction;  // thermocouples: the reference junction, or empty
};

// clang-format off
// Each class's range ends, and a seam where two pieces meet; resistance thermometers and
// thermocouples, with and without a reference junction.
constexpr VerdictEdge kVerdictEdges[] = {
    {"Pt100",  "A",      "-100",  ""}, {"Pt100",  "A",      "450",  ""},
    {"Pt100",  "F 0.3",  "-50",   ""}, {"Pt100",  "F 0.3",  "500",  ""},
    {"Pt1000", "F 0.1",  "0",     ""}, {"Pt1000", "f0.1",   "150",  ""},
    {"Pt10",   "W 0.1",  "250",   ""}, {"Pt500",  "F 0.15", "-30",  ""},
    {"K",      "2",      "-40",   ""}, {"K",      "2",      "1200", "25"},
    {"K",      "2",      "333",   "23.5"}, {"J",  "1",      "-40",  "-10.25"},
    {"S",      "1",      "1100",  "20"}, {"B",    "2",      "600",  "50.5"},
    {"T",      "3",      "-200",  ""},
};
// clang-format on

// The verdict turns exactly at the tolerance in the unit as printed, on both sides, whatever the
// reference junction and the functions: the deviation is the reading less the printed nominal.
TEST(Verdict, InsideUpToTheToleranceOutsideBeyond) {
    for (const auto& [c, standard] : [] {
             std::vector<std::pair<VerdictEdge, bool>> both;
             for (const VerdictEdge& edge : kVerdictEdges)
                 for (const bool standard : {false, true}) both.emplace_back(edge, standard);
             return both;
         }()) {
        std::vector<std::string_view> args = {c.type, "--tolerance", c.tolerance, "--at", c.point};
        if (standard) args.push_back("--standard");
        if (*c.junction != '\0') {
            args.push_back("--reference-junction");
            args.push_back(c.junction);
        }
        const Invocation at = ParseCommandLine(args);
        ASSERT_EQ(at.action, Invocation::Action::kValue) << c.type << " " << at.error;
        const std::optional<ToleranceClass> tolerance =
            FindToleranceClass(at.table.sensor, at.table.tolerance);
        ASSERT_TRUE(tolerance);
        const std::optional<Nominal> nominal = NominalAt(at.table, *tolerance, at.table.from);
        ASSERT_TRUE(nominal) << c.type << " " << c.point;
        // What --at prints is the nominal and the same tolerance.
        EXPECT_EQ(RenderValue(at.table).substr(0, RenderValue(at.table).find(' ')),
                  EntryText(nominal->signal, 3));
        const std::int64_t tol = nominal->tolerance_signal;
        ASSERT_GT(tol, 0);
        for (const auto& [reading, inside] :
             {std::pair(nominal->signal, true), std::pair(nominal->signal + tol, true),
              std::pair(nominal->signal - tol, true), std::pair(nominal->signal + tol + 1, false),
              std::pair(nominal->signal - tol - 1, false)}) {
            const std::string check = std::string(c.point) + "=" + EntryText(reading, 3);
            std::vector<std::string_view> check_args = args;
            check_args[3] = "--check";
            check_args[4] = check;
            const Invocation invocation = ParseCommandLine(check_args);
            ASSERT_EQ(invocation.action, Invocation::Action::kCheck) << invocation.error;
            const Verdict verdict = RenderCheck(invocation.table, invocation.checks);
            EXPECT_EQ(verdict.all_inside, inside)
                << c.type << (standard ? " standard " : " ") << check << "\n"
                << verdict.text;
            EXPECT_NE(verdict.text.find(inside ? "): inside\n" : "): outside\n"), std::string::npos)
                << verdict.text;
        }
    }
}

// Beyond a class's range there is no tolerance to judge against: the point is refused.
TEST(Verdict, PointsBeyondTheClassAreRefused) {
    for (const auto& [type, tolerance, point] :
         {std::tuple("Pt100", "A", "450.1"), std::tuple("Pt100", "F 0.1", "-0.1"),
          std::tuple("K", "2", "-41"), std::tuple("K", "1", "1001"), std::tuple("T", "3", "41")}) {
        const std::string check = std::string(point) + "=1";
        const Invocation invocation = Parse({type, "--tolerance", tolerance, "--check", check});
        EXPECT_EQ(invocation.action, Invocation::Action::kError) << type << " " << point;
        EXPECT_NE(invocation.error.find(" covers "), std::string::npos) << invocation.error;
    }
}

// Per point the figures in the unit and in degrees; the last line counts the points outside.
TEST(Verdict, TextInBothLanguages) {
    const Invocation en =
        Parse({"Pt100", "--tolerance", "A", "--check", "100=138.51", "--check", "200=175.84"});
    ASSERT_EQ(en.action, Invocation::Action::kCheck) << en.error;
    const Verdict verdict = RenderCheck(en.table, en.checks);
    EXPECT_TRUE(verdict.all_inside);
    EXPECT_EQ(verdict.text,
              "Pt100 resistance thermometer: resistance in Ω by temperature in ℃\n"
              "class A (IEC 60751:2008): ±(0.15 + 0.002·|t|) from -100 to 450 ℃\n"
              "\n"
              "100.0 ℃: nominal 138.510 Ω, reading 138.510 Ω, deviation 0.000 Ω (0.00 ℃),\n"
              "  tolerance ±0.35 ℃ (±0.132 Ω): inside\n"
              "200.0 ℃: nominal 175.860 Ω, reading 175.840 Ω, deviation -0.020 Ω\n"
              "  (-0.05 ℃), tolerance ±0.55 ℃ (±0.202 Ω): inside\n"
              "\n"
              "all 2 points inside\n");
    const Invocation zh = Parse({"K", "--tolerance", "2", "--reference-junction", "25", "--check",
                                 "400=14.9", "--language", "zh"});
    ASSERT_EQ(zh.action, Invocation::Action::kCheck) << zh.error;
    const Verdict outside = RenderCheck(zh.table, zh.checks);
    EXPECT_FALSE(outside.all_inside);
    EXPECT_EQ(Lines(outside.text).back(), "1 点中 1 点超出允差");
    EXPECT_NE(outside.text.find("400 ℃：标称值 15.392 mV，读数 14.900 mV，偏差 -0.492 mV"),
              std::string::npos)
        << outside.text;
}

// --- One value
// ---------------------------------------------------------------------------------------

TEST(OneValue, IsTheCellTheTableShows) {
    struct Case {
        std::vector<std::string_view> args;
        const char* printed;
    };
    const Case cases[] = {
        {{"K", "--at", "100"}, "4.095\n"},
        {{"K", "--reverse", "--at", "4.096"}, "99.72\n"},
        {{"Pt100", "--at", "100.5"}, "138.699\n"},
        {{"Pt100", "--reverse", "--at", "138.51"}, "99.990\n"},
    };
    for (const Case& c : cases) {
        const Invocation invocation = ParseCommandLine(c.args);
        ASSERT_EQ(invocation.action, Invocation::Action::kValue) << invocation.error;
        EXPECT_EQ(RenderValue(invocation.table), c.printed) << c.args[0] << " " << c.args[2];
    }
}

// --- Languages
// ----------------------------------------------------------------------------------------

TEST(Language, FromTheEnvironmentAsPosixOrdersIt) {
    struct Case {
        const char* lc_all;
        const char* lc_messages;
        const char* lang;
        Language language;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, Language::kEnglish},
        {nullptr, nullptr, "zh_CN.UTF-8", Language::kChinese},
        {"", "", "zh_TW.UTF-8", Language::kChinese},
        {"C.UTF-8", nullptr, "zh_CN.UTF-8", Language::kEnglish},
        {nullptr, "zh_CN.UTF-8", "en_US.UTF-8", Language::kChinese},
        {"zh_CN.UTF-8", "C", "C", Language::kChinese},
        {nullptr, nullptr, "de_DE.UTF-8", Language::kEnglish},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LanguageFromEnvironment(c.lc_all, c.lc_messages, c.lang), c.language)
            << (c.lc_all ? c.lc_all : "-") << " " << (c.lc_messages ? c.lc_messages : "-") << " "
            << (c.lang ? c.lang : "-");
}

TEST(Language, ChineseTitlesAndMessages) {
    const auto title = [](std::vector<std::string_view> args, Language language) {
        const Invocation invocation = ParseCommandLine(args, language);
        return Lines(Render(invocation.table, invocation.format)).front();
    };
    EXPECT_EQ(title({"K", "--to", "0"}, Language::kChinese),
              "K 型热电偶分度表　热电势 mV　参考端温度 0 ℃");
    EXPECT_EQ(
        title({"K", "--reverse", "--to", "0", "--reference-junction", "25"}, Language::kChinese),
        "K 型热电偶分度表（反查）　温度 ℃　参考端温度 25 ℃");
    EXPECT_EQ(title({"Pt100", "--to", "0"}, Language::kChinese), "Pt100 热电阻分度表　电阻 Ω");
    EXPECT_EQ(title({"Pt100", "--to", "0", "--language", "en"}, Language::kChinese),
              "Pt100 resistance thermometer: resistance in Ω by temperature in ℃");
    EXPECT_EQ(title({"Pt100", "--to", "0", "--language=zh"}, Language::kEnglish),
              "Pt100 热电阻分度表　电阻 Ω");
    EXPECT_EQ(
        ParseCommandLine(std::vector<std::string_view>{"X"}, Language::kChinese).error,
        "未知类型 'X'；可用的类型有 S R B K N E J T Pt10 Pt100 Pt1000 Cu10 Cu50 Cu100 BA1 BA2 "
        "G53 Pt500 Pt800");
    // --language comes into force wherever it stands, for the messages before it too.
    EXPECT_EQ(
        ParseCommandLine(std::vector<std::string_view>{"K", "--to", "x", "--language", "zh"}).error,
        "--to 'x' 不是数；请给出 -150 至 1372 ℃ 之间的整数度");
    // The cells are the same in both languages.
    const Invocation en = ParseCommandLine(std::vector<std::string_view>{"K"}, Language::kEnglish);
    const Invocation zh = ParseCommandLine(std::vector<std::string_view>{"K"}, Language::kChinese);
    const std::vector<std::string> en_lines = Lines(Render(en.table, en.format));
    const std::vector<std::string> zh_lines = Lines(Render(zh.table, zh.format));
    EXPECT_EQ(std::vector(en_lines.begin() + 1, en_lines.end()),
              std::vector(zh_lines.begin() + 1, zh_lines.end()));
}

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
