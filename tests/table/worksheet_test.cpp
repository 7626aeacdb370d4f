// The verdict on readings against a class.
#include "table_test.h"

namespace fendu::table {
namespace {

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

}  // namespace
}  // namespace fendu::table
