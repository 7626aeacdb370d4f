// The values of the cells: what the window shows, against a reference junction, from the
// standard.
#include "table_test.h"

namespace fendu::table {
namespace {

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
    // The range ends of every thermocouple, and K at 100 ℃ (4.095 mV).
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

// The standard's value at an exact entry, however many trailing zeros it is written with; the
// copper point of type S is 10.575 mV. Finer entries (419.527 ℃, 138.5062 Ω) and a fourth place
// are answered by the core's StandardSignal and StandardCelsius as they grow to them.
TEST(ExactStandardValue, AtTheEntryAsWritten) {
    const Sensor s = TcType::S;
    EXPECT_EQ(ExactStandardValue(s, Direction::kForward, {108462, 2}, 0, 3),
              (FixedPoint{10575, 3}));
    EXPECT_EQ(ExactStandardValue(s, Direction::kForward, {10846200, 4}, 0, 3),
              (FixedPoint{10575, 3}));
    EXPECT_EQ(ExactStandardValue(RtdType::Pt100, Direction::kReverse, {138500, 3}, 0, 2),
              (FixedPoint{9999, 2}));
    EXPECT_EQ(ExactStandardValue(RtdType::Cu50, Direction::kForward, {100, 0}, 0, 3),
              std::nullopt);  // no standard function
}

}  // namespace
}  // namespace fendu::table
